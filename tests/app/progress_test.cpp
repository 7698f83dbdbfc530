// The batch's progress line: shown on a terminal, absent anywhere else.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "app/exit_status.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;

class Progress : public testing_cli::FileTest {
  protected:
    std::vector<std::string> Args() {
        std::string buildings = "main.Edit3\n";
        for (int i = 0; i < 600; ++i) buildings += std::to_string(1000 + i) + "\n";
        return {"--batch", File("in.csv", buildings), "--output", Path("out.csv")};
    }
};

// Runs the program with a pseudo-terminal as its standard streams; what it showed there.
struct TerminalRun {
    int status = -1;
    std::string shown;
};

TerminalRun RunOnTerminal(const std::vector<std::string>& args) {
    std::vector<std::string> owned = args;
    std::vector<char*> argv{const_cast<char*>(HEATLOAD_CLI)};
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(HEATLOAD_CLI, argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    char block[4096];
    // Read until the program has closed its side (EIO on Linux), so nothing shown is lost.
    for (ssize_t got; (got = read(terminal, block, sizeof block)) > 0;)
        run.shown.append(block, got);
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(Progress, OnATerminalEndsWithTheFinalCount) {
    const TerminalRun run = RunOnTerminal(Args());
    EXPECT_EQ(run.status, kExitCompleted) << run.shown;
    // The terminal turns the line end into CR LF.
    EXPECT_TRUE(std::regex_search(run.shown, std::regex("^(\rстрок: [0-9]+, строк/с: [0-9]+)*"
                                                        "\rстрок: 600, строк/с: [0-9]+\r\n$")))
        << run.shown;
}

TEST_F(Progress, AbsentWhenTheErrorStreamIsNoTerminal) {
    Child child(Args(), Streams());
    EXPECT_EQ(child.Wait(), kExitCompleted);
    EXPECT_EQ(child.Err(), "");
}

}  // namespace
}  // namespace heatload
