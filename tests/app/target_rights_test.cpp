// Who may write a target: another user's file, a read-only one, a sticky folder's, the files of
// the kernel, and the owner and group a replaced file keeps.
#include "tests/app/output_targets.h"

namespace heatload::testing_targets {

// Each case makes its target, gives the exit status and the message, in which PATH stands for the
// target, and checks the target afterwards. Cases ending in AsNobody and true run the program as
// kNobody, and all of them but OwnFileInAStickyFolder end with kExitUsage and leave the old file
// as it was. In a 01777 folder the sticky bit lets only a file's owner remove or rename it, so
// user 0's 0666 file is refused while kNobody's own 0640 file is replaced.
INSTANTIATE_TEST_SUITE_P(
    Rights, OutputTarget,
    testing::Values(
        // The superuser writes over a read-only file, as `cp` does for it.
        TargetCase{"ReadOnlyModeFileOfTheSuperuser", true,
                   [](OutputTarget& t) { return t.MakeFile("out.csv", "old", 0444); },
                   kExitCompleted, "", ReplacedWithMode(0444)},
        TargetCase{"OwnerAndGroupKept", true,
                   [](OutputTarget& t) { return t.MakeOwnedFile(0755, kNobody, 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // Each helper returns a check that is applied at once to the same target,
                       // so the three together make this case's check; 0640 is the mode the old
                       // file was made with, and the replacement keeps it.
                       ReplacedWithMode(0640)(t, path);
                       // The case does not pass AsNobody, yet the replacement must still belong to
                       // kNobody, as the old file did.
                       OwnedBy(kNobody)(t, path);
                       NoTemporaryFile(t, path);
                   }},
        TargetCase{"ReadOnlyFileOfTheUser", true,
                   [](OutputTarget& t) { return t.MakeOwnedFile(0777, kNobody, 0444); }, kExitUsage,
                   "не удалось записать «PATH»: нет доступа", Untouched("old", S_IFREG), AsNobody,
                   true},
        TargetCase{"AnotherUsersFile", true,
                   [](OutputTarget& t) { return t.MakeOwnedFile(0777, 0, 0644); }, kExitUsage,
                   "не удалось записать «PATH»: нет доступа", Untouched("old", S_IFREG), AsNobody,
                   true},
        TargetCase{"AnotherUsersWritableFileInAStickyFolder", true,
                   [](OutputTarget& t) { return t.MakeOwnedFile(01777, 0, 0666); }, kExitUsage,
                   "не удалось записать «PATH»: нет доступа", Untouched("old", S_IFREG), AsNobody,
                   true},
        TargetCase{"OwnFileInAStickyFolder", true,
                   [](OutputTarget& t) { return t.MakeOwnedFile(01777, kNobody, 0640); },
                   kExitCompleted, "",
                   [](OutputTarget& t, const std::string& path) {
                       // These are the same three checks as in OwnerAndGroupKept, here for a run
                       // by the file's own owner, which the sticky bit does not stop.
                       ReplacedWithMode(0640)(t, path);
                       OwnedBy(kNobody)(t, path);
                       NoTemporaryFile(t, path);
                   },
                   AsNobody, true},
        TargetCase{"FileOfTheKernel", false,
                   [](OutputTarget&) { return std::string("/proc/version"); }, kExitUsage,
                   "не удалось записать «PATH»: это файл ядра в /proc, а не файл на диске",
                   OnlyTheInput},
        TargetCase{"NewFileAmongTheKernels", false,
                   [](OutputTarget&) { return std::string("/proc/out.csv"); }, kExitUsage,
                   "не удалось создать «PATH»: в /proc, файловой системе ядра, файлы не создаются",
                   OnlyTheInput},
        TargetCase{"DescriptorNotOpen", false,
                   [](OutputTarget&) { return std::string("/proc/self/fd/77"); }, kExitUsage,
                   "не удалось создать «PATH»: дескриптор 77 не открыт", OnlyTheInput},
        TargetCase{"PermissionDenied", true, [](OutputTarget& t) { return t.Path("out.csv"); },
                   kExitUsage, "не удалось создать «PATH»: нет доступа", OnlyTheInput, AsNobody,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace heatload::testing_targets
