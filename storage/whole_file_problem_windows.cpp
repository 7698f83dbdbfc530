// What a file written whole cannot be, told before anything is made: Windows, from the file's
// attributes and its folder's.
#include <windows.h>

#include <filesystem>

#include "storage/native_path.h"
#include "storage/system_cause.h"
#include "storage/text_checks.h"
#include "storage/whole_file.h"
#include "storage/windows_files.h"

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

}  // namespace heatload
