// The files a batch must not write: its input, or one of its outputs twice.
#include "storage/target_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "storage/file_problem.h"
#include "storage/output_target.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// The file a path or descriptor writes: an existing one by its device and inode, one still to
// be made by its folder's and its name.
struct Written {
    bool known = false;
    bool exists = false;
    struct stat status {};  // of the file, or of the folder of one still to be made
    std::string name;       // of one still to be made

    bool operator==(const Written& other) const {
        return known && other.known && exists == other.exists && SameFile(status, other.status) &&
               name == other.name;
    }
};

Written WrittenBy(const std::string& path) {
    Written written;
    OutputTarget target;
    if (!ResolveOutput(path, target)) return written;
    if (target.exists) {
        written.known = written.exists = true;
        written.status = target.status;
        return written;
    }
    written.known = stat(FolderOf(target.path).c_str(), &written.status) == 0;
    written.name = target.path.substr(target.path.find_last_of('/') + 1);
    return written;
}

Written StandardOutput() {
    Written written;
    written.known = written.exists = fstat(STDOUT_FILENO, &written.status) == 0;
    return written;
}

[[noreturn]] void Refuse(const std::string& what, const std::string& cause) {
    throw FileProblem{"не удалось записать " + what + ": " + cause, cause};
}

std::string Quoted(const std::string& path) { return "«" + EchoedPath(path) + "»"; }

}  // namespace

void RefuseOverlaps(const std::string& input, const std::optional<std::string>& output,
                    const std::optional<std::string>& report) {
    Written read;
    read.known = read.exists =
        stat(input.c_str(), &read.status) == 0 && S_ISREG(read.status.st_mode);
    const Written result = output ? WrittenBy(*output) : StandardOutput();
    if (result == read) {
        if (output) Refuse(Quoted(*output), "это входной файл");
        Refuse("стандартный вывод", "это входной файл " + Quoted(input) + " (задайте --output)");
    }
    if (!report) return;
    const Written summary = WrittenBy(*report);
    if (summary == read) Refuse("отчет " + Quoted(*report), "это входной файл");
    if (summary == result) {
        Refuse("отчет " + Quoted(*report), output ? "это файл результатов " + Quoted(*output)
                                                  : std::string("это стандартный вывод"));
    }
}

}  // namespace heatload
