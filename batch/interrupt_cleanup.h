#pragma once

// The temporary result file removed when a signal interrupts the batch.

#include <csignal>
#include <string>

namespace heatload {

// While alive, SIGINT, SIGTERM and SIGHUP remove the temporary file it holds, if any, and end
// the program with 128 + the signal's number, so that an interrupted batch leaves neither a
// temporary file nor a half-written output behind. A signal that was ignored when it was
// created (as under nohup) stays ignored. One at a time per process.
class InterruptCleanup {
public:
    InterruptCleanup();
    ~InterruptCleanup();  // the previous handlers again
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // Creates a unique file from `pattern` (ending in "XXXXXX", replaced by its name) and
    // holds it for removal, with the signals held off in between. The open descriptor, or -1
    // with errno set.
    int CreateTemporary(std::string& pattern);
    // Renames the held file to `target` and releases it, with the signals held off in
    // between; the result of rename(2).
    int RenameTemporary(const std::string& target);
    // Removes the held file, if any, and releases it.
    void RemoveTemporary();

private:
    struct sigaction previous_[3];
};

}  // namespace heatload
