// Whether the user may replace an existing file, and the replacement's owner kept.
#include "storage/replace_rights.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "storage/output_target.h"

namespace heatload {
namespace {

// A sticky folder refuses the rename over a file of another user, whoever may write it.
bool StickyFolderRefuses(const std::string& path, const struct stat& status) {
    const uid_t user = geteuid();
    if (user == 0 || status.st_uid == user) return false;
    struct stat folder {};
    if (stat(FolderOf(path).c_str(), &folder) != 0)
        return false;  // the new file's creation says why
    return (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user;
}

struct KernelFileSystem {
    long type;  // statfs(2)'s f_type
    const char* name;
};

constexpr KernelFileSystem kKernelFileSystems[] = {
    {PROC_SUPER_MAGIC, "/proc"},      {SYSFS_MAGIC, "/sys"},      {CGROUP_SUPER_MAGIC, "cgroup"},
    {CGROUP2_SUPER_MAGIC, "cgroup"},  {DEBUGFS_MAGIC, "debugfs"}, {TRACEFS_MAGIC, "tracefs"},
    {SECURITYFS_MAGIC, "securityfs"}, {BPF_FS_MAGIC, "bpf"},
};

// The kernel's file system that holds `path`, or null for any other.
const char* KernelFileSystemOf(const std::string& path) {
    struct statfs system {};
    if (statfs(path.c_str(), &system) != 0) return nullptr;
    for (const KernelFileSystem& kernel : kKernelFileSystems) {
        if (static_cast<long>(system.f_type) == kernel.type) return kernel.name;
    }
    return nullptr;
}

// The number `name` stands for in the process's own folder of descriptors, or -1.
int DescriptorNamed(const std::string& folder, std::string_view name) {
    struct stat own {};
    struct stat given {};
    if (stat("/proc/self/fd", &own) != 0 || stat(folder.c_str(), &given) != 0) return -1;
    if (!SameFile(own, given)) return -1;
    int descriptor = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    return error == std::errc() && end == name.data() + name.size() ? descriptor : -1;
}

}  // namespace

std::string KernelFileProblem(const std::string& target, bool exists) {
    const std::string folder = FolderOf(target);
    const char* kernel = KernelFileSystemOf(exists ? target : folder);
    if (kernel == nullptr) return {};
    if (exists) return "это файл ядра в " + std::string(kernel) + ", а не файл на диске";
    const int descriptor =
        DescriptorNamed(folder, std::string_view(target).substr(target.find_last_of('/') + 1));
    if (descriptor >= 0) return "дескриптор " + std::to_string(descriptor) + " не открыт";
    return "в " + std::string(kernel) + ", файловой системе ядра, файлы не создаются";
}

int ReplaceRefusal(const std::string& path, const struct stat& status) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return StickyFolderRefuses(path, status) ? EACCES : 0;
}

int KeepOwnerAndMode(int descriptor, const struct stat& replaced) {
    if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
        fchown(descriptor, static_cast<uid_t>(-1),
               replaced.st_gid);  // refused when not a group of ours
    }
    return fchmod(descriptor, replaced.st_mode & 07777);
}

}  // namespace heatload
