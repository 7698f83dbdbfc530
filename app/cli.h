#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "batch/document.h"
#include "batch/exit_status.h"
#include "engine/fields.h"
#include "engine/sheet.h"

namespace heatload {

enum class ReportFormat { Pdf, Odt };

// The file `--report` asks for, its type from its extension.
struct ReportRequest {
    std::string path;
    ReportFormat format = ReportFormat::Pdf;
};

// What `--report` writes, as the bytes of its file: the report of one run, or the summary of
// a batch's buildings; the front end writes the file itself, so that it replaces the old one
// only together with the batch's result. A report that cannot be made throws FileProblem. The
// front end built without the Qt windows has no maker and refuses `--report`.
class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    // The report of a completed run; `details` holds its title block's entries (the name
    // is the object's).
    virtual std::string RunReport(const FieldAccess& fields, const CoefficientValues& coefficients,
                                  const Building& details, ReportFormat format) const = 0;
    // The summary of the buildings of the document `documentName`.
    virtual std::string Summary(std::span<const Building> buildings, const std::string& documentName,
                                ReportFormat format) const = 0;
};

// The headless front end: `heatload-cli [--set WINDOW.FIELD=TEXT]...` performs one run on the
// default field set with the named fields replaced and prints the fields, the technical
// sheet and the failure, if any, as one JSON object; `--batch` runs a file of buildings;
// `--report` also writes the report with `reports`. `args` excludes the program name.
// Returns the exit status (batch/exit_status.h); every message on `err` is one line, in
// Russian. What is written to `out` is flushed and checked: output lost is a failure too.
// `errIsTerminal` lets a batch run show its progress line there.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false, const ReportWriter* reports = nullptr);

}  // namespace heatload
