#pragma once

// A report's file written whole or not at all, as the batch writes its result, also while it
// is being made.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <exception>
#include <functional>
#include <string_view>

namespace heatload {

// A sequential stream for Qt's writers that hands every write to `sink`, such as the write of
// a batch's ResultFile. The first exception the sink raises is kept, that write and every later
// one refused, so that it is raised in the writer's caller and not through Qt's code.
class SinkStream final : public QIODevice {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit SinkStream(Sink sink);
    bool isSequential() const override { return true; }
    // Raises the sink's failure so far, for a writer that stops at the first.
    void ThrowIfFailed() const;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    Sink sink_;
    std::exception_ptr failure_;
};

// Writes into the file the path names what `write` puts into the stream, as it comes: a
// device, FIFO or socket directly, since replacing it would destroy the node; any other file,
// after its symbolic links, through a new file that replaces it only when complete, and that
// no signal leaves behind. A failure raises Failure with a message that names the file and
// gives the system's cause ("нет места на диске").
void WriteReportFile(const QString& path, const std::function<void(SinkStream&)>& write);
// The same with bytes already made.
void SaveReportFile(const QString& path, const QByteArray& bytes);

}  // namespace heatload
