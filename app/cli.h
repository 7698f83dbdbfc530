#pragma once

// The command-line front end heatload-cli: one run printed as JSON, a batch, the reports.

#include <iosfwd>
#include <span>
#include <string>

#include "app/exit_status.h"
#include "app/report_writer.h"

namespace heatload {

// The headless front end: `heatload-cli [--set WINDOW.FIELD=TEXT]...` performs one run on the
// default field set with the named fields replaced and prints the fields, the technical
// sheet and the failure, if any, as one JSON object; `--batch` runs a file of buildings;
// `--report` also writes the report with `reports`. `args` excludes the program name.
// Returns the exit status (app/exit_status.h); every message on `err` is one line, in
// Russian. What is written to `out` is flushed and checked: output lost is a failure too.
// `errIsTerminal` lets a batch run show its progress line there.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false, const ReportWriter* reports = nullptr);

}  // namespace heatload
