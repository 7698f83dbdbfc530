#pragma once

// The result file's header, each building's row and the totals row.

#include <array>
#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/building_run.h"
#include "batch/climate_fill.h"
#include "engine/engine.h"
#include "engine/fpu.h"
#include "engine/input_checks.h"
#include "engine/tables.h"
#include "engine/technical_sheet.h"
#include "storage/building_details.h"
#include "storage/building_rows.h"

namespace heatload {

// The figures of one row that the totals add up: its result fields, in their order.
using ResultFigures = std::array<Extended, kResultCount>;

// A block of rows that travels through the workers together and is written in order.
struct Chunk {
    std::vector<Row> rows;
    std::size_t count = 0;              // rows in use; the rest are buffers kept for reuse
    std::string output;                 // the formatted output rows
    std::vector<bool> completed;        // per row
    std::vector<ResultFigures> values;  // per row
    bool done = false;                  // computed, set under the pool's lock
    std::exception_ptr failure;         // what stopped the computing thread, if anything
};

// The header of the result file: the descriptive entries, every input field, the indoor
// temperature, the results, the coefficients, the failure message and where the run stopped,
// the warnings of the inputs; keys, or the windows' labels.
std::string HeaderLine(bool labels);

// The calculation of rows: for each, the field set back at its defaults, the row's cells, one
// run, the checks of its inputs, and the output row. Each thread of a batch has its own. A year of
// construction is plausible up to `currentYear`.
class RowCalculator {
  public:
    RowCalculator(const ReferenceGrids& grids, std::span<const Column> columns,
                  int currentYear = CurrentYear());
    virtual ~RowCalculator() = default;
    RowCalculator(const RowCalculator&) = delete;
    RowCalculator& operator=(const RowCalculator&) = delete;

    virtual void Compute(Chunk& chunk);
    // The climate directory and wind column the rows' climate_locality columns take (the
    // built-in directory and the period's wind until then); `directory` must outlive it.
    void UseClimate(const ClimateDirectory& directory, WindColumn wind) {
        climate_.Use(directory, wind);
    }

    // One row: its output line appended to `out` and, when its run completed, its figures;
    // false when the run stopped. The row's field texts and failure stay until the next.
    bool ComputeRow(const Row& row, std::string& out, ResultFigures& values);
    const FieldSet& Fields() const { return fields_; }
    // The coefficients the row's run logged, for its report.
    const CoefficientValues& Coefficients() const { return sheet_; }
    const RunFailure& LastFailure() const { return failure_; }
    // The warnings of the row's inputs.
    const InputWarnings& Warnings() const { return warnings_; }

  private:
    std::string PutCell(Field field, const std::string& cell);
    Extended Figure(Field field) const;
    using Details = std::array<std::string_view, kDetailCount>;
    void Format(const Details& details, const RunFailure& failure, std::string& out) const;
    void AppendInputs(std::string& out) const;
    void AppendInput(std::string& out, Field field) const;

    std::span<const Column> columns_;
    const std::span<const Field> inputs_;  // the input columns of the output
    FieldSet fields_;
    CoefficientValues sheet_;  // a batch row keeps only the logged numbers
    Engine engine_;
    RunFailure failure_;
    RowClimate climate_;
    const int currentYear_;
    InputWarnings warnings_;
    std::string joinedWarnings_;  // the row's cell of them, its buffer kept from row to row
    std::string defaultInputs_;   // the input cells at their defaults, each after its ';'
    std::vector<std::size_t> defaultInputStarts_;  // where each begins, and the end
};

// How the totals row and the summary say how many rows were not calculated.
inline constexpr std::string_view kRowsNotCalculated = "Не рассчитано строк: ";

// The closing "Итого" row: every result summed over the rows that completed, and how many
// did not. A sum beyond the double range follows the failure model of a run: no figure, and
// "Floating point overflow" in the row's error cell.
class Totals {
  public:
    void Add(const Chunk& chunk);
    // One row in its order: its figures, or one more row not calculated.
    void Add(bool completed, const ResultFigures& values);
    Extended Sum(std::size_t result) const { return sums_[result]; }
    bool Overflowed(std::size_t result) const;
    // Every row completed and every sum is a figure.
    bool Complete() const;
    // A sum as the row writes it; empty when it overflowed.
    std::string SumText(std::size_t result) const;
    // The row's error cell: the overflow, then how many were not calculated after the words
    // `notCalculated` (kRowsNotCalculated); empty when there is neither.
    std::string FailureText(std::string_view notCalculated) const;
    std::string Line() const;

  private:
    ResultFigures sums_{};
    std::size_t failed_ = 0;
};

}  // namespace heatload
