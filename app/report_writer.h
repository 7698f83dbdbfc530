#pragma once

// What `--report` asks for and what makes the report's bytes.

#include <span>
#include <string>

#include "batch/document.h"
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

}  // namespace heatload
