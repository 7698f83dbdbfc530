// What the batch leaves on disk for every kind of output target, on failures and on signals.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "batch/exit_status.h"
#include "batch/text_checks.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;
using testing_cli::Cli;
using testing_cli::RefuseUnnamedFiles;
namespace fs = std::filesystem;

constexpr const char* kBuildings = "main.Edit3\n2000\n";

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

void PrintTo(const TargetCase& target, std::ostream* out) { *out << target.name; }

// In the child: the target's folder a read-only file system, mounted in a namespace of the
// child's own so that nobody else sees it.
void ReadOnlyFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0) {
        _exit(126);
    }
}

// In the child: the program runs as a user with no right to the test's folders.
void AsNobody(const std::string&) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string ReadAvailable(int descriptor) {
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
        constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;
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

TEST_P(OutputTarget, LeavesWhatItShould) {
    const TargetCase& target = GetParam();
    if (target.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root (a device, a mount, another user)";
    const std::string path = target.make(*this);
    Child child({"--batch", input_, "--output", path}, Streams(), [&] {
        if (target.limit) target.limit(path);
    }, target.asAnotherUser ? ReachableProgram() : std::string(HEATLOAD_CLI));
    EXPECT_EQ(child.Wait(), target.status) << child.Err();
    std::string message = target.message;
    if (const std::size_t at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, EchoedPath(path));
    EXPECT_EQ(child.Err(), message.empty() ? "" : "heatload-cli: " + message + "\n");
    EXPECT_EQ(child.Out(), "");
    target.check(*this, path);
}

// The target replaced by the result, as a file of the given mode, and nothing else left.
auto ReplacedWithMode(mode_t mode) {
    return [mode](OutputTarget& test, const std::string& path) {
        EXPECT_EQ(test.Read(path), test.Expected());
        EXPECT_TRUE(S_ISREG(ModeOf(path)));
        EXPECT_EQ(ModeOf(path) & 07777, mode);
    };
}

// The input, the target as it was and no temporary file.
auto Untouched(const std::string& contents, mode_t type) {
    return [contents, type](OutputTarget& test, const std::string& path) {
        EXPECT_EQ(test.Read(test.Input()), kBuildings);
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, type);
        if (type == S_IFREG) {
            EXPECT_EQ(test.Read(path), contents);
        }
        EXPECT_EQ(test.Names(), (std::set<std::string>{"in.csv", fs::path(path).filename().string()}));
    };
}

void OnlyTheInput(OutputTarget& test, const std::string&) {
    EXPECT_EQ(test.Names(), std::set<std::string>{"in.csv"});
}

void NoTemporaryFile(OutputTarget& test, const std::string& path) {
    EXPECT_EQ(test.Names(), (std::set<std::string>{"in.csv", fs::path(path).filename().string()}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OutputTarget,
    testing::Values(
        TargetCase{"NewFile", false, [](OutputTarget& t) { return t.Path("out.csv"); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       ReplacedWithMode(NewFileMode())(t, path);
                       NoTemporaryFile(t, path);
                   }},
        TargetCase{"RegularFileKeepsItsMode", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       ReplacedWithMode(0640)(t, path);
                       NoTemporaryFile(t, path);
                   }},
        TargetCase{"FileSystemWithoutUnnamedFiles", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       ReplacedWithMode(0640)(t, path);
                       NoTemporaryFile(t, path);
                   },
                   [](const std::string&) { RefuseUnnamedFiles(); }},
        TargetCase{"NewFileWithoutUnnamedFiles", false, [](OutputTarget& t) { return t.Path("out.csv"); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       ReplacedWithMode(NewFileMode())(t, path);
                       NoTemporaryFile(t, path);
                   },
                   [](const std::string&) { RefuseUnnamedFiles(); }},
        TargetCase{"ReadOnlyModeFile", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0444); },
                   kExitCompleted, "", ReplacedWithMode(0444)},
        TargetCase{"SymbolicLinkKeptItsTargetReplaced", false,
                   [](OutputTarget& t) {
                       fs::create_directory(t.Path("data"));
                       t.MakeFile("data/out.csv", "old", 0600);
                       return t.MakeLink("link.csv", "data/out.csv");
                   },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_EQ(fs::read_symlink(path), "data/out.csv");
                       ReplacedWithMode(0600)(t, t.Path("data/out.csv"));
                       EXPECT_EQ(std::distance(fs::directory_iterator(t.Path("data")),
                                               fs::directory_iterator()), 1);
                   }},
        TargetCase{"DanglingLinkGetsItsTarget", false,
                   [](OutputTarget& t) { return t.MakeLink("link.csv", "new.csv"); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_TRUE(fs::is_symlink(path));
                       ReplacedWithMode(NewFileMode())(t, t.Path("new.csv"));
                   }},
        TargetCase{"FifoWithAReader", false, [](OutputTarget& t) { return t.MakeFifo(); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_EQ(t.FromFifo(), t.Expected());
                       Untouched("", S_IFIFO)(t, path);
                   }},
        TargetCase{"SocketWithAListener", false, [](OutputTarget& t) { return t.MakeSocket(); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_EQ(t.FromSocket(), t.Expected());
                       Untouched("", S_IFSOCK)(t, path);
                   }},
        TargetCase{"CharacterDevice", true,
                   [](OutputTarget& t) { return t.MakeDevice("null", 3); }, kExitCompleted, "",
                   Untouched("", S_IFCHR)},
        TargetCase{"FullDisk", false,
                   [](OutputTarget& t) {
                       return geteuid() == 0 ? t.MakeDevice("full", 7) : std::string("/dev/full");
                   },
                   kExitUsage, "не удалось записать «PATH»: нет места на диске",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_TRUE(S_ISCHR(ModeOf(path)));
                       if (geteuid() == 0) Untouched("", S_IFCHR)(t, path);
                   }},
        TargetCase{"FileSizeLimitReached", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0644); }, kExitUsage,
                   "не удалось записать «PATH»: файл слишком велик", Untouched("old", S_IFREG),
                   [](const std::string&) {
                       const rlimit small{1024, 1024};
                       setrlimit(RLIMIT_FSIZE, &small);
                       signal(SIGXFSZ, SIG_IGN);
                   }},
        TargetCase{"FolderMissing", false, [](OutputTarget& t) { return t.Path("missing/out.csv"); },
                   kExitUsage, "не удалось создать «PATH»: нет такого файла или папки", OnlyTheInput},
        TargetCase{"AFolder", false,
                   [](OutputTarget& t) {
                       fs::create_directory(t.Path("folder"));
                       return t.Path("folder");
                   },
                   kExitUsage, "не удалось записать «PATH»: это папка", Untouched("", S_IFDIR)},
        TargetCase{"UnderAFile", false, [](OutputTarget& t) { return t.Input() + "/out.csv"; }, kExitUsage,
                   "не удалось создать «PATH»: часть пути не является папкой",
                   OnlyTheInput},
        TargetCase{"NameTooLong", false, [](OutputTarget& t) { return t.Path(std::string(300, 'n') + ".csv"); },
                   kExitUsage, "не удалось записать «PATH»: слишком длинное имя",
                   OnlyTheInput},
        TargetCase{"LinksInALoop", false,
                   [](OutputTarget& t) {
                       t.MakeLink("b.csv", "a.csv");
                       return t.MakeLink("a.csv", "b.csv");
                   },
                   kExitUsage, "не удалось записать «PATH»: слишком много символических ссылок",
                   [](OutputTarget& t, const std::string&) {
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv", "a.csv", "b.csv"}));
                   }},
        TargetCase{"ReadOnlyFileSystem", true,
                   [](OutputTarget& t) {
                       fs::create_directory(t.Path("read-only"));
                       return t.Path("read-only/out.csv");
                   },
                   kExitUsage, "не удалось создать «PATH»: файловая система доступна только для чтения",
                   [](OutputTarget& t, const std::string&) {
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv", "read-only"}));
                   },
                   ReadOnlyFolderOf},
        TargetCase{"PermissionDenied", true, [](OutputTarget& t) { return t.Path("out.csv"); }, kExitUsage,
                   "не удалось создать «PATH»: нет доступа",
                   OnlyTheInput, AsNobody, true},
        TargetCase{"SameFileAsInput", false, [](OutputTarget& t) { return t.Input(); }, kExitUsage,
                   "не удалось записать «PATH»: это входной файл",
                   [](OutputTarget& t, const std::string&) {
                       EXPECT_EQ(t.Read(t.Input()), kBuildings);
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv"}));
                   }},
        TargetCase{"LinkToTheInput", false,
                   [](OutputTarget& t) { return t.MakeLink("link.csv", "in.csv"); }, kExitUsage,
                   "не удалось записать «PATH»: это входной файл",
                   Untouched("", S_IFLNK)},
        TargetCase{"HardLinkToTheInput", false,
                   [](OutputTarget& t) {
                       fs::create_hard_link(t.Input(), t.Path("hard.csv"));
                       return t.Path("hard.csv");
                   },
                   kExitUsage, "не удалось записать «PATH»: это входной файл",
                   Untouched(kBuildings, S_IFREG)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
