// What the batch leaves on disk for every kind of output target, on failures and on signals.
#include "tests/app/output_targets.h"

namespace heatload::testing_targets {

// Each case makes its target, runs the batch on it with the case's hook, then checks the exit
// status, the single standard-error line, an empty standard output and, last, the case's own check
// of what is on disk.
TEST_P(OutputTarget, LeavesWhatItShould) {
    const TargetCase& target = GetParam();
    // Cases that create device nodes or mount file systems cannot set up without root, so they are
    // skipped instead of failing.
    if (target.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "needs root (a device, a mount, another user)";
    const std::string path = target.make(*this);
    Child child(
        {"--batch", input_, "--output", path}, Streams(),
        [&] {
            // The hook runs in the child before the program starts, so a size limit, a mount or
            // RefuseUnnamedFiles affects only the program and not the test.
            if (target.limit) target.limit(path);
        },
        target.asAnotherUser ? ReachableProgram() : std::string(HEATLOAD_CLI));
    EXPECT_EQ(child.Wait(), target.status) << child.Err();
    // Only the first "PATH" is replaced; 4 is its length. The path is put in as EchoedPath renders
    // it.
    std::string message = target.message;
    if (const std::size_t at = message.find("PATH"); at != std::string::npos)
        message.replace(at, 4, EchoedPath(path));
    // An empty message means nothing may reach standard error. Otherwise exactly one line is
    // expected, for example "heatload-cli: не удалось создать «…/missing/out.csv»: нет такого
    // файла или папки\n".
    EXPECT_EQ(child.Err(), message.empty() ? "" : "heatload-cli: " + message + "\n");
    EXPECT_EQ(child.Out(), "");
    target.check(*this, path);
}

// Each instance is named by its case's name field, which PrintTo also prints.
INSTANTIATE_TEST_SUITE_P(
    Targets, OutputTarget,
    testing::Values(
        TargetCase{"NewFile", false, [](OutputTarget& t) { return t.Path("out.csv"); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // A new file gets 0666 less the umask, so with umask 022 the expected mode
                       // is 0644.
                       ReplacedWithMode(NewFileMode())(t, path);
                       NoTemporaryFile(t, path);
                   }},
        TargetCase{"RegularFileKeepsItsMode", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // The existing file's 0640 must survive its replacement.
                       ReplacedWithMode(0640)(t, path);
                       NoTemporaryFile(t, path);
                   }},
        TargetCase{"FileSystemWithoutUnnamedFiles", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // With unnamed files refused, the program takes its named fallback. The
                       // result must still match and no named temporary may remain.
                       ReplacedWithMode(0640)(t, path);
                       NoTemporaryFile(t, path);
                   },
                   [](const std::string&) { RefuseUnnamedFiles(); }},
        TargetCase{"NewFileWithoutUnnamedFiles", false,
                   [](OutputTarget& t) { return t.Path("out.csv"); }, kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       ReplacedWithMode(NewFileMode())(t, path);
                       NoTemporaryFile(t, path);
                   },
                   [](const std::string&) { RefuseUnnamedFiles(); }},
        TargetCase{"SymbolicLinkKeptItsTargetReplaced", false,
                   [](OutputTarget& t) {
                       // The link's target "data/out.csv" is relative, so it resolves from the
                       // test's folder, where the link lives.
                       fs::create_directory(t.Path("data"));
                       t.MakeFile("data/out.csv", "old", 0600);
                       return t.MakeLink("link.csv", "data/out.csv");
                   },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // The link itself must still point at the same target. Only the file it
                       // names is replaced.
                       EXPECT_EQ(fs::read_symlink(path), "data/out.csv");
                       ReplacedWithMode(0600)(t, t.Path("data/out.csv"));
                       // A single entry in data shows that no temporary was left beside the
                       // replaced file.
                       EXPECT_EQ(std::distance(fs::directory_iterator(t.Path("data")),
                                               fs::directory_iterator()),
                                 1);
                   }},
        TargetCase{"DanglingLinkGetsItsTarget", false,
                   [](OutputTarget& t) { return t.MakeLink("link.csv", "new.csv"); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // The dangling link stays a link, and the result is created at its target
                       // new.csv.
                       EXPECT_TRUE(fs::is_symlink(path));
                       ReplacedWithMode(NewFileMode())(t, t.Path("new.csv"));
                   }},
        TargetCase{"FifoWithAReader", false, [](OutputTarget& t) { return t.MakeFifo(); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // The FIFO's end is held open read-write and non-blocking. Opening it for
                       // writing therefore does not block, and a read returns whatever the program
                       // left buffered.
                       EXPECT_EQ(t.FromFifo(), t.Expected());
                       Untouched("", S_IFIFO)(t, path);
                   }},
        TargetCase{"SocketWithAListener", false, [](OutputTarget& t) { return t.MakeSocket(); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // The program's connection waits in the backlog and is accepted only now,
                       // after the program has exited.
                       EXPECT_EQ(t.FromSocket(), t.Expected());
                       Untouched("", S_IFSOCK)(t, path);
                   }},
        TargetCase{"CharacterDevice", true, [](OutputTarget& t) { return t.MakeDevice("null", 3); },
                   kExitCompleted, "", Untouched("", S_IFCHR)},
        TargetCase{"FullDisk", false,
                   [](OutputTarget& t) {
                       // As root, a device node named full is made in the test's folder; otherwise
                       // the system's /dev/full is used.
                       return geteuid() == 0 ? t.MakeDevice("full", 7) : std::string("/dev/full");
                   },
                   kExitUsage, "не удалось записать «PATH»: нет места на диске",
                   [](OutputTarget& t, const std::string& path) {
                       EXPECT_TRUE(S_ISCHR(ModeOf(path)));
                       // Untouched compares the names in the test's folder, so it applies only
                       // when the device was made there.
                       if (geteuid() == 0) Untouched("", S_IFCHR)(t, path);
                   }},
        TargetCase{"FileSizeLimitReached", false,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0644); }, kExitUsage,
                   "не удалось записать «PATH»: файл слишком велик", Untouched("old", S_IFREG),
                   [](const std::string&) {
                       // The 1024-byte limit is below the result's size. With SIGXFSZ ignored, the
                       // oversized write fails with an error the program can report, instead of
                       // killing it.
                       const rlimit small{1024, 1024};
                       setrlimit(RLIMIT_FSIZE, &small);
                       signal(SIGXFSZ, SIG_IGN);
                   }},
        TargetCase{"FolderMissing", false,
                   [](OutputTarget& t) { return t.Path("missing/out.csv"); }, kExitUsage,
                   "не удалось создать «PATH»: нет такого файла или папки", OnlyTheInput},
        TargetCase{"AFolder", false,
                   [](OutputTarget& t) {
                       // The target is an existing folder.
                       fs::create_directory(t.Path("folder"));
                       return t.Path("folder");
                   },
                   kExitUsage, "не удалось записать «PATH»: это папка", Untouched("", S_IFDIR)},
        TargetCase{"UnderAFile", false, [](OutputTarget& t) { return t.Input() + "/out.csv"; },
                   kExitUsage, "не удалось создать «PATH»: часть пути не является папкой",
                   OnlyTheInput},
        TargetCase{"NameTooLong", false,
                   [](OutputTarget& t) { return t.Path(std::string(300, 'n') + ".csv"); },
                   kExitUsage, "не удалось записать «PATH»: слишком длинное имя", OnlyTheInput},
        TargetCase{"LinksInALoop", false,
                   [](OutputTarget& t) {
                       // b.csv is made first, pointing at a.csv before a.csv exists. Then a.csv
                       // points back, closing the loop.
                       t.MakeLink("b.csv", "a.csv");
                       return t.MakeLink("a.csv", "b.csv");
                   },
                   kExitUsage, "не удалось записать «PATH»: слишком много символических ссылок",
                   [](OutputTarget& t, const std::string&) {
                       // Both links remain and nothing new appears.
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv", "a.csv", "b.csv"}));
                   }},
        TargetCase{"ReadOnlyFileSystem", true,
                   [](OutputTarget& t) {
                       // The read-only tmpfs is mounted only in the child's own mount namespace.
                       // The test afterwards sees the folder as an ordinary, empty one.
                       fs::create_directory(t.Path("read-only"));
                       return t.Path("read-only/out.csv");
                   },
                   kExitUsage,
                   "не удалось создать «PATH»: файловая система доступна только для чтения",
                   [](OutputTarget& t, const std::string&) {
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv", "read-only"}));
                   },
                   ReadOnlyFolderOf},
        TargetCase{"SameFileAsInput", false, [](OutputTarget& t) { return t.Input(); }, kExitUsage,
                   "не удалось записать «PATH»: это входной файл",
                   [](OutputTarget& t, const std::string&) {
                       // Writing onto the input must be refused before the input is touched, and
                       // no other file may appear.
                       EXPECT_EQ(t.Read(t.Input()), kBuildings);
                       EXPECT_EQ(t.Names(), (std::set<std::string>{"in.csv"}));
                   }},
        TargetCase{"LinkToTheInput", false,
                   [](OutputTarget& t) { return t.MakeLink("link.csv", "in.csv"); }, kExitUsage,
                   "не удалось записать «PATH»: это входной файл", Untouched("", S_IFLNK)},
        TargetCase{"HardLinkToTheInput", false,
                   [](OutputTarget& t) {
                       // A hard link shares the input's file under another name, so the program
                       // must recognise the same file, not just the same path. The contents must
                       // stay kBuildings.
                       fs::create_hard_link(t.Input(), t.Path("hard.csv"));
                       return t.Path("hard.csv");
                   },
                   kExitUsage, "не удалось записать «PATH»: это входной файл",
                   Untouched(kBuildings, S_IFREG)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace heatload::testing_targets
