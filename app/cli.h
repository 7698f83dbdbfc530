#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace heatload {

// Exit statuses of heatload-cli.
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitUsage = 2;

// The headless front end: `heatload-cli [--set WINDOW.FIELD=TEXT]...` performs one run on the
// default field set with the named fields replaced and prints the fields, the technical
// sheet and the failure, if any, as one JSON object. `args` excludes the program name.
// `errIsTerminal` lets a batch run show its progress line there.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

}  // namespace heatload
