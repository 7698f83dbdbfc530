#pragma once

// The result file: written directly, or through a temporary file renamed over it.

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "storage/background_sync.h"
#include "storage/interrupt_cleanup.h"

namespace heatload {

struct OutputTarget;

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

// A file the program writes: the batch's result, or a report. Standard output is written
// through its stream; a path as OutputTarget finds it. An own descriptor, a device, FIFO or
// socket is written directly. A regular file is replaced only once everything was written and
// synced, most of it while it was being written: the new file is made unnamed in the target's
// folder (O_TMPFILE), so that no signal, SIGKILL included, can leave it behind, and where the
// file system refuses that, as a named temporary file beside the target that the cleanup
// removes on a signal. An existing file the user may not write over (read-only, another user's,
// another user's in a sticky folder) is refused at once, with EACCES, as `cp` refuses it. The
// replacement keeps the old file's permission bits, its owner and group where the program may
// set them, and the links to it stay. Every failure raises FileProblem with the system's cause, at
// the first write that fails; the messages name the file as "«PATH»", after the word `what` when
// given ("отчет").
class ResultFile {
  public:
    explicit ResultFile(std::ostream& out);
    ResultFile(const std::string& path, InterruptCleanup& cleanup, std::string_view what = {});
    // Unless replaced, the new file goes and the old output stays as it was.
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void Write(std::string_view text);
    // Everything written and synced; a regular file is not yet in place of the old one.
    void Complete();
    // The completed file in place of the old one, and the rename itself synced.
    void Replace();
    void Commit() {
        Complete();
        Replace();
    }

  private:
    enum class Way { Stream, Direct, Unnamed, Named };
    void OpenDirectly(int descriptor);
#ifdef _WIN32
    void OpenReplacement(bool replacing, unsigned permissions);
#else
    // `replaced` is the status of the file replaced, null for a new one.
    void OpenReplacement(const struct stat* replaced);
    void RefuseUnwritable(const OutputTarget& target) const;
#endif
    void LinkInPlace();
    [[noreturn]] void Fail(int cause, std::string_view action = "записать") const;
    [[noreturn]] void FailBecause(const std::string& reason, std::string_view action) const;

    std::string path_;  // as given, for the messages
    std::string what_;
    std::string target_;              // the file the path names after its symbolic links
    std::ostream* stream_ = nullptr;  // standard output
    InterruptCleanup* cleanup_ = nullptr;
    Way way_ = Way::Stream;
    bool replacing_ = false;  // the target existed when the new file was made
    Descriptor descriptor_;
    std::string temporary_;               // the named temporary file, while the cleanup holds it
    std::optional<BackgroundSync> sync_;  // the new file's data, synced as it grows
};

}  // namespace heatload
