// Windows: the files the program writes, directly or through a new file put in place whole.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "storage/file_problem.h"
#include "storage/result_file.h"
#include "storage/system_cause.h"
#include "storage/windows_files.h"
#include "storage/write_all.h"

namespace heatload {
namespace {

HANDLE HandleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

// The system's devices are written directly: NUL, CON and the like, and \\.\ names.
bool IsDevice(const std::string& path) {
    if (path.starts_with("\\\\.\\")) return true;
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (const char* device :
         {"NUL", "CON", "PRN", "AUX", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2"}) {
        if (name == device) return true;
    }
    return false;
}

int OpenDevice(const std::string& path) {
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = LastWindowsCause();
        return -1;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (descriptor < 0) CloseHandle(handle);
    return descriptor;
}

// The file an existing path names after its links, so that the new file goes beside it and
// the links stay links; the path itself when that cannot be known.
std::string FinalPath(const std::string& path) {
    const HANDLE handle = CreateFileW(WidePath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return path;
    std::wstring final(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    CloseHandle(handle);
    if (length == 0 || length >= final.size()) return path;
    final.resize(length);
    return Utf8(final);
}

// Why an existing file cannot be replaced, before anything is computed: a folder, a file marked
// read-only, or one another program holds open (a spreadsheet keeps its file that way). 0 when
// it can be.
int ReplacementRefused(const std::wstring& target, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ReadOnlyCause();
    const HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION ? OpenElsewhereCause() : WindowsCause(error);
    }
    CloseHandle(probe);
    return 0;
}

}  // namespace

bool WriteAll(int descriptor, std::string_view text) {
    const HANDLE handle = HandleOf(descriptor);
    while (!text.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, text.data(), piece, &written, nullptr) || written == 0) {
            errno = LastWindowsCause();
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) _close(descriptor_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (descriptor_ >= 0) _close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    return *this;
}

int Descriptor::Close() { return _close(std::exchange(descriptor_, -1)); }

ResultFile::ResultFile(std::ostream& out) : stream_(&out) {}

ResultFile::ResultFile(const std::string& path, InterruptCleanup& cleanup, std::string_view what)
    : path_(path), what_(what), cleanup_(&cleanup) {
    if (IsDevice(path_)) {
        OpenDirectly(OpenDevice(path_));
        return;
    }
    const DWORD attributes = GetFileAttributesW(WidePath(path_).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    target_ = exists ? FinalPath(path_) : path_;
    if (exists) {
        if (const int refused = ReplacementRefused(WidePath(target_), attributes); refused != 0)
            Fail(refused);
    }
    OpenReplacement(exists, 0);
}

ResultFile::~ResultFile() {
    if (way_ == Way::Named && !temporary_.empty()) cleanup_->RemoveTemporary(temporary_);
}

void ResultFile::OpenDirectly(int descriptor) {
    descriptor_ = Descriptor(descriptor);
    if (!descriptor_.IsOpen()) Fail(errno);
    way_ = Way::Direct;
}

// The new file is made beside the target under a name of its own; the old file's attributes
// and security pass to it when it takes the old one's place.
void ResultFile::OpenReplacement(bool replacing, unsigned) {
    replacing_ = replacing;
    std::string pattern = target_ + ".XXXXXX";
    descriptor_ = Descriptor(cleanup_->CreateTemporary(pattern));
    if (!descriptor_.IsOpen()) Fail(errno, replacing ? "записать" : "создать");
    way_ = Way::Named;
    temporary_ = pattern;
    sync_.emplace(descriptor_.Get());
}

void ResultFile::Complete() {
    if (way_ == Way::Stream) {
        errno = 0;
        stream_->flush();
        if (!*stream_) Fail(errno);
        return;
    }
    if (sync_) {
        if (const int failure = sync_->Finish(); failure != 0) Fail(failure);
        if (const int failure = FlushData(descriptor_.Get()); failure != 0) Fail(failure);
    }
    if (descriptor_.Close() != 0) Fail(errno);
}

void ResultFile::Replace() {
    if (way_ != Way::Named) return;
    if (cleanup_->RenameTemporary(temporary_, target_) != 0) Fail(errno);
    temporary_.clear();
}

void ResultFile::LinkInPlace() {}

// Raises the failure: the action, the file as given, the system's cause.
void ResultFile::Fail(int cause, std::string_view action) const {
    std::string reason = cause == 0 ? std::string("данные не записаны") : SystemCause(cause);
    if (stream_ != nullptr) {
        if (cause == EBADF) reason = "стандартный вывод закрыт";
        throw FileProblem{"не удалось записать стандартный вывод: " + reason, reason};
    }
    FailBecause(reason, action);
}

}  // namespace heatload
