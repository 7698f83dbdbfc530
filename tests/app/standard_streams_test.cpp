// The program's own streams as targets: output that cannot be written is a failure, a path
// that names an own descriptor is written through it, and standard output that is the input
// file is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/exit_status.h"
#include "storage/text_checks.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;
using testing_cli::Cli;

constexpr const char* kBuildings = "main.Edit3\n2000\n";

// Puts the file at `path`, opened with `flags`, in place of the descriptor.
void Redirect(int descriptor, const char* path, int flags) {
    const int opened = open(path, flags);
    dup2(opened, descriptor);
    close(opened);
}

struct LostCase {
    const char* name;
    std::vector<std::string> args;  // "IN" stands for the input file
    // Sets the child's standard output up; gets the input's path.
    std::function<void(const std::string& input)> output;
    std::string message;  // "IN" stands for the input as echoed
};

void PrintTo(const LostCase& lost, std::ostream* out) { *out << lost.name; }

class LostOutput : public testing_cli::FileTest, public testing::WithParamInterface<LostCase> {};

// Exit 2 with the cause, and the input as it was: no output lost in silence, no input overwritten.
TEST_P(LostOutput, IsAFailureWithItsCause) {
    const LostCase& test = GetParam();
    const std::string input = File("in.csv", kBuildings);
    std::vector<std::string> args = test.args;
    for (std::string& arg : args) {
        if (arg == "IN") arg = input;
    }
    Child child(args, Streams(), [&] { test.output(input); });
    EXPECT_EQ(child.Wait(), kExitUsage);
    std::string message = test.message;
    if (const std::size_t at = message.find("IN"); at != std::string::npos) {
        message.replace(at, 2, EchoedPath(input));
    }
    EXPECT_EQ(child.Err(), "heatload-cli: " + message + "\n");
    EXPECT_EQ(Read(input), kBuildings);
}

const auto kFull = [](const std::string&) { Redirect(STDOUT_FILENO, "/dev/full", O_WRONLY); };
const auto kClosed = [](const std::string&) { close(STDOUT_FILENO); };
constexpr const char* kNoSpace = "не удалось записать стандартный вывод: нет места на диске";

INSTANTIATE_TEST_SUITE_P(
    Streams, LostOutput,
    testing::Values(
        LostCase{"RunToAFullDisk", {}, kFull, kNoSpace},
        LostCase{"StoppedRunToAFullDisk", {"--set", "main.Edit3=0"}, kFull, kNoSpace},
        LostCase{"HelpToAFullDisk", {"--help"}, kFull, kNoSpace},
        LostCase{"BatchToAFullDisk", {"--batch", "IN"}, kFull, kNoSpace},
        LostCase{"RunWithOutputClosed",
                 {},
                 kClosed,
                 "не удалось записать стандартный вывод: дескриптор 1 закрыт"},
        LostCase{"BatchAppendedToItsInput",
                 {"--batch", "IN"},
                 [](const std::string& input) {
                     Redirect(STDOUT_FILENO, input.c_str(), O_WRONLY | O_APPEND);
                 },
                 "не удалось записать стандартный вывод: это входной файл «IN» (задайте --output)"},
        LostCase{
            "BatchOverItsInput",
            {"--batch", "IN"},
            [](const std::string& input) { Redirect(STDOUT_FILENO, input.c_str(), O_RDWR); },
            "не удалось записать стандартный вывод: это входной файл «IN» (задайте --output)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnCase {
    const char* name;
    std::string output;  // for --output; "LINK" stands for a link to /dev/stdout
    int through;         // the descriptor that is a pipe to the test
};

void PrintTo(const OwnCase& own, std::ostream* out) { *out << own.name; }

class OwnDescriptor : public testing_cli::FileTest, public testing::WithParamInterface<OwnCase> {};

// With the descriptor a pipe, whose link names no file, the whole result arrives through it.
TEST_P(OwnDescriptor, IsWrittenThroughTheDescriptor) {
    const OwnCase& test = GetParam();
    const std::string input = File("in.csv", kBuildings);
    std::string output = test.output;
    if (output == "LINK") {
        output = Path("link.csv");
        symlink("/dev/stdout", output.c_str());
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    Child child({"--batch", input, "--output", output}, Streams(), [&] {
        close(ends[0]);
        dup2(ends[1], test.through);
        close(ends[1]);
    });
    close(ends[1]);
    std::string arrived;
    char block[4096];
    for (ssize_t got; (got = read(ends[0], block, sizeof block)) > 0;) arrived.append(block, got);
    close(ends[0]);
    EXPECT_EQ(child.Wait(), kExitCompleted);
    EXPECT_EQ(arrived, Cli({"--batch", input}).out);
    std::set<std::string> names{"in.csv"};
    if (test.output == "LINK") names.insert("link.csv");
    EXPECT_EQ(Names(), names) << "a file was made for the descriptor";
}

INSTANTIATE_TEST_SUITE_P(Paths, OwnDescriptor,
                         testing::Values(OwnCase{"DevStdout", "/dev/stdout", STDOUT_FILENO},
                                         OwnCase{"DevFd", "/dev/fd/1", STDOUT_FILENO},
                                         OwnCase{"ProcSelfFd", "/proc/self/fd/1", STDOUT_FILENO},
                                         OwnCase{"DevStderr", "/dev/stderr", STDERR_FILENO},
                                         OwnCase{"LinkToDevStdout", "LINK", STDOUT_FILENO}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
