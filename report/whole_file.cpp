// A report's file written by the batch's result writer, so that it is replaced whole or not at all.
#include "report/whole_file.h"

#include <string_view>

#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/text_checks.h"
#include "engine/failure.h"

namespace heatload {

void SaveReportFile(const QString& path, const QByteArray& bytes) {
    try {
        InterruptCleanup cleanup;
        ResultFile file(path.toStdString(), cleanup);
        file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.Commit();
    } catch (const FileProblem& problem) {
        throw Failure("Не удалось сохранить отчет в файл «" + EchoedPath(path.toStdString()) + "»: " +
                      problem.cause);
    }
}

}  // namespace heatload
