// What a file written whole cannot be, told before anything is made: POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "storage/output_target.h"
#include "storage/replace_rights.h"
#include "storage/system_cause.h"
#include "storage/text_checks.h"
#include "storage/whole_file.h"

namespace heatload {
namespace {

// The folder the new file goes in, as the user knows it: absolute.
std::string AbsoluteFolderOf(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return failed ? FolderOf(path) : absolute.parent_path().string();
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string WholeFileProblem(const std::string& path) {
    if (IsFolder(path)) return "это папка, а не файл";
    OutputTarget target;
    if (!ResolveOutput(path, target)) return SystemCause(errno);
    if (target.kind != OutputTarget::Kind::RegularFile) return {};
    const std::string kernel = KernelFileProblem(target.path, target.exists);
    if (!kernel.empty()) return kernel;
    const std::string folder = AbsoluteFolderOf(target.path);
    const std::string named = "«" + EchoedPath(folder) + "»";
    if (!target.exists && !IsFolder(folder)) return "папка " + named + " не существует";
    if (target.exists) {
        const int refused = ReplaceRefusal(target.path, target.status);
        if (refused == EACCES) return "нет доступа к файлу";
        if (refused != 0) return SystemCause(refused);
    }
    // The new file is made in the folder, whether it replaces an old one or not.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
    return errno == EACCES ? "нет доступа к папке " + named : SystemCause(errno);
}

}  // namespace heatload
