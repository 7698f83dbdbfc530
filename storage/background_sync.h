#pragma once

// A thread that syncs a growing result file's data as it is written.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace heatload {

// Makes a file durable while it is still being written: each time another interval of bytes
// has been written, a thread of its own syncs the file's data, so that the sync that
// completes the file waits only for what came after the last one. Waiting for the disk takes
// no processor time, so the rows go on being computed meanwhile.
class BackgroundSync {
  public:
    static constexpr std::size_t kInterval = std::size_t{4} << 20;

    explicit BackgroundSync(int descriptor);
    // However the writing ends, the thread ends with its owner.
    ~BackgroundSync() { Finish(); }
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // `bytes` more were written to the file.
    void Written(std::size_t bytes);
    // Ends the thread after the syncs under way or due: 0, or the errno of the first sync that
    // failed. The system reports a failed write-back to one sync only, so this is the one
    // record of it and the completing sync must not be trusted alone.
    int Finish();

  private:
    void Run();

    const int descriptor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::size_t unsynced_ = 0;  // bytes written since the last sync began
    bool finishing_ = false;
    int failure_ = 0;
    std::thread thread_;
};

}  // namespace heatload
