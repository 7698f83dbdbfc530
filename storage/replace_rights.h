#pragma once

// Whether the user may replace an existing file, and the replacement's owner kept.

#include <sys/stat.h>

#include <string>

namespace heatload {

// Whether the process may put a new file in place of the existing regular file `path` (of
// `status`): only where it may write over the file itself, as `cp` would, since a rename in a
// writable folder would otherwise replace a read-only file or another user's. A folder with the
// sticky bit (such as /tmp) lets only a file's owner, the folder's owner or the superuser
// replace it. 0, or the cause: EACCES ("нет доступа"), or the system's when the check itself
// fails. The superuser may write over any file, as `cp` run by the superuser does.
int ReplaceRefusal(const std::string& path, const struct stat& status);

// Why the regular file `target`, existing or to be made, cannot take what the program writes
// when a file system of the kernel holds it (/proc, /sys …): it shows the system's state and
// holds no file of the user's. A number in the process's own folder of descriptors that is no
// open descriptor ("/proc/self/fd/7") is told as such. Empty when the file is on a disk.
std::string KernelFileProblem(const std::string& target, bool exists);

// Gives the new file open as `descriptor` the owner and group of the file it replaces, where
// the process may set them: the superuser both, any other user a group of its own. Then the
// replaced file's permission bits, which a change of owner clears of set-user-ID and
// set-group-ID. 0, or -1 with errno set when the permission bits cannot be set.
int KeepOwnerAndMode(int descriptor, const struct stat& replaced);

}  // namespace heatload
