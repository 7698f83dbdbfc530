// Windows: the files a batch must not write, told apart by volume serial number and file index.
#include <windows.h>

#include <optional>

#include "storage/overlap_rules.h"
#include "storage/target_checks.h"
#include "storage/windows_files.h"

namespace heatload {
namespace {

// The file a path or the standard output writes: an existing one by its identity, one still to
// be made by its folder's identity and its name, which Windows compares without case.
struct Written {
    std::optional<FileIdentity> identity;
    bool exists = false;
    std::wstring name;

    bool operator==(const Written& other) const {
        return identity && other.identity && *identity == *other.identity &&
               exists == other.exists &&
               CompareStringOrdinal(name.c_str(), -1, other.name.c_str(), -1, TRUE) == CSTR_EQUAL;
    }
};

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) return slash + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

Written WrittenBy(const std::string& path) {
    Written written;
    if (GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
        written.identity = IdentityOfPath(path, true);
        written.exists = true;
        return written;
    }
    const std::size_t start = NameStart(path);
    written.identity = IdentityOfPath(start > 0 ? path.substr(0, start) : std::string("."), true);
    written.name = Wide(path.substr(start));
    return written;
}

Written WrittenByStandardOutput() {
    Written written;
    written.identity = IdentityOf(GetStdHandle(STD_OUTPUT_HANDLE));
    written.exists = true;
    return written;
}

Written RegularInput(const std::string& input) {
    Written read;
    const DWORD attributes = GetFileAttributesW(WidePath(input).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return read;
    read.identity = IdentityOfPath(input);
    read.exists = true;
    return read;
}

// Files told apart by volume serial number and file index.
struct WindowsFiles {
    static Written Input(const std::string& path) { return RegularInput(path); }
    static Written Output(const std::string& path) { return WrittenBy(path); }
    static Written StandardOutput() { return WrittenByStandardOutput(); }
};

}  // namespace

void RefuseOverlaps(const std::string& input, const std::optional<std::string>& output,
                    const std::optional<std::string>& report) {
    overlaps::Refuse<WindowsFiles>(input, output, report);
}

}  // namespace heatload
