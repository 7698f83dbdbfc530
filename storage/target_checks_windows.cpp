// Windows: the files a batch must not write, told apart by volume serial number and file index.
#include <windows.h>

#include <optional>

#include "storage/file_problem.h"
#include "storage/target_checks.h"
#include "storage/text_checks.h"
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
    std::string folder = path.substr(0, start);
    if (folder.empty()) folder = ".";
    written.identity = IdentityOfPath(folder, true);
    written.name = Wide(path.substr(start));
    return written;
}

Written StandardOutput() {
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

[[noreturn]] void Refuse(const std::string& what, const std::string& cause) {
    throw FileProblem{"не удалось записать " + what + ": " + cause, cause};
}

std::string Quoted(const std::string& path) { return "«" + EchoedPath(path) + "»"; }

}  // namespace

void RefuseOverlaps(const std::string& input, const std::optional<std::string>& output,
                    const std::optional<std::string>& report) {
    const Written read = RegularInput(input);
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
