// Syncing a result file's data on a thread of its own while the rows are being computed.
#include "storage/background_sync.h"

#ifdef _WIN32
#include "storage/windows_files.h"
#else
#include <unistd.h>
#endif

#include <cerrno>

namespace heatload {
namespace {

// 0, or the cause of a failed sync of the file's data.
int SyncData(int descriptor) {
#ifdef _WIN32
    return FlushData(descriptor);
#else
    return fdatasync(descriptor) == 0 ? 0 : errno;
#endif
}

}  // namespace

BackgroundSync::BackgroundSync(int descriptor)
    : descriptor_(descriptor), thread_([this] { Run(); }) {}

void BackgroundSync::Written(std::size_t bytes) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        unsynced_ += bytes;
        due = unsynced_ >= kInterval;
    }
    if (due) wake_.notify_one();
}

int BackgroundSync::Finish() {
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return failure_;
}

void BackgroundSync::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return finishing_ || unsynced_ >= kInterval; });
        // A sync already due is made even when the file is complete: the completing sync
        // then has that much less to wait for.
        if (unsynced_ < kInterval) return;
        unsynced_ = 0;
        lock.unlock();
        const int cause = SyncData(descriptor_);
        lock.lock();
        if (cause != 0 && failure_ == 0) failure_ = cause;
    }
}

}  // namespace heatload
