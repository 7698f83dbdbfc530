// The files a batch must not write: its input, or one of its outputs twice.
#include "storage/target_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "storage/output_target.h"
#include "storage/overlap_rules.h"

namespace heatload {
namespace {

// The file a path or descriptor writes: an existing one by its device and inode, one still to
// be made by its folder's and its name.
struct Written {
    bool known = false;
    bool exists = false;
    struct stat status {};  // of the file, or of the folder of one still to be made
    std::string name;       // of one still to be made

    bool operator==(const Written& other) const {
        return known && other.known && exists == other.exists && SameFile(status, other.status) &&
               name == other.name;
    }
};

Written WrittenBy(const std::string& path) {
    Written written;
    OutputTarget target;
    if (!ResolveOutput(path, target)) return written;
    if (target.exists) {
        written.known = written.exists = true;
        written.status = target.status;
        return written;
    }
    written.known = stat(FolderOf(target.path).c_str(), &written.status) == 0;
    written.name = target.path.substr(target.path.find_last_of('/') + 1);
    return written;
}

Written WrittenByStandardOutput() {
    Written written;
    written.known = written.exists = fstat(STDOUT_FILENO, &written.status) == 0;
    return written;
}

// Files told apart by device and inode.
struct PosixFiles {
    static Written Input(const std::string& path) {
        Written read;
        read.known = read.exists =
            stat(path.c_str(), &read.status) == 0 && S_ISREG(read.status.st_mode);
        return read;
    }
    static Written Output(const std::string& path) { return WrittenBy(path); }
    static Written StandardOutput() { return WrittenByStandardOutput(); }
};

}  // namespace

void RefuseOverlaps(const std::string& input, const std::optional<std::string>& output,
                    const std::optional<std::string>& report) {
    overlaps::Refuse<PosixFiles>(input, output, report);
}

}  // namespace heatload
