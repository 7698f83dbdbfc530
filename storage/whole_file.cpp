// Files written whole or not at all outside the batch, by the batch's own result writer; what
// can be told beforehand is told by the system's form of WholeFileProblem.
#include "storage/whole_file.h"

#include "storage/file_problem.h"
#include "storage/interrupt_cleanup.h"
#include "storage/text_checks.h"

namespace heatload {

void WriteWholeFile(const std::string& path, const std::function<void(ResultFile&)>& write,
                    std::string_view what) {
    if (const std::string problem = WholeFileProblem(path); !problem.empty()) {
        std::string message = "не удалось записать ";
        if (!what.empty()) message.append(what).append(" ");
        throw FileProblem{message + "«" + EchoedPath(path) + "»: " + problem, problem};
    }
    InterruptCleanup cleanup;
    ResultFile file(path, cleanup, what);
    write(file);
    file.Commit();
}

std::string WriteWholeBytes(const std::string& path, std::string_view bytes) {
    try {
        WriteWholeFile(path, [&](ResultFile& file) { file.Write(bytes); });
    } catch (const FileProblem& problem) {
        return problem.cause;
    }
    return {};
}

}  // namespace heatload
