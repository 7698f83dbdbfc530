// A batch ended by a signal while it writes: no temporary file left, the old output intact.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "app/exit_status.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;
using testing_cli::RefuseUnnamedFiles;
namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int signal;
    bool unnamedFiles;  // the file system makes unnamed files; else the program falls back
};

void PrintTo(const SignalCase& signal, std::ostream* out) { *out << signal.name; }

class Interrupted : public testing_cli::FileTest, public testing::WithParamInterface<SignalCase> {};

// A large batch ended by a signal while it writes: the status says which, the previous
// output is intact and no temporary file is left, whether the new file was unnamed or, where
// the file system refuses that, named and removed on the signal. SIGKILL, which the program
// cannot see, leaves nothing only because the file has no name.
TEST_P(Interrupted, LeavesTheOldOutputAndNoTemporaryFile) {
    const SignalCase& test = GetParam();
    std::string buildings = "name;main.Edit3;main.ComboBox1\n";
    std::ostringstream rows;
    for (int i = 0; i < 200000; ++i)
        rows << 'b' << i << ';' << 150 + i % 40000 << ';' << i % 15 << '\n';
    buildings += rows.str();
    const std::string input = File("in.csv", buildings);
    const std::string output = File("out.csv", "old");
    Child child({"--batch", input, "--output", output, "--jobs", "2"}, Streams(),
                [unnamed = test.unnamedFiles] {
                    sigset_t none;
                    sigemptyset(&none);
                    sigprocmask(SIG_SETMASK, &none, nullptr);
                    for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
                    if (!unnamed) RefuseUnnamedFiles();
                });
    // Some chunks of rows written: the batch is well into its new file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (child.BytesWritten() < 200'000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(child.BytesWritten(), 200'000u) << "the batch never started writing";
    // The new file has a name only where the file system refuses unnamed ones.
    EXPECT_EQ(Names().size(), test.unnamedFiles ? 2u : 3u);
    child.Signal(test.signal);
    const int status = child.WaitStatus();
    if (test.signal == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), ExitStatusForSignal(test.signal)) << child.Err();
    }
    EXPECT_EQ(Read(output), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.csv", "out.csv"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, Interrupted,
    testing::Values(SignalCase{"Interrupt", SIGINT, true}, SignalCase{"Terminate", SIGTERM, true},
                    SignalCase{"HangUp", SIGHUP, true}, SignalCase{"Kill", SIGKILL, true},
                    SignalCase{"Quit", SIGQUIT, true}, SignalCase{"InterruptNamed", SIGINT, false},
                    SignalCase{"TerminateNamed", SIGTERM, false},
                    SignalCase{"QuitNamed", SIGQUIT, false},
                    SignalCase{"UserNamed", SIGUSR1, false},
                    SignalCase{"AlarmNamed", SIGALRM, false},
                    SignalCase{"BrokenPipeNamed", SIGPIPE, false},
                    SignalCase{"RealTimeNamed", SIGRTMIN + 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
