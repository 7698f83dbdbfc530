// A report's file written by the batch's result writer, so that it is replaced whole or not at all.
#include "report/whole_file.h"

#include <string>
#include <utility>

#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/text_checks.h"
#include "engine/failure.h"

namespace heatload {

// Opened here as write-only and unbuffered, so every write reaches writeData and the sink at once.
SinkStream::SinkStream(Sink sink) : sink_(std::move(sink)) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

qint64 SinkStream::writeData(const char* data, qint64 size) {
    // Once a failure is kept, every later write is refused without calling the sink.
    if (failure_) return -1;
    try {
        sink_(std::string_view(data, static_cast<std::size_t>(size)));
    } catch (...) {
        failure_ = std::current_exception();
        return -1;
    }
    return size;
}

void SinkStream::ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
}

void WriteReportFile(const QString& path, const std::function<void(SinkStream&)>& write) {
    try {
        // Commit runs only after the stream's kept failure is rethrown, so a failed write never
        // replaces the file. Only FileProblem is turned into Failure; any other exception passes
        // through unchanged.
        InterruptCleanup cleanup;
        ResultFile file(path.toStdString(), cleanup);
        SinkStream stream([&](std::string_view bytes) { file.Write(bytes); });
        write(stream);
        stream.ThrowIfFailed();
        file.Commit();
    } catch (const FileProblem& problem) {
        throw Failure("Не удалось сохранить отчет в файл «" + EchoedPath(path.toStdString()) + "»: " +
                      problem.cause);
    }
}

void SaveReportFile(const QString& path, const QByteArray& bytes) {
    WriteReportFile(path, [&](SinkStream& stream) { stream.write(bytes); });
}

}  // namespace heatload
