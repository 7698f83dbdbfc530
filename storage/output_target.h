#pragma once

// Where a path about to be written goes: an own descriptor, a node, or a regular file.

#include <sys/stat.h>

#include <string>

namespace heatload {

// Where a file about to be written goes. A path that names one of the process's own open
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is that descriptor, whatever it is
// open on: a pipe has no path to follow. Any other path is followed through its symbolic links
// to the file it finally names: an existing device, FIFO or socket, which is written directly,
// or a regular file, existing or to be made.
struct OutputTarget {
    enum class Kind { OwnDescriptor, Node, RegularFile };
    Kind kind = Kind::RegularFile;
    int descriptor = -1;    // the process's own descriptor
    std::string path;       // the file after the links (Node, RegularFile)
    bool exists = false;    // an existing file or node, or an open descriptor
    struct stat status {};  // of what exists
};

// The target of `path`; false with errno set when its links cannot be followed.
bool ResolveOutput(const std::string& path, OutputTarget& target);

// The folder that holds `path`'s last name: "." for a bare name.
std::string FolderOf(const std::string& path);

// Whether two statuses are of one file: the same device and inode.
bool SameFile(const struct stat& a, const struct stat& b);

}  // namespace heatload
