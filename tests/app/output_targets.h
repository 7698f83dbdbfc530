#pragma once

// The output targets of the batch's tests: a target made in the test's folder, the program run
// onto it (as another user where a case says so), and what must be on disk afterwards.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "app/exit_status.h"
#include "storage/text_checks.h"
#include "tests/app/cli_runner.h"

namespace heatload::testing_targets {

using testing_cli::Child;
using testing_cli::Cli;
using testing_cli::RefuseUnnamedFiles;
namespace fs = std::filesystem;

inline constexpr const char* kBuildings = "main.Edit3\n2000\n";

class OutputTarget;

struct TargetCase {
    const char* name;
    bool needsRoot;
    // Makes the target in the test's folder and gives the path for --output.
    std::function<std::string(OutputTarget&)> make;
    int status;
    // The one line on standard error, "PATH" standing for the path; empty for none.
    std::string message;
    // What must be on disk afterwards, and what reached a reader.
    std::function<void(OutputTarget&, const std::string& path)> check;
    // Runs in the child before the program starts, given the path.
    std::function<void(const std::string& path)> limit = {};
    // The program runs as another user, who may not reach the build's folder.
    bool asAnotherUser = false;
};

inline void PrintTo(const TargetCase& target, std::ostream* out) { *out << target.name; }

// In the child: the target's folder a read-only file system, mounted in a namespace of the
// child's own so that nobody else sees it.
inline void ReadOnlyFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        _exit(126);
    }
}

inline constexpr uid_t kNobody = 65534;

// In the child: the program runs as a user with no right to the test's folders, and in no
// group of the test's.
inline void AsNobody(const std::string&) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
}

inline mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode;
}

inline mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

inline std::string ReadAvailable(int descriptor) {
    std::string text;
    char block[4096];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) text.append(block, got);
    return text;
}

class OutputTarget : public testing_cli::FileTest, public testing::WithParamInterface<TargetCase> {
  public:
    void TearDown() override {
        if (held_ >= 0) close(held_);
        FileTest::TearDown();
    }

    // The result the batch gives for the input, as written to standard output.
    std::string Expected() const { return Cli({"--batch", input_}).out; }
    std::string Input() const { return input_; }
    std::string MakeFile(const std::string& name, const std::string& text, mode_t mode) {
        const std::string path = File(name, text);
        chmod(path.c_str(), mode);
        return path;
    }
    // A file of the given mode and owner in the test's folder, opened to every user as `folder`
    // says (0777, or 01777 for a sticky one such as /tmp).
    std::string MakeOwnedFile(mode_t folder, uid_t owner, mode_t mode) {
        chmod(folder_.c_str(), folder);
        const std::string path = MakeFile("out.csv", "old", mode);
        if (chown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << path;
        return path;
    }
    std::string MakeLink(const std::string& name, const std::string& target) {
        fs::create_symlink(target, folder_ / name);
        return Path(name);
    }
    // A FIFO whose reading end the test holds, without blocking.
    std::string MakeFifo() {
        const std::string path = Path("out.fifo");
        mkfifo(path.c_str(), 0600);
        held_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
        return path;
    }
    // A listening Unix socket; the connection waits in its backlog until the check.
    std::string MakeSocket() {
        const std::string path = Path("out.sock");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        held_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        bind(held_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        listen(held_, 1);
        return path;
    }
    std::string MakeDevice(const std::string& name, unsigned minor) {
        const std::string path = Path(name);
        mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor));
        return path;
    }
    std::string FromFifo() const { return ReadAvailable(held_); }
    std::string FromSocket() const {
        const int connection = accept(held_, nullptr, nullptr);
        if (connection < 0) return {};
        const std::string text = ReadAvailable(connection);
        close(connection);
        return text;
    }

  protected:
    void SetUp() override {
        FileTest::SetUp();
        input_ = File("in.csv", kBuildings);
    }

    // A copy of the program in the test's own folder, which every user may enter: the build's
    // folder may be closed to others, as a clone in a private temporary folder is.
    std::string ReachableProgram() const {
        constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec;
        const fs::path root = Streams().parent_path();
        const fs::path copy = root / "program" / "heatload-cli";
        fs::create_directories(copy.parent_path());
        fs::copy_file(HEATLOAD_CLI, copy, fs::copy_options::overwrite_existing);
        for (const fs::path& path : {root, copy.parent_path(), copy}) fs::permissions(path, kOpen);
        return copy.string();
    }

    std::string input_;
    int held_ = -1;
};

// The target replaced by the result, as a file of the given mode, and nothing else left.
inline auto ReplacedWithMode(mode_t mode) {
    return [mode](OutputTarget& test, const std::string& path) {
        EXPECT_EQ(test.Read(path), test.Expected());
        EXPECT_TRUE(S_ISREG(ModeOf(path)));
        EXPECT_EQ(ModeOf(path) & 07777, mode);
    };
}

// The owner and group of the replaced file.
inline auto OwnedBy(uid_t owner) {
    return [owner](OutputTarget&, const std::string& path) {
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, owner);
        EXPECT_EQ(status.st_gid, owner);
    };
}

// The input, the target as it was and no temporary file.
inline auto Untouched(const std::string& contents, mode_t type) {
    return [contents, type](OutputTarget& test, const std::string& path) {
        EXPECT_EQ(test.Read(test.Input()), kBuildings);
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, type);
        if (type == S_IFREG) {
            EXPECT_EQ(test.Read(path), contents);
        }
        EXPECT_EQ(test.Names(),
                  (std::set<std::string>{"in.csv", fs::path(path).filename().string()}));
    };
}

inline void OnlyTheInput(OutputTarget& test, const std::string&) {
    EXPECT_EQ(test.Names(), std::set<std::string>{"in.csv"});
}

inline void NoTemporaryFile(OutputTarget& test, const std::string& path) {
    EXPECT_EQ(test.Names(), (std::set<std::string>{"in.csv", fs::path(path).filename().string()}));
}

}  // namespace heatload::testing_targets
