#pragma once

// The exit statuses of heatload-cli and the one line that says why it stops.

#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "batch/system_cause.h"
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
// Stopped by a signal that ends the program: this base plus the signal's number (130 for
// SIGINT, 143 for SIGTERM, 129 for SIGHUP).
inline constexpr int kExitSignalBase = 128;

inline constexpr int ExitStatusForSignal(int signal) { return kExitSignalBase + signal; }

// The message of a failure of the program itself, as its one line says it.
inline std::string InternalProblem(const std::exception& failure) {
    std::string message = "внутренняя ошибка: ";
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return message + "недостаточно памяти";
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    if (system && (system->code().category() == std::generic_category() ||
                   system->code().category() == std::system_category())) {
        return message + SystemCause(system->code().value());
    }
    return message + failure.what();
}

// Writes the one line that says why the program stops, control characters escaped, and
// returns the status it stops with.
inline int ReportProblem(std::ostream& err, std::string_view message, int status) {
    err << "heatload-cli: " << EscapedControls(message) << '\n';
    return status;
}

}  // namespace heatload
