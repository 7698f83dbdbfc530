#pragma once

// The batch mode: a file of buildings computed row by row into a result file.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace heatload {

struct Column;
struct ReferenceGrids;
class RowCalculator;

struct BatchOptions {
    std::string input;                  // the spreadsheet file of buildings
    std::optional<std::string> output;  // the result file; standard output when absent
    unsigned jobs = 1;                  // rows computed in parallel
    bool labels = false;                // header with the windows' Russian labels
    bool progress = false;              // a progress line on the error stream
};

// One calculation run per row of the input file, the results written back as one file in
// input order with a closing "Итого" row. Returns the exit status: completed when every row
// completed, run failed when some did, usage when the file is malformed or cannot be read or
// written, internal when the program itself failed; in the last two cases one line on `err`
// says why and the output file is left as it was.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

// The same with the rows computed by the calculators `makeCalculator` gives, one per job.
using RowCalculatorFactory = std::function<std::unique_ptr<RowCalculator>(
    const ReferenceGrids& grids, std::span<const Column> columns)>;
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
             const RowCalculatorFactory& makeCalculator);

}  // namespace heatload
