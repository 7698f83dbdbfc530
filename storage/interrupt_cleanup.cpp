// Removing the batch's temporary files when the program is ended by a signal.
#include "storage/interrupt_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>

namespace heatload {
namespace {

// The signals whose default action ends the program, the real-time ones added at run time;
// SIGKILL and SIGSTOP cannot be handled.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

// A fault of the program itself: after the removal it ends as it would have, core and all.
bool IsFault(int signal) {
    return signal == SIGILL || signal == SIGTRAP || signal == SIGABRT || signal == SIGBUS ||
           signal == SIGFPE || signal == SIGSEGV || signal == SIGSYS;
}

std::vector<int> EndingSignals() {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

// What the handler may touch: a signal handler can only reach static storage, and may only
// read a path that was complete before its flag was set. A path is copied in with the signals
// blocked on this thread and its flag clear, and the flag is atomic, so that a handler on
// another thread never sees it half-written either. A batch holds a file for its result and
// one for its report.
constexpr int kSlots = 4;
char heldPaths[kSlots][PATH_MAX];
std::atomic<bool> held[kSlots];
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

extern "C" void RemoveAndEnd(int signal) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (held[slot].load()) unlink(heldPaths[slot]);
    }
    if (!IsFault(signal)) _exit(ExitStatusForSignal(signal));
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);  // delivered with the default action once the handler returns
}

// Blocks the handled signals on this thread for its lifetime; a signal that arrives meanwhile
// is handled as soon as they are unblocked.
class SignalsHeld {
  public:
    explicit SignalsHeld(const std::vector<int>& signals) {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : signals) sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

int SlotOf(const std::string& path) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (held[slot].load() && path == heldPaths[slot]) return slot;
    }
    return -1;
}

// Holds the path in a free slot; false when none is free or the path is too long.
bool Hold(const std::string& path) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (held[slot].load()) continue;
        if (path.size() >= sizeof heldPaths[slot]) break;
        std::memcpy(heldPaths[slot], path.c_str(), path.size() + 1);
        held[slot].store(true);
        return true;
    }
    errno = ENAMETOOLONG;
    return false;
}

void Release(const std::string& path) {
    if (const int slot = SlotOf(path); slot >= 0) held[slot].store(false);
}

// Replaces the pattern's trailing "XXXXXX" with letters and digits of its own.
void FillName(std::string& pattern) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i)
        pattern[i] = kLetters[pick(random)];
}

// The turn of the one cleanup alive in the process.
std::mutex& CleanupTurns() {
    static std::mutex turns;
    return turns;
}

}  // namespace

InterruptCleanup::InterruptCleanup()
    : turn_(CleanupTurns()), signals_(EndingSignals()), previous_(signals_.size()) {
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        sigaction(signals_[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler != SIG_IGN) sigaction(signals_[i], &handler, nullptr);
    }
}

InterruptCleanup::~InterruptCleanup() {
    {
        const SignalsHeld signalsHeld(signals_);
        for (int slot = 0; slot < kSlots; ++slot) {
            if (held[slot].load()) unlink(heldPaths[slot]);
            held[slot].store(false);
        }
    }
    for (std::size_t i = 0; i < signals_.size(); ++i)
        sigaction(signals_[i], &previous_[i], nullptr);
}

int InterruptCleanup::CreateTemporary(std::string& pattern) {
    const SignalsHeld signalsHeld(signals_);
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0 && !Hold(pattern)) {
        const int cause = errno;
        unlink(pattern.c_str());
        close(descriptor);
        errno = cause;
        return -1;
    }
    return descriptor;
}

int InterruptCleanup::NameTemporary(int descriptor, std::string& pattern) {
    const SignalsHeld signalsHeld(signals_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        FillName(pattern);
        if (LinkUnnamed(descriptor, pattern) == 0) {
            if (Hold(pattern)) return 0;
            const int cause = errno;
            unlink(pattern.c_str());
            errno = cause;
            return -1;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

int InterruptCleanup::RenameTemporary(const std::string& temporary, const std::string& target) {
    const SignalsHeld signalsHeld(signals_);
    const int result = std::rename(temporary.c_str(), target.c_str());
    if (result == 0) Release(temporary);
    return result;
}

void InterruptCleanup::RemoveTemporary(const std::string& temporary) {
    const SignalsHeld signalsHeld(signals_);
    if (SlotOf(temporary) < 0) return;
    unlink(temporary.c_str());
    Release(temporary);
}

int LinkUnnamed(int descriptor, const std::string& name) {
    const std::string open = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, open.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int cause = errno;
    if (cause != ENOENT || access("/proc/self/fd", F_OK) == 0) {
        errno = cause;
        return -1;
    }
    // Without /proc the descriptor itself, which only a privileged process may link.
    return linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
}

}  // namespace heatload
