#pragma once

// The batch with its summary report: one pass over the input, both files replaced together.

#include <iosfwd>

#include "app/report_writer.h"
#include "batch/batch.h"

namespace heatload {

// The batch with the summary of its buildings: the input read once, its buildings kept for the
// summary as the rows go by, so that a FIFO or standard input serves as well as a file. The
// report's file is made before anything is read, which checks its folder; the result file and
// the report each go to a file of their own and replace the old ones only once both are
// complete, so that a summary that cannot be made, or a signal during it, leaves both as they
// were. The end is the batch's, or a file's problem when a file or the summary fails.
BatchEnd RunBatchWithReport(const BatchOptions& batch, const ReportRequest& report,
                            const ReportWriter& reports, std::ostream& out, std::ostream& err);

}  // namespace heatload
