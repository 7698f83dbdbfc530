#pragma once

// The batch mode: a file of buildings computed row by row into a result file.

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/climate_table.h"

namespace heatload {

struct Column;
struct DocumentFile;
class InterruptCleanup;
struct ReferenceGrids;
class ResultFile;
class RowCalculator;

struct BatchOptions {
    std::string input;                  // the spreadsheet file of buildings
    std::optional<std::string> output;  // the result file; standard output when absent
    unsigned jobs = 1;                  // rows computed in parallel
    bool labels = false;                // header with the windows' Russian labels
    bool progress = false;              // a progress line on the error stream
    // The directory the rows' climate_locality columns name (the built-in one when null) and
    // the wind column they take.
    const ClimateDirectory* climate = nullptr;
    WindColumn wind = WindColumn::Period;
};

// How a batch ended; heatload-cli exits with a status of its own for each.
enum class BatchEnd {
    Completed,      // every row completed
    RowsStopped,    // some rows stopped on a failure of their run
    FileUnusable,   // the input is malformed, or a file cannot be read or written
    ProgramFailed,  // the program itself failed, as when memory runs out
};

// One calculation run per row of the input file, the results written back as one file in
// input order with a closing "Итого" row. When the batch ends on a file's problem or on the
// program's own failure, one line on `err` says why and the output file is left as it was.
BatchEnd RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

// The same with the rows computed by the calculators `makeCalculator` gives, one per job.
using RowCalculatorFactory = std::function<std::unique_ptr<RowCalculator>(
    const ReferenceGrids& grids, std::span<const Column> columns)>;
BatchEnd RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                  const RowCalculatorFactory& makeCalculator);

// The pieces of RunBatch, for a caller that writes more than the result file.

// The input file opened for reading; FileProblem when it cannot be.
std::ifstream OpenBatchInput(const std::string& path);
// Where the result goes: the file of `--output`, or standard output through `out`.
ResultFile OpenBatchResult(const BatchOptions& options, std::ostream& out,
                           InterruptCleanup& cleanup);

// The rows of `in` computed and written to `result` with the closing totals, the result not
// yet completed; completed, or rows stopped. With `keep`, the rows' buildings and the
// document's own entries are kept there as a document reads them, for a summary, and a row
// that cannot be a document's building stops the batch, as does a row past the `keepAtMost`
// buildings a summary can take. Throws what stops it: DocumentProblem for the input,
// FileProblem for a file, anything else for the program itself.
BatchEnd ComputeBatch(const BatchOptions& options, std::istream& in, ResultFile& result,
                      std::ostream& err, const RowCalculatorFactory& makeCalculator,
                      DocumentFile* keep = nullptr, std::size_t keepAtMost = SIZE_MAX);

// Runs a batch's `body`; what stops it becomes the one line on `err` that says why, the input
// file named for its own problems, and the end: a file's problem, or the program's failure.
BatchEnd ReportingBatchProblems(const std::string& input, std::ostream& err,
                                const std::function<BatchEnd()>& body);

// The rows' calculators of a plain batch.
std::unique_ptr<RowCalculator> MakeRowCalculator(const ReferenceGrids& grids,
                                                 std::span<const Column> columns);

}  // namespace heatload
