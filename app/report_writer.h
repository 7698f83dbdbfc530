#pragma once

// What `--report` asks for and what makes the report's bytes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/fields.h"
#include "engine/technical_sheet.h"
#include "report/options.h"
#include "storage/buildings_document.h"

namespace heatload {

enum class ReportFormat { Pdf, Odt };

// The file `--report` asks for, its type from its extension, and whether its sheets carry the
// frame and title block of design documentation (`--frame`); the places of each unit
// (`--digits`), the steps' figures (`--exact`), and the summary's own title block entries
// (`--set name=…` with `--batch`, else the document's own columns), which take the place of the
// document's name and of the first building's entries.
struct ReportRequest {
    std::string path;
    ReportFormat format = ReportFormat::Pdf;
    bool frame = false;
    ReportPrecision precision{};
    Substitution substitution = Substitution::Rounded;
    DocumentDetails summaryDetails{};
};

// Where a report's bytes go as they are made, such as the write of the report's ResultFile,
// which raises FileProblem when the file cannot take them.
using ReportSink = std::function<void(std::string_view bytes)>;

// What `--report` writes, as the bytes of its file: the report of one run, or the summary of
// a batch's buildings, which goes into the sink as it is printed, not held whole; the front end
// writes the file itself, so that it replaces the old one only together with the batch's result. A
// report that cannot be made throws FileProblem. The front end built without the Qt windows has no
// maker and refuses `--report`.
class ReportWriter {
  public:
    virtual ~ReportWriter() = default;
    // The report of a completed run; `details` holds its title block's entries (the name
    // is the object's).
    virtual std::string RunReport(const FieldAccess& fields, const CoefficientValues& coefficients,
                                  const Building& details, const ReportRequest& request) const = 0;
    // The summary of the buildings of the document `documentName`.
    virtual void Summary(std::span<const Building> buildings, const std::string& documentName,
                         const ReportRequest& request, const ReportSink& into) const = 0;
    // The most buildings a summary in the format can take; a batch of more stops as its input
    // passes them, before the summary is calculated.
    virtual std::size_t SummaryCapacity(ReportFormat) const { return SIZE_MAX; }
};

}  // namespace heatload
