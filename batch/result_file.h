#pragma once

// The result file: written directly, or through a temporary file renamed over it.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/background_sync.h"
#include "batch/interrupt_cleanup.h"

namespace heatload {

// An open file descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    // Closes it now; the result of close(2).
    int Close();

private:
    int descriptor_ = -1;
};

// Where the batch's result goes. Without a path, standard output. A path that names a device,
// FIFO or socket is written directly. Any other path, after its symbolic links, names the
// regular file that a temporary file beside it replaces only when everything was written and
// synced, most of it while it was being written; the replacement keeps the old file's
// permission bits and the links stay. Every failure raises FileProblem with the system's
// cause, at the first write that fails.
class ResultFile {
public:
    // Refuses, before anything is read, an output that is the input file under any name.
    ResultFile(const std::optional<std::string>& path, const std::string& input,
               std::ostream& out, InterruptCleanup& cleanup);
    // Without Commit, the temporary file is removed and the old output stays as it was.
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void Write(std::string_view text);
    // The result complete: synced and, for a regular file, renamed over the old output.
    void Commit();

private:
    void OpenDirectly();
    void OpenTemporary(bool replacing, unsigned permissions);
    [[noreturn]] void Fail(std::string_view action) const;

    std::string path_;    // as given, for the messages
    std::string target_;  // the file the path names after its symbolic links
    std::ostream* stream_ = nullptr;  // standard output
    InterruptCleanup& cleanup_;
    Descriptor descriptor_;
    bool temporary_ = false;  // descriptor_ is the temporary file beside the target
    std::optional<BackgroundSync> sync_;  // the temporary file's data, synced as it grows
};

}  // namespace heatload
