// Windows: UTF-8 paths as wide paths, the identity of a file, the system's causes in Russian.
#include "storage/windows_files.h"

#include <windows.h>
#include <io.h>

#include <cwchar>

namespace heatload {
namespace {

// MAX_PATH less room for a file name the program adds (a temporary's suffix).
constexpr std::size_t kShortPathLimit = 240;

// Both codes fit under the 0x3FFFFFFF mask in WindowsCause, so they survive the trip into a cause
// and back: 0x20000001 becomes -1 - 536870913 = -536870914, and WindowsCauseText subtracts it back
// to the same code.
constexpr unsigned long kReadOnlyCode = 0x20000001;  // of the program's own, not Windows'
constexpr unsigned long kOpenElsewhereCode = 0x20000002;

bool IsExtended(const std::wstring& path) { return path.starts_with(L"\\\\?\\"); }

// Calls GetFullPathNameW twice. The first call has no buffer and returns the size needed, counting
// the terminating null. The second returns the path's length without the null, so the resize drops
// it. When the first call fails, the path comes back unchanged.
std::wstring Absolute(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length);
    return full;
}

}  // namespace

// Converts in two calls: the first, with no buffer, returns how many wide characters the text
// needs, and the second fills a string of exactly that size. The length is passed explicitly, so
// no terminator is counted or written; empty text returns at once, so the calls never see a zero
// length.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The reverse of Wide, sized by the same pair of calls.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& path) {
    std::wstring wide = Wide(path);
    if (wide.size() < kShortPathLimit || IsExtended(wide)) return wide;
    std::wstring full = Absolute(wide);
    for (wchar_t& c : full) {
        if (c == L'/') c = L'\\';
    }
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Takes void* so the header needs no windows.h; the 64-bit index joins the two halves, so high 1
// and low 2 give 0x100000002.
std::optional<FileIdentity> IdentityOf(void* handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    // A console or a pipe has no place on a volume.
    if (information.dwVolumeSerialNumber == 0 && information.nFileIndexHigh == 0 &&
        information.nFileIndexLow == 0) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; the handle is closed before
// returning, since the identity is only the two numbers.
std::optional<FileIdentity> IdentityOfPath(const std::string& path, bool folder) {
    // No access asked for: the identity is read even of a file another program holds.
    const HANDLE handle = CreateFileW(
        WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<FileIdentity> identity = IdentityOf(handle);
    CloseHandle(handle);
    return identity;
}

int FlushData(int descriptor) {
    // _get_osfhandle maps the C library's descriptor to the Windows handle the flush needs; a
    // failure comes back as a negative Windows cause.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    return FlushFileBuffers(handle) ? 0 : LastWindowsCause();
}

// Example: ERROR_ACCESS_DENIED (5) gives -1 - 5 = -6. The mask drops the top two bits, so the
// lowest result, -1 - 0x3FFFFFFF = -1073741824, still fits an int.
int WindowsCause(unsigned long error) {
    return kWindowsCauseBase - static_cast<int>(error & 0x3FFFFFFF);
}
int LastWindowsCause() { return WindowsCause(GetLastError()); }
// errno values are positive and 0 means success, so any value at or below -1 is read as a Windows
// cause.
bool IsWindowsCause(int cause) { return cause <= kWindowsCauseBase; }
int ReadOnlyCause() { return WindowsCause(kReadOnlyCode); }
int OpenElsewhereCause() { return WindowsCause(kOpenElsewhereCode); }

std::string WindowsCauseText(int cause) {
    // Undoes WindowsCause: -6 gives -1 - (-6) = 5, ERROR_ACCESS_DENIED. Codes of one meaning share
    // one text, and any other code is named by its number.
    const unsigned long error = static_cast<unsigned long>(kWindowsCauseBase - cause);
    switch (error) {
        case kReadOnlyCode:
            return "файл доступен только для чтения";
        case kOpenElsewhereCode:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return "файл открыт в другой программе";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return "нет такого файла или папки";
        case ERROR_ACCESS_DENIED:
            return "нет доступа";
        case ERROR_WRITE_PROTECT:
            return "диск защищен от записи";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "нет места на диске";
        case ERROR_FILENAME_EXCED_RANGE:
            return "слишком длинное имя";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return "недопустимое имя файла";
        case ERROR_DIRECTORY:
            return "это папка";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "слишком много символических ссылок";
        case ERROR_NOT_READY:
            return "устройство не готово";
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
            return "ошибка ввода-вывода";
        case ERROR_NETNAME_DELETED:
        case ERROR_UNEXP_NET_ERR:
            return "сетевая папка недоступна";
        default:
            return "ошибка Windows " + std::to_string(error);
    }
}

}  // namespace heatload
