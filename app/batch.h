#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace heatload {

struct BatchOptions {
    std::string input;                  // the spreadsheet file of buildings
    std::optional<std::string> output;  // the result file; standard output when absent
    unsigned jobs = 1;                  // rows computed in parallel
    bool labels = false;                // header with the windows' Russian labels
    bool progress = false;              // a progress line on the error stream
};

// One calculation run per row of the input file, the results written back as one file in
// input order with a closing "Итого" row. Returns 0 when every row completed, 1 when some
// failed, 2 when the file is malformed or cannot be read or written (nothing is left then in
// the output file).
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace heatload
