#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "engine/fields.h"
#include "engine/sheet.h"

namespace heatload {

// The steps of the calculation run as a checker reads them in the report: what each step
// determines, its formula in symbols, the same formula with the numbers put in, and the
// figure it gives.
//
// The texts use a small notation that the report renders:
//   _{o}         a subscript,          ^{год}          a superscript,
//   {main.Edit2} the text of a field,  {alpha}, {q_o} … the logged value of a coefficient,
//   a line break  "\n" between two formulas of one step.
// A field or coefficient put into a formula is bracketed when it is negative.
struct CalculationStep {
    // Which buildings the step is shown for.
    enum class Applies { Always, Residential, Public };
    // A formula with its result, or a plain statement "symbol: result" (the ventilation of a
    // residential building, which is not calculated).
    enum class Kind { Formula, Statement };

    Applies applies;
    Kind kind;
    std::string_view title;    // what the step determines
    std::string_view formula;  // in symbols
    std::string_view numbers;  // with the numbers put in; empty when read from a table
    std::variant<Field, Coefficient> result;
    bool withUnit;             // the result is followed by its field's unit
};

// The steps in the order the run takes them.
std::span<const CalculationStep> CalculationSteps();

}  // namespace heatload
