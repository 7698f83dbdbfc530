// The batch with its summary report: one pass over the input, both files replaced together.
#include "app/batch_report.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "batch/document.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/result_rows.h"
#include "batch/target_checks.h"

namespace heatload {

int RunBatchWithReport(const BatchOptions& batch, const ReportRequest& report, const ReportWriter& reports,
                       std::ostream& out, std::ostream& err) {
    return ReportingBatchProblems(batch.input, err, [&] {
        RefuseOverlaps(batch.input, batch.output, report.path);
        InterruptCleanup cleanup;
        ResultFile summary(report.path, cleanup, "отчет");
        std::ifstream in = OpenBatchInput(batch.input);
        ResultFile result = OpenBatchResult(batch, out, cleanup);
        std::vector<Building> buildings;
        const int status = ComputeBatch(batch, in, result, err, MakeRowCalculator, &buildings,
                                        reports.SummaryCapacity(report.format));
        reports.Summary(buildings, std::filesystem::path(batch.input).stem().string(), report,
                        [&](std::string_view bytes) { summary.Write(bytes); });
        result.Complete();
        summary.Complete();
        result.Replace();
        summary.Replace();
        return status;
    });
}

}  // namespace heatload
