// heatload-cli: the command-line front end on the process's own streams.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "batch/exit_status.h"
#ifdef HEATLOAD_CLI_REPORT
#include "app/cli_report.h"
#endif

int main(int argc, char** argv) {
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
        return heatload::ReportProblem(std::cerr, std::string("internal error: ") + error.what(),
                                       heatload::kExitInternal);
    }
}
