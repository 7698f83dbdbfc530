#pragma once

// `--digits UNIT=N`: the places after the comma the report's tables give a unit.

#include <string>

#include "report/options.h"

namespace heatload {

// A setting of `--digits` that names no unit or no number of places, in Russian.
struct DigitsProblem {
    std::string message;
};

// Sets the places of the unit `setting` names (as the tables head their columns, or in plain
// letters) in `precision`.
void ApplyDigits(ReportPrecision& precision, const std::string& setting);

}  // namespace heatload
