// The batch with its summary report: one pass over the input, both files replaced together.
#include "app/batch_report.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "batch/result_rows.h"
#include "storage/buildings_document.h"
#include "storage/interrupt_cleanup.h"
#include "storage/result_file.h"
#include "storage/target_checks.h"

namespace heatload {
namespace {

// The summary's title block entries `--set` gives, and the document's own where it gives none.
ReportRequest WithDocumentDetails(ReportRequest request, const DocumentDetails& own) {
    // An entry that is empty or only spaces and tabs counts as not given and takes the input
    // document's own text, so a real --set value always wins.
    for (const DetailInfo& info : EnteredDetails()) {
        const std::string_view given = request.summaryDetails.Text(info.detail);
        if (given.find_first_not_of(" \t") == std::string_view::npos)
            request.summaryDetails.SetText(info.detail, own.Text(info.detail));
    }
    return request;
}

}  // namespace

BatchEnd RunBatchWithReport(const BatchOptions& batch, const ReportRequest& report,
                            const ReportWriter& reports, std::ostream& out, std::ostream& err) {
    // Overlapping paths are refused first, and the report file is made before the input is opened.
    // Both files are completed before either replaces its old file, so a failure up to that point
    // leaves both old files untouched.
    return ReportingBatchProblems(batch.input, err, [&] {
        RefuseOverlaps(batch.input, batch.output, report.path);
        InterruptCleanup cleanup;
        ResultFile summary(report.path, cleanup, "отчет");
        std::ifstream in = OpenBatchInput(batch.input);
        ResultFile result = OpenBatchResult(batch, out, cleanup);
        DocumentFile document;
        const BatchEnd end = ComputeBatch(batch, in, result, err, MakeRowCalculator, &document,
                                          reports.SummaryCapacity(report.format));
        // The summary takes its name from the input file's name without folder or extension, for
        // example 'flats' for data/flats.csv.
        reports.Summary(document.buildings, std::filesystem::path(batch.input).stem().string(),
                        WithDocumentDetails(report, document.details),
                        [&](std::string_view bytes) { summary.Write(bytes); });
        result.Complete();
        summary.Complete();
        result.Replace();
        summary.Replace();
        return end;
    });
}

}  // namespace heatload
