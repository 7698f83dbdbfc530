// Files written whole or not at all, as the batch writes its result.
#include "ui/whole_file.h"

#ifdef _WIN32
#include <io.h>
#endif
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>

#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/system_cause.h"
#include "ui/echoed.h"

namespace heatload {

// The system says why the file, or the folder a new one goes in, is not writable: no right to
// it, or a file system mounted read-only.
QString WriteProblem(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("Это папка, а не файл.");
    const QFileInfo folder(target.absolutePath());
    const QString folderName = EchoedFilePath(folder.filePath());
    if (!target.exists() && !folder.isDir()) return QStringLiteral("Папка «%1» не существует.").arg(folderName);
    const QString checked = target.exists() ? path : folder.filePath();
#ifdef _WIN32
    if (_waccess(reinterpret_cast<const wchar_t*>(checked.utf16()), W_OK) == 0) return {};  // wide path
#else
    if (access(QFile::encodeName(checked).constData(), W_OK) == 0) return {};
#endif
    if (errno != EACCES) return Sentence(SystemCause(errno));
    return target.exists() ? QStringLiteral("Нет доступа к файлу.")
                           : QStringLiteral("Нет доступа к папке «%1».").arg(folderName);
}

// The recovery copy is written on a worker while a save may run on the windows' thread. The
// signals' handlers and the files held for removal belong to the process, so one write holds
// them at a time: a second writer's end would otherwise restore the handlers or remove the
// temporary file under the first.
QString WriteWhole(const QString& path, const std::string& bytes) {
    if (QString problem = WriteProblem(path); !problem.isEmpty()) return problem;
    static std::mutex oneWriter;
    const std::lock_guard<std::mutex> held(oneWriter);
    try {
        InterruptCleanup cleanup;
        ResultFile file(path.toStdString(), cleanup);
        file.Write(bytes);
        file.Commit();
    } catch (const FileProblem& problem) {
        return Sentence(problem.cause);
    }
    return {};
}

}  // namespace heatload
