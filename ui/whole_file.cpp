// Files written whole or not at all, through a temporary file renamed over the target.
#include "ui/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace heatload {

QString WriteProblem(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("Это папка, а не файл.");
    if (target.exists() && !target.isWritable()) return QStringLiteral("Нет доступа к файлу.");
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) return QStringLiteral("Папка «%1» не существует.").arg(folder.filePath());
    if (!target.exists() && !folder.isWritable()) {
        return QStringLiteral("Нет доступа к папке «%1».").arg(folder.filePath());
    }
    return {};
}

QString WriteWhole(const QString& path, const std::string& bytes) {
    if (QString problem = WriteProblem(path); !problem.isEmpty()) return problem;
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit()) {
        return {};
    }
    return file.errorString() + QLatin1Char('.');
}

}  // namespace heatload
