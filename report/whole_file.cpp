// A report's file written through a temporary file, or directly to a device.
#include "report/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/failure.h"

namespace heatload {
namespace {

// Writes every byte to the descriptor; the system's cause when a write fails. Written here
// rather than through Qt, whose write error loses the cause ("Unknown error").
std::optional<std::string> WriteAll(int descriptor, const char* data, std::size_t left) {
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::string(std::strerror(written < 0 ? errno : EIO));
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// The file's descriptor as a stream for Qt's writers, which keeps the cause of the first
// failed write.
class DescriptorStream final : public QIODevice {
public:
    explicit DescriptorStream(std::optional<std::string>& cause) : cause_(cause) {}
    void Open(int descriptor) {
        descriptor_ = descriptor;
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (cause_ || (cause_ = WriteAll(descriptor_, data, static_cast<std::size_t>(size)))) return -1;
        return size;
    }

private:
    int descriptor_ = -1;
    std::optional<std::string>& cause_;
};

}  // namespace

struct WholeFile::Parts {
    explicit Parts(const QString& target) : path(target), directFile(target), wholeFile(target), stream(cause) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw Failure("Не удалось сохранить отчет в файл " + path.toStdString() + ": " + why);
    }

    QString path;
    bool direct = false;
    QFile directFile;
    QSaveFile wholeFile;  // discards its temporary file unless committed
    std::optional<std::string> cause;
    DescriptorStream stream;
};

WholeFile::WholeFile(const QString& path) : parts_(std::make_unique<Parts>(path)) {
    const QFileInfo target(path);
    parts_->direct = target.exists() && !target.isFile() && !target.isDir();
    QFileDevice& file = parts_->direct ? static_cast<QFileDevice&>(parts_->directFile) : parts_->wholeFile;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) parts_->Fail(file.errorString().toStdString());
    parts_->stream.Open(file.handle());
}

WholeFile::~WholeFile() = default;

QIODevice& WholeFile::Stream() { return parts_->stream; }

void WholeFile::ThrowIfFailed() const {
    if (parts_->cause) parts_->Fail(*parts_->cause);
}

void WholeFile::Commit() {
    ThrowIfFailed();
    parts_->stream.close();
    if (parts_->direct) {
        parts_->directFile.close();
        if (parts_->directFile.error() != QFileDevice::NoError) {
            parts_->Fail(parts_->directFile.errorString().toStdString());
        }
    } else if (!parts_->wholeFile.commit()) {
        parts_->Fail(parts_->wholeFile.errorString().toStdString());
    }
}

void SaveWhole(const QString& path, const QByteArray& bytes) {
    WholeFile file(path);
    file.Stream().write(bytes);
    file.Commit();
}

}  // namespace heatload
