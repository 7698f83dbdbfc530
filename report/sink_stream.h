#pragma once

// Qt's writers writing a report's file through the one whole-file writer, as they make it.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <exception>
#include <functional>
#include <string_view>

namespace heatload {

// A sequential stream for Qt's writers that hands what is written to `sink`, such as the write
// of a batch's ResultFile, in pieces of 256 KiB: a PDF writer writes a few bytes at a time, and
// each write of the file is a system call. The first exception the sink raises is kept, every
// later write refused, so that it is raised in the writer's caller and not through Qt's code.
class SinkStream final : public QIODevice {
  public:
    using Sink = std::function<void(std::string_view)>;
    explicit SinkStream(Sink sink);
    bool isSequential() const override { return true; }
    // Raises the sink's failure so far, for a writer that stops at the first.
    void ThrowIfFailed() const;
    // Hands the rest to the sink, then raises its failure if any.
    void Finish();

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    void Hand();

    Sink sink_;
    QByteArray pending_;
    std::exception_ptr failure_;
};

// Writes into the file the path names what `write` puts into the stream, as it comes, by the
// one whole-file writer (storage/whole_file.h), with its rules and its turns: a device, FIFO or
// socket directly, since replacing it would destroy the node; any other file, after its
// symbolic links, through a new file that replaces it only when complete, and that no signal
// leaves behind. A failure raises Failure with a message that names the file and gives the
// cause ("нет места на диске").
void WriteReportFile(const QString& path, const std::function<void(SinkStream&)>& write);
// The same with bytes already made.
void SaveReportFile(const QString& path, const QByteArray& bytes);

}  // namespace heatload
