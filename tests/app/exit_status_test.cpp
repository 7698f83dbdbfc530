// The exit statuses of the front end, one run or a batch, for every outcome that ends in the
// process itself.
#include "app/exit_status.h"

#include <gtest/gtest.h>

#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Cli;
using Result = testing_cli::CliResult;

struct StatusCase {
    const char* name;
    std::vector<std::string> args;  // "IN" stands for an input file of the case's text
    std::string input;
    int status;
};

class ExitStatus : public testing_cli::FileTest, public testing::WithParamInterface<StatusCase> {};

// The statuses a run can end with in the process itself; the internal failure and the
// signals have tests of their own.
TEST_P(ExitStatus, OfEveryOutcome) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "IN") arg = File("in.csv", GetParam().input);
    }
    const Result result = Cli(args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(result.err.empty(), GetParam().status <= kExitRunFailed) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitStatus,
    testing::Values(
        StatusCase{"RunCompleted", {}, "", kExitCompleted},
        StatusCase{"Help", {"--help"}, "", kExitCompleted},
        StatusCase{"RunFailed", {"--set", "main.Edit3=0"}, "", kExitRunFailed},
        StatusCase{"BadArgument", {"--set", "x"}, "", kExitUsage},
        StatusCase{"BatchCompleted", {"--batch", "IN"}, "main.Edit3\n2000\n", kExitCompleted},
        StatusCase{"BatchRowFailed", {"--batch", "IN"}, "main.Edit3\n0\n", kExitRunFailed},
        StatusCase{"BatchMalformed", {"--batch", "IN"}, "main.Edit3\n1;2\n", kExitUsage},
        StatusCase{"BatchUnreadable", {"--batch", "/no/such/file.csv"}, "", kExitUsage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
