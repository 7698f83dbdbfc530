// Removing the batch's temporary file when the program is interrupted by a signal.
#include "batch/interrupt_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "batch/exit_status.h"

namespace heatload {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: a signal handler can only reach static storage, and may only
// read it when it was complete before the flag was set. The path is copied in with the
// signals blocked and the flag cleared, so the handler never sees it half-written.
char heldPath[PATH_MAX];
volatile sig_atomic_t pathHeld = 0;

extern "C" void RemoveAndExit(int signal) {
    if (pathHeld) unlink(heldPath);
    _exit(ExitStatusForSignal(signal));
}

// Blocks the signals on this thread for its lifetime; a signal that arrives meanwhile is
// handled as soon as they are unblocked.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

InterruptCleanup::InterruptCleanup() {
    struct sigaction handler {};
    handler.sa_handler = RemoveAndExit;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &handler, nullptr);
    }
}

InterruptCleanup::~InterruptCleanup() {
    RemoveTemporary();
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], &previous_[i], nullptr);
    }
}

int InterruptCleanup::CreateTemporary(std::string& pattern) {
    if (pattern.size() >= sizeof heldPath) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const SignalsHeld held;
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) {
        std::memcpy(heldPath, pattern.c_str(), pattern.size() + 1);
        pathHeld = 1;
    }
    return descriptor;
}

int InterruptCleanup::RenameTemporary(const std::string& target) {
    const SignalsHeld held;
    const int result = std::rename(heldPath, target.c_str());
    if (result == 0) pathHeld = 0;
    return result;
}

void InterruptCleanup::RemoveTemporary() {
    const SignalsHeld held;
    if (pathHeld) unlink(heldPath);
    pathHeld = 0;
}

}  // namespace heatload
