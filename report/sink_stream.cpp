// A report's file written by the batch's result writer, so that it is replaced whole or not at all.
#include "report/sink_stream.h"

#include <string>
#include <utility>

#include "engine/failure.h"
#include "report/utf8.h"
#include "storage/file_problem.h"
#include "storage/text_checks.h"
#include "storage/whole_file.h"

namespace heatload {

// Opened unbuffered, so each write reaches writeData at once and pending_ alone gathers the bytes.
SinkStream::SinkStream(Sink sink) : sink_(std::move(sink)) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

namespace {
constexpr qsizetype kPieceBytes = 256 * 1024;
}  // namespace

// An exception from the sink is kept rather than thrown through QIODevice; pending_ is cleared
// either way, so every later write returns -1.
void SinkStream::Hand() {
    try {
        sink_(std::string_view(pending_.constData(), static_cast<std::size_t>(pending_.size())));
    } catch (...) {
        failure_ = std::current_exception();
    }
    pending_.clear();
}

qint64 SinkStream::writeData(const char* data, qint64 size) {
    if (failure_) return -1;
    if (pending_.capacity() < kPieceBytes) pending_.reserve(kPieceBytes);
    pending_.append(data, static_cast<qsizetype>(size));
    // A piece can exceed kPieceBytes: a 300 KiB write after 10 KiB pending hands 310 KiB in one
    // call.
    if (pending_.size() >= kPieceBytes) Hand();
    return failure_ ? -1 : size;
}

void SinkStream::ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
}

// Must follow the last write: it hands the remainder, then rethrows any kept failure.
void SinkStream::Finish() {
    if (!failure_ && !pending_.isEmpty()) Hand();
    ThrowIfFailed();
}

void WriteReportFile(const QString& path, const std::function<void(SinkStream&)>& write) {
    try {
        WriteWholeFile(ToUtf8(path), [&](ResultFile& file) {
            SinkStream stream([&](std::string_view bytes) { file.Write(bytes); });
            write(stream);
            // Finishing inside the callback lets a sink failure abort WriteWholeFile, which is
            // meant to leave the old file whole.
            stream.Finish();
        });
    } catch (const FileProblem& problem) {
        throw Failure("Не удалось сохранить отчет в файл «" + EchoedPath(ToUtf8(path)) +
                      "»: " + problem.cause);
    }
}

void SaveReportFile(const QString& path, const QByteArray& bytes) {
    WriteReportFile(path, [&](SinkStream& stream) { stream.write(bytes); });
}

}  // namespace heatload
