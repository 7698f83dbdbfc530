#pragma once

// The temporary result file removed when a signal interrupts the batch.

#include <csignal>
#include <mutex>
#include <string>
#include <vector>

namespace heatload {

// The status of a program ended by a signal that comes from outside: this base plus the
// signal's number (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP).
inline constexpr int kExitSignalBase = 128;

inline constexpr int ExitStatusForSignal(int signal) { return kExitSignalBase + signal; }

// While alive, every signal whose default action ends the program removes the temporary
// files it holds, so that a batch ended by a signal leaves no temporary file behind; SIGKILL,
// which no program sees, is why the files are unnamed wherever the file system allows. The
// signals that come from outside (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1
// …) then end the program with 128 + the signal's number; those of a fault in the program
// (SIGSEGV, SIGABRT …) take their own course after the removal. A signal that was ignored
// when it was created (as under nohup) stays ignored. The handlers and the files held belong to
// the process, so one cleanup lives at a time: a second, on another thread (the windows' recovery
// copy on its worker while a report is saved), waits for the first to end, and one thread never
// makes a second while it holds one.
class InterruptCleanup {
  public:
    InterruptCleanup();
    ~InterruptCleanup();  // the held files removed, the previous handlers again
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // Creates a unique file from `pattern` (ending in "XXXXXX", replaced by its name) and
    // holds it for removal, with the signals held off in between. The open descriptor, or -1
    // with errno set.
    int CreateTemporary(std::string& pattern);
    // Gives the unnamed file open as `descriptor` a unique name from `pattern` as above and
    // holds it; 0, or -1 with errno set.
    int NameTemporary(int descriptor, std::string& pattern);
    // Renames the held file `temporary` to `target` and releases it, with the signals held
    // off in between; the result of rename(2).
    int RenameTemporary(const std::string& temporary, const std::string& target);
    // Removes the held file `temporary` and releases it.
    void RemoveTemporary(const std::string& temporary);

  private:
    std::unique_lock<std::mutex> turn_;  // taken first, given back last
    std::vector<int> signals_;
#ifndef _WIN32
    std::vector<struct sigaction> previous_;
#endif
};

// Links the unnamed file open as `descriptor` (O_TMPFILE) under `name`, which must not exist;
// 0, or -1 with errno set.
int LinkUnnamed(int descriptor, const std::string& name);

}  // namespace heatload
