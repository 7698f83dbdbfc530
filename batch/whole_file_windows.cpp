// Files written whole or not at all outside the batch, by the batch's own result writer, in
// their Windows form: what can be told beforehand told from the file's attributes and its
// folder's.
#include <windows.h>

#include <filesystem>

#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/native_path.h"
#include "batch/system_cause.h"
#include "batch/text_checks.h"
#include "batch/whole_file.h"
#include "batch/windows_files.h"

namespace heatload {
namespace {

// The folder the new file goes in, as the user knows it: absolute.
std::filesystem::path AbsoluteFolderOf(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), failed);
    return failed ? NativePath(path).parent_path() : absolute.parent_path();
}

}  // namespace

std::string WholeFileProblem(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "это папка, а не файл";
    const std::filesystem::path folder = AbsoluteFolderOf(path);
    const std::string named = "«" + EchoedPath(Utf8(folder.wstring())) + "»";
    std::error_code failed;
    if (!exists && !std::filesystem::is_directory(folder, failed)) {
        return "папка " + named + " не существует";
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return SystemCause(ReadOnlyCause());
    // A file open in another program, and a folder the user may not write in, are found by the
    // result file itself when it opens the target and makes its temporary beside it.
    return {};
}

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
