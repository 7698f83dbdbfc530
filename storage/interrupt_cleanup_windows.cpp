// Windows: the batch's temporary files removed when the console ends the program.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <random>
#include <vector>

#include "storage/interrupt_cleanup.h"
#include "storage/windows_files.h"

namespace heatload {
namespace {

// What the console's handler removes. It runs on a thread of its own, so the list is guarded
// by a lock that every change holds: the handler waits for a rename under way, as a signal
// waits while the signals are held off on Linux.
std::mutex heldLock;
std::vector<std::wstring> heldFiles;

// The temporary files are open with the right to delete them shared, so that the removal marks
// them and the end of the process, closing their handles, takes them away.
BOOL WINAPI RemoveAndEnd(DWORD event) {
    std::lock_guard lock(heldLock);
    for (const std::wstring& file : heldFiles) DeleteFileW(file.c_str());
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(ExitStatusForConsoleEvent(event)));
    return TRUE;
}

void Release(const std::wstring& file) { std::erase(heldFiles, file); }

void FillName(std::string& pattern) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i)
        pattern[i] = kLetters[pick(random)];
}

// Puts the new file in place of the target: ReplaceFileW keeps the old file's attributes,
// security and streams, as the rename on Linux keeps its permission bits; a target that is
// not there yet takes the new file's name directly. Both write through to the disk.
bool PutInPlace(const std::wstring& temporary, const std::wstring& target) {
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_REMOVE_REPLACED) {
        SetLastError(error);
        return false;
    }
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

int ExitStatusForConsoleEvent(unsigned long event) {
    switch (event) {
        case CTRL_C_EVENT:
            return ExitStatusForSignal(SIGINT);
        case CTRL_BREAK_EVENT:
            return ExitStatusForSignal(SIGBREAK);
        default:
            return ExitStatusForSignal(1);
    }
}

// The turn of the one cleanup alive in the process: the console handler and the files held
// are the process's, so a second cleanup (the recovery copy on its worker while a report is
// saved) waits for the first to end.
static std::mutex& CleanupTurns() {
    static std::mutex turns;
    return turns;
}

InterruptCleanup::InterruptCleanup() : turn_(CleanupTurns()) {
    SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
}

InterruptCleanup::~InterruptCleanup() {
    {
        std::lock_guard lock(heldLock);
        for (const std::wstring& file : heldFiles) DeleteFileW(file.c_str());
        heldFiles.clear();
    }
    SetConsoleCtrlHandler(RemoveAndEnd, FALSE);
}

int InterruptCleanup::CreateTemporary(std::string& pattern) {
    std::lock_guard lock(heldLock);
    for (int attempt = 0; attempt < 100; ++attempt) {
        FillName(pattern);
        const std::wstring name = WidePath(pattern);
        const HANDLE handle =
            CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            errno = LastWindowsCause();
            return -1;
        }
        const int descriptor =
            _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
        if (descriptor < 0) {
            CloseHandle(handle);
            DeleteFileW(name.c_str());
            errno = EMFILE;
            return -1;
        }
        heldFiles.push_back(name);
        return descriptor;
    }
    errno = WindowsCause(ERROR_FILE_EXISTS);
    return -1;
}

// Windows has no file without a name: the result is always made as a named temporary file.
int InterruptCleanup::NameTemporary(int, std::string&) {
    errno = ENOSYS;
    return -1;
}

int InterruptCleanup::RenameTemporary(const std::string& temporary, const std::string& target) {
    std::lock_guard lock(heldLock);
    const std::wstring name = WidePath(temporary);
    if (!PutInPlace(name, WidePath(target))) {
        errno = LastWindowsCause();
        return -1;
    }
    Release(name);
    return 0;
}

void InterruptCleanup::RemoveTemporary(const std::string& temporary) {
    std::lock_guard lock(heldLock);
    const std::wstring name = WidePath(temporary);
    if (std::find(heldFiles.begin(), heldFiles.end(), name) == heldFiles.end()) return;
    DeleteFileW(name.c_str());
    Release(name);
}

int LinkUnnamed(int, const std::string&) {
    errno = ENOSYS;
    return -1;
}

}  // namespace heatload
