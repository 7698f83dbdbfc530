// A report's file written through a temporary file, or directly to a device.
#include "report/whole_file.h"

#include <QFile>
#include <QFileInfo>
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
std::optional<std::string> WriteAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::string(std::strerror(written < 0 ? errno : EIO));
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

}  // namespace

// A failure names the file and gives the system's cause ("No space left on device").
void SaveWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    const bool direct = target.exists() && !target.isFile() && !target.isDir();
    QFile directFile(path);
    QSaveFile wholeFile(path);  // discards its temporary file unless committed
    QFileDevice& file = direct ? static_cast<QFileDevice&>(directFile) : wholeFile;
    std::optional<std::string> cause;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        cause = file.errorString().toStdString();
    } else if (!(cause = WriteAll(file.handle(), bytes))) {
        if (direct) directFile.close();
        const bool done = direct ? directFile.error() == QFileDevice::NoError : wholeFile.commit();
        if (!done) cause = file.errorString().toStdString();
    }
    if (cause) throw Failure("Не удалось сохранить отчет в файл " + path.toStdString() + ": " + *cause);
}

}  // namespace heatload
