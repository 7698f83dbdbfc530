#pragma once

// The exit statuses of heatload-cli and the one line that says why it stops.

#include <ostream>
#include <string_view>

#include "batch/batch.h"
#include "storage/interrupt_cleanup.h"
#include "storage/system_cause.h"
#include "storage/text_checks.h"

namespace heatload {

// Exit statuses of heatload-cli.
inline constexpr int kExitCompleted = 0;  // the run, or every row of a batch, completed
inline constexpr int kExitRunFailed = 1;  // the run, or some rows of a batch, stopped on a failure
// A usage error: bad arguments, a malformed input file, or a file that cannot be read or
// written; one line on standard error names the problem.
inline constexpr int kExitUsage = 2;
// An internal failure, such as memory running out; one line on standard error.
inline constexpr int kExitInternal = 3;
// Stopped by a signal that ends the program: ExitStatusForSignal (storage/interrupt_cleanup.h).

// The status a batch ends the program with.
inline int ExitStatusOf(BatchEnd end) {
    switch (end) {
        case BatchEnd::Completed:
            return kExitCompleted;
        case BatchEnd::RowsStopped:
            return kExitRunFailed;
        case BatchEnd::FileUnusable:
            return kExitUsage;
        case BatchEnd::ProgramFailed:
            return kExitInternal;
    }
    return kExitInternal;
}

// Writes the one line that says why the program stops and returns the status it stops with.
inline int ReportProblem(std::ostream& err, std::string_view message, int status) {
    WriteProblemLine(err, message);
    return status;
}

}  // namespace heatload
