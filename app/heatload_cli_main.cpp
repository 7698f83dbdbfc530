// heatload-cli: the command-line front end on the process's own streams.
#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/exit_status.h"
#ifdef HEATLOAD_CLI_REPORT
#include "app/cli_report.h"
#endif

namespace {

// A standard descriptor the program was started without (as `>&-` leaves it) is taken by
// /dev/null, opened the other way round: no file the program opens later gets its number, so
// that the JSON cannot land in a report, and a write to it still fails as to a closed one.
void HoldClosedStandardDescriptors() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) >= 0) continue;
        const int held = open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != descriptor) {
            dup2(held, descriptor);
            close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef HEATLOAD_CLI_REPORT
        const heatload::QtReportWriter reportWriter;
        const heatload::ReportWriter* reports = &reportWriter;
#else
        const heatload::ReportWriter* reports = nullptr;  // built without the windows
#endif
        return heatload::RunCli(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0, reports);
    } catch (const std::exception& error) {  // only when even the message could not be made
        return heatload::ReportProblem(std::cerr, heatload::InternalProblem(error),
                                       heatload::kExitInternal);
    }
}
