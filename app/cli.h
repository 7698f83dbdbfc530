#pragma once

// The command-line front end heatload-cli: one run printed as JSON, a batch, the reports.

#include <iosfwd>
#include <span>
#include <string>

#include "batch/document.h"
#include "batch/exit_status.h"
#include "engine/fields.h"
#include "engine/sheet.h"

namespace heatload {

enum class ReportFormat { Pdf, Odt };

// What `--report` writes: the report of one run, or the summary of a batch's buildings, each
// written whole or not at all. A failure to write throws FileProblem, whose message names the
// file. The front end built without the Qt windows has no writer and refuses `--report`.
class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    // The report of a completed run; `details` holds its title block's entries (the name
    // is the object's).
    virtual void WriteRunReport(const FieldAccess& fields, const CoefficientValues& coefficients,
                                const Building& details, ReportFormat format,
                                const std::string& path) const = 0;
    // The summary of the buildings of the document `documentName`.
    virtual void WriteSummary(std::span<const Building> buildings, const std::string& documentName,
                              ReportFormat format, const std::string& path) const = 0;
};

// The headless front end: `heatload-cli [--set WINDOW.FIELD=TEXT]...` performs one run on the
// default field set with the named fields replaced and prints the fields, the technical
// sheet and the failure, if any, as one JSON object; `--batch` runs a file of buildings;
// `--report` also writes the report with `reports`. `args` excludes the program name.
// Returns the exit status (batch/exit_status.h); every message on `err` is one line.
// `errIsTerminal` lets a batch run show its progress line there.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false, const ReportWriter* reports = nullptr);

}  // namespace heatload
