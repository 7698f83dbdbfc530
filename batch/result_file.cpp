// The batch's result file: written directly, or through a temporary file renamed over it.
#include "batch/result_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/file_problem.h"

namespace heatload {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

// For example, "out.csv" gives ".", "/out.csv" gives "/", and "a/b.csv" gives "a".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that `path` finally names once its symbolic links are followed; the last one
// may name a file that does not exist yet.
std::optional<std::string> FollowLinks(std::string path) {
    // A path that lstat cannot find is returned as it is, so a link to a file not yet created
    // yields that file's path. More than kMaxLinks links fails with ELOOP.
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        // One byte more than st_size is allocated, and the result is cut to the length readlink
        // actually wrote, since readlink adds no terminating NUL.
        std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        // A relative link is resolved against the folder that holds the link itself.
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// umask can only be read by setting it, so it is set and restored. With a umask of 022, the result
// is 0644.
unsigned NewFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int ConnectToSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // errno is saved across close so that Fail reports connect's cause.
        const int cause = errno;
        close(descriptor);
        errno = cause;
        return -1;
    }
    return descriptor;
}

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        // An interrupted write is retried. A write of zero bytes counts as a failure, so the loop
        // cannot spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename itself reaches the disk only with the folder that holds the name.
bool SyncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    // Saved across close so that a failed fsync reports its own cause.
    const int cause = errno;
    close(descriptor);
    errno = cause;
    return synced;
}

}  // namespace

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    return *this;
}

// The descriptor is marked closed even when close fails, so the destructor never closes it a
// second time.
int Descriptor::Close() { return close(std::exchange(descriptor_, -1)); }

ResultFile::ResultFile(const std::optional<std::string>& path, const std::string& input,
                       std::ostream& out, InterruptCleanup& cleanup)
    : cleanup_(cleanup) {
    // Without a path, writes go to `out`, and Commit only flushes it.
    if (!path) {
        stream_ = &out;
        return;
    }
    path_ = *path;
    // Links are followed so that the temporary file sits beside the real target, and the rename
    // replaces that file while any link to it stays in place.
    const std::optional<std::string> target = FollowLinks(path_);
    if (!target) Fail("cannot write ");
    target_ = *target;
    struct stat existing {}, read {};
    const bool exists = stat(target_.c_str(), &existing) == 0;
    // Device and inode are compared, so the input is recognised under another name or through
    // links before anything is written.
    if (exists && stat(input.c_str(), &read) == 0 && SameFile(existing, read)) {
        throw FileProblem{"cannot write " + path_ + ": the output file is the input file"};
    }
    // A FIFO, socket or device is written into directly, since a rename would replace it instead
    // of feeding it.
    if (exists && !S_ISREG(existing.st_mode)) {
        OpenDirectly();
    } else {
        // A replaced file keeps its permission bits. A new one gets 0666 less the umask, where
        // mkostemp alone would leave 0600.
        OpenTemporary(exists, exists ? existing.st_mode & 07777 : NewFilePermissions());
    }
}

ResultFile::~ResultFile() {
    if (temporary_) cleanup_.RemoveTemporary();
}

void ResultFile::OpenDirectly() {
    struct stat status {};
    // If stat fails, the zeroed status is no socket, so open is tried and reports the cause.
    stat(target_.c_str(), &status);
    descriptor_ = Descriptor(S_ISSOCK(status.st_mode)
                                 ? ConnectToSocket(target_)
                                 : open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!descriptor_.IsOpen()) Fail("cannot write ");
}

void ResultFile::OpenTemporary(bool replacing, unsigned permissions) {
    std::string pattern = target_ + ".XXXXXX";
    descriptor_ = Descriptor(cleanup_.CreateTemporary(pattern));
    if (!descriptor_.IsOpen()) Fail(replacing ? "cannot write " : "cannot create ");
    temporary_ = true;
    if (fchmod(descriptor_.Get(), permissions) != 0) Fail("cannot write ");
    sync_.emplace(descriptor_.Get());
}

void ResultFile::Write(std::string_view text) {
    if (descriptor_.IsOpen()) {
        if (!WriteAll(descriptor_.Get(), text)) Fail("cannot write ");
        if (sync_) sync_->Written(text.size());
        return;
    }
    // errno is cleared so that a stream failure that sets no errno yields a message without a
    // system cause.
    errno = 0;
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*stream_) Fail("cannot write ");
}

void ResultFile::Commit() {
    if (stream_) {
        errno = 0;
        stream_->flush();
        if (!*stream_) Fail("cannot write ");
        return;
    }
    if (temporary_) {
        // The order is: pending data synced, then fsync, then close, then rename, then the folder
        // synced. This way the name points at the new content only once that content is on disk.
        if (const int failure = sync_->Finish(); failure != 0) {
            errno = failure;
            Fail("cannot write ");
        }
        if (fsync(descriptor_.Get()) != 0) Fail("cannot write ");
    }
    if (descriptor_.Close() != 0) Fail("cannot write ");
    if (!temporary_) return;
    if (cleanup_.RenameTemporary(target_) != 0) Fail("cannot write ");
    // Cleared right after the rename, so a failure syncing the folder leaves the renamed result in
    // place rather than removing anything.
    temporary_ = false;
    if (!SyncFolder(FolderOf(target_))) Fail("cannot write ");
}

// Raises the failure of the last system call: the action, the path as given, the cause.
void ResultFile::Fail(std::string_view action) const {
    const int cause = errno;
    std::string message(action);
    // A stream has no path to name, so it is called "the output".
    message += stream_ ? std::string("the output") : path_;
    if (cause != 0) message += std::string(": ") + std::strerror(cause);
    throw FileProblem{message};
}

}  // namespace heatload
