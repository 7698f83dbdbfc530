#pragma once

// The files a batch must not write: its input, or one of its outputs twice.

#include <optional>
#include <string>

namespace heatload {

// Refuses, before anything is read, the files a batch must not write: the result file or the
// report when it is the input file under any name or link, the report when it is the result
// file, and standard output when it takes the result and is the input file (as `>> in.csv`
// or `1<> in.csv` make it). Only a regular input is a file to lose: a terminal or a pipe may
// be read and written alike. Throws FileProblem.
void RefuseOverlaps(const std::string& input, const std::optional<std::string>& output,
                    const std::optional<std::string>& report = std::nullopt);

}  // namespace heatload
