#pragma once

// The exit statuses of heatload-cli and the one line that says why it stops.

#include <ostream>
#include <string_view>

#include "batch/text_checks.h"

namespace heatload {

// Exit statuses of heatload-cli.
inline constexpr int kExitCompleted = 0;  // the run, or every row of a batch, completed
inline constexpr int kExitRunFailed = 1;  // the run, or some rows of a batch, stopped on a failure
// A usage error: bad arguments, a malformed input file, or a file that cannot be read or
// written; one line on standard error names the problem.
inline constexpr int kExitUsage = 2;
// An internal failure, such as memory running out; one line on standard error.
inline constexpr int kExitInternal = 3;
// Stopped by SIGINT, SIGTERM or SIGHUP: this base plus the signal's number (130, 143, 129).
inline constexpr int kExitSignalBase = 128;

inline constexpr int ExitStatusForSignal(int signal) { return kExitSignalBase + signal; }

// Writes the one line that says why the program stops, control characters escaped, and
// returns the status it stops with.
inline int ReportProblem(std::ostream& err, std::string_view message, int status) {
    err << "heatload-cli: " << EscapedControls(message) << '\n';
    return status;
}

}  // namespace heatload
