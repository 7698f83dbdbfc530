#pragma once

// Windows: the files and the process. UTF-8 paths as the system's wide paths, file
// identities, the system's causes, the statuses of the console's events.

#include <cstdint>
#include <optional>
#include <string>

namespace heatload {

// The program's paths are UTF-8 everywhere; Windows takes them as UTF-16. A path longer than
// the system's 260 characters is given in its extended form (\\?\C:\…), absolute and with
// backslashes, so that a deep folder can still be written.
std::wstring WidePath(const std::string& path);
std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// Which file a path or a handle is: the volume's serial number and the file's index on it,
// the same for every name, link and \\?\ form of one file.
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(void* handle);
// Of the file the path names after its links; `folder` also finds a folder.
std::optional<FileIdentity> IdentityOfPath(const std::string& path, bool folder = false);

// Flushes the data of the file open as the C library's `descriptor` to the disk: 0, or the
// cause of the failure.
int FlushData(int descriptor);

// A failure of a Windows call carried where an errno value goes: the negated error code, so
// that SystemCause tells it apart from errno values and says it in Russian.
inline constexpr int kWindowsCauseBase = -1;
int WindowsCause(unsigned long error);
int LastWindowsCause();
bool IsWindowsCause(int cause);
std::string WindowsCauseText(int cause);

// Two causes of the program's own that Windows reports with codes of many meanings.
int ReadOnlyCause();       // the file carries the read-only attribute
int OpenElsewhereCause();  // another program holds it open (a spreadsheet, a viewer)

// The status the program ends with on a console event, as on Linux with the signal of the same
// meaning: Ctrl+C as SIGINT (130), Ctrl+Break as Windows' SIGBREAK (149), the console closed,
// the user logged off or the system shut down as SIGHUP (129).
int ExitStatusForConsoleEvent(unsigned long event);

}  // namespace heatload
