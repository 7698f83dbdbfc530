// The files the program writes: directly, or through a new file put in place of the old one.
#include "storage/result_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "storage/file_problem.h"
#include "storage/output_target.h"
#include "storage/replace_rights.h"
#include "storage/system_cause.h"
#include "storage/write_all.h"

namespace heatload {
namespace {

unsigned NewFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int ConnectToSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int cause = errno;
        close(descriptor);
        errno = cause;
        return -1;
    }
    return descriptor;
}

int OpenNode(const OutputTarget& target) {
    if (S_ISSOCK(target.status.st_mode)) return ConnectToSocket(target.path);
    return open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

// The rename itself reaches the disk only with the folder that holds the name.
bool SyncFolder(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    const int cause = errno;
    close(descriptor);
    errno = cause;
    return synced;
}

// The file systems that cannot make a file without a name say so in one of these.
bool RefusesUnnamed(int cause) { return cause == EOPNOTSUPP || cause == EISDIR || cause == EINVAL; }

}  // namespace

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Descriptor::~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    return *this;
}

int Descriptor::Close() { return close(std::exchange(descriptor_, -1)); }

ResultFile::ResultFile(std::ostream& out) : stream_(&out) {}

ResultFile::ResultFile(const std::string& path, InterruptCleanup& cleanup, std::string_view what)
    : path_(path), what_(what), cleanup_(&cleanup) {
    OutputTarget target;
    if (!ResolveOutput(path_, target)) Fail(errno);
    target_ = target.path;
    if (target.kind == OutputTarget::Kind::OwnDescriptor) {
        OpenDirectly(fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0));
    } else if (target.kind == OutputTarget::Kind::Node) {
        OpenDirectly(OpenNode(target));
    } else {
        RefuseUnwritable(target);
        OpenReplacement(target.exists ? &target.status : nullptr);
    }
}

// Before anything is made: a file of the kernel, or one the user may not write over.
void ResultFile::RefuseUnwritable(const OutputTarget& target) const {
    const char* action = target.exists ? "записать" : "создать";
    if (const std::string kernel = KernelFileProblem(target_, target.exists); !kernel.empty()) {
        FailBecause(kernel, action);
    }
    if (!target.exists) return;
    if (const int refused = ReplaceRefusal(target_, target.status); refused != 0) Fail(refused);
}

ResultFile::~ResultFile() {
    if (way_ == Way::Named && !temporary_.empty()) cleanup_->RemoveTemporary(temporary_);
}

void ResultFile::OpenDirectly(int descriptor) {
    descriptor_ = Descriptor(descriptor);
    if (!descriptor_.IsOpen()) Fail(errno);
    way_ = Way::Direct;
}

void ResultFile::OpenReplacement(const struct stat* replaced) {
    replacing_ = replaced != nullptr;
    const char* action = replacing_ ? "записать" : "создать";
    descriptor_ =
        Descriptor(open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    way_ = Way::Unnamed;
    if (!descriptor_.IsOpen()) {
        if (!RefusesUnnamed(errno)) Fail(errno, action);
        std::string pattern = target_ + ".XXXXXX";
        descriptor_ = Descriptor(cleanup_->CreateTemporary(pattern));
        if (!descriptor_.IsOpen()) Fail(errno, action);
        way_ = Way::Named;
        temporary_ = pattern;
    }
    const int kept = replaced ? KeepOwnerAndMode(descriptor_.Get(), *replaced)
                              : fchmod(descriptor_.Get(), NewFilePermissions());
    if (kept != 0) Fail(errno);
    sync_.emplace(descriptor_.Get());
}

void ResultFile::Complete() {
    if (way_ == Way::Stream) {
        errno = 0;
        stream_->flush();
        if (!*stream_) Fail(errno);
        return;
    }
    if (sync_) {
        if (const int failure = sync_->Finish(); failure != 0) Fail(failure);
        if (fsync(descriptor_.Get()) != 0) Fail(errno);
    }
    // The unnamed file stays open: its descriptor is what links it in place.
    if (way_ != Way::Unnamed && descriptor_.Close() != 0) Fail(errno);
}

void ResultFile::Replace() {
    if (way_ == Way::Stream || way_ == Way::Direct) return;
    if (way_ == Way::Unnamed) {
        LinkInPlace();
    } else if (cleanup_->RenameTemporary(temporary_, target_) != 0) {
        Fail(errno);
    }
    temporary_.clear();
    if (!SyncFolder(FolderOf(target_))) Fail(errno);
}

// A new file takes the target's name directly; an existing one is replaced by a rename from a
// name of its own, since a link cannot take the place of a file.
void ResultFile::LinkInPlace() {
    if (!replacing_ && LinkUnnamed(descriptor_.Get(), target_) == 0) {
        descriptor_.Close();
        return;
    }
    if (!replacing_ && errno != EEXIST) Fail(errno);
    std::string pattern = target_ + ".XXXXXX";
    if (cleanup_->NameTemporary(descriptor_.Get(), pattern) != 0) Fail(errno);
    descriptor_.Close();
    if (cleanup_->RenameTemporary(pattern, target_) != 0) {
        const int cause = errno;
        cleanup_->RemoveTemporary(pattern);
        Fail(cause);
    }
}

// Raises the failure: the action, the file as given, the system's cause.
void ResultFile::Fail(int cause, std::string_view action) const {
    std::string reason = cause == 0 ? std::string("данные не записаны") : SystemCause(cause);
    if (stream_ != nullptr) {
        if (cause == EBADF) reason = "дескриптор 1 закрыт";
        throw FileProblem{"не удалось записать стандартный вывод: " + reason, reason};
    }
    FailBecause(reason, action);
}

}  // namespace heatload
