// Where a file about to be written goes: an own descriptor, a node, or a regular file.
#include "storage/output_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

namespace heatload {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The descriptor `path` names when its folder is the process's own folder of descriptors.
std::optional<int> OwnDescriptor(const std::string& path,
                                 const std::optional<struct stat>& ownFolder) {
    if (!ownFolder) return std::nullopt;
    const std::string_view name = NameOf(path);
    int descriptor = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    if (error != std::errc() || end != name.data() + name.size() || descriptor < 0)
        return std::nullopt;
    struct stat folder {};
    if (stat(FolderOf(path).c_str(), &folder) != 0 || !SameFile(folder, *ownFolder))
        return std::nullopt;
    if (fcntl(descriptor, F_GETFD) < 0) return std::nullopt;
    return descriptor;
}

// The process's folder of descriptors, when /proc is there to show it.
std::optional<struct stat> OwnDescriptorFolder() {
    struct stat folder {};
    if (stat("/proc/self/fd", &folder) != 0) return std::nullopt;
    return folder;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool ResolveOutput(const std::string& given, OutputTarget& target) {
    const std::optional<struct stat> ownFolder = OwnDescriptorFolder();
    std::string path = given;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        if (const std::optional<int> descriptor = OwnDescriptor(path, ownFolder)) {
            target.kind = OutputTarget::Kind::OwnDescriptor;
            target.descriptor = *descriptor;
            target.exists = fstat(*descriptor, &target.status) == 0;
            return true;
        }
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target.path = path;
            target.exists = stat(path.c_str(), &target.status) == 0;
            const bool regular = !target.exists || S_ISREG(target.status.st_mode);
            target.kind = regular ? OutputTarget::Kind::RegularFile : OutputTarget::Kind::Node;
            return true;
        }
        std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

}  // namespace heatload
