// The rows of the result file: its header, each building's row and the closing totals.
#include "batch/result_rows.h"

#include <charconv>

#include "batch/building_run.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "storage/csv_io.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// The keys and labels of the three closing columns, which HeaderLine names last and which Format
// and Totals::Line fill in the same order.
constexpr std::string_view kErrorKey = "error";
constexpr std::string_view kErrorLabel = "Ошибка";
constexpr std::string_view kContextKey = "context";
constexpr std::string_view kContextLabel = "Место остановки расчета";
constexpr std::string_view kWarningsKey = "warnings";
constexpr std::string_view kWarningsLabel = "Замечания к исходным данным";
constexpr std::string_view kTotalsName = "Итого";
// Every output line, the header and the totals included, ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";
// The indoor temperature has its own column between the inputs and the results, both in the header
// and in each row.
constexpr Field kIndoorTemperature = qty::t_j;

// Only spaces are removed, at both ends, so " Label " gives "Label".
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// The entry index of a choice field, written in place rather than through a string.
void AppendIndex(std::string& out, int index) {
    // to_chars returns a pointer just past the last digit it wrote, so only those characters are
    // appended.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
}

}  // namespace

// The column order here must match Format and Totals::Line; `labels` chooses trimmed labels over
// keys.
std::string HeaderLine(bool labels) {
    std::string line;
    auto add = [&](std::string_view key, std::string_view label) {
        if (!line.empty()) line += ';';
        AppendCsvField(line, labels ? Trimmed(label) : key);
    };
    for (const DetailInfo& detail : EnteredDetails()) add(detail.key, detail.label);
    for (Field field : InputFields()) add(FieldKey(field), LabelOf(field));
    add(FieldKey(kIndoorTemperature), LabelOf(kIndoorTemperature));
    for (Field field : ResultFields()) add(FieldKey(field), LabelOf(field));
    for (const CoefficientInfo& c : AllCoefficients()) add(c.key, c.label);
    add(kErrorKey, kErrorLabel);
    add(kContextKey, kContextLabel);
    add(kWarningsKey, kWarningsLabel);
    return line + std::string(kLineEnd);
}

RowCalculator::RowCalculator(const ReferenceGrids& grids, std::span<const Column> columns,
                             int currentYear)
    : columns_(columns),
      inputs_(InputFields()),
      engine_(grids, fields_, sheet_),
      currentYear_(currentYear) {
    // Each input's cell as it reads at its default, after its separator, one after another.
    for (Field field : inputs_) {
        // Example: two inputs whose defaults read "5" and "x" give ";5;x" with starts {0, 2, 4}.
        // The final start lets AppendInputs take a run's length as the difference of two starts.
        defaultInputStarts_.push_back(defaultInputs_.size());
        defaultInputs_ += ';';
        AppendInput(defaultInputs_, field);
    }
    defaultInputStarts_.push_back(defaultInputs_.size());
}

void RowCalculator::Compute(Chunk& chunk) {
    // Only the first `count` rows are computed; the output of all of them is appended, in order,
    // to one cleared string.
    chunk.output.clear();
    chunk.completed.assign(chunk.count, false);
    chunk.values.resize(chunk.count);
    for (std::size_t i = 0; i < chunk.count; ++i) {
        chunk.completed[i] = ComputeRow(chunk.rows[i], chunk.output, chunk.values[i]);
    }
}

// The field set and the sheet are reset so that nothing from the previous row carries into this
// one.
bool RowCalculator::ComputeRow(const Row& row, std::string& out, ResultFigures& values) {
    fields_.Reset();
    sheet_.Clear();
    Details details;
    RunFailure& failure = failure_;
    failure.message.clear();
    failure.context.clear();
    failure.reason.clear();
    // Surplus cells or columns are ignored. Detail cells are kept as views into the row. After the
    // first cell that fails, later field cells are skipped, but details are still gathered so that
    // the row echoes them.
    for (std::size_t c = 0; c < row.cells.size() && c < columns_.size(); ++c) {
        const std::string& cell = row.cells[c];
        if (columns_[c].detail) {
            details[IndexOf(*columns_[c].detail)] = cell;
        } else if (!cell.empty() && failure.message.empty()) {
            failure.message = PutCell(columns_[c].field, cell);
        }
    }
    // The climate is applied only when every cell went in, and its problem becomes the row's
    // failure.
    if (failure.message.empty()) {
        const auto detail = [&details](Detail d) { return details[IndexOf(d)]; };
        if (std::optional<std::string> problem =
                climate_.Apply(fields_, detail(Detail::ClimateLocality),
                               detail(Detail::ClimateRegion), detail(Detail::ClimateSource))) {
            failure.message = std::move(*problem);
        }
    }
    // An empty optional from the run means it completed, which leaves an empty failure.
    if (failure.message.empty()) failure = RunCalculation(engine_).value_or(RunFailure{});
    // The warnings and the output line are produced for a failed row as well.
    warnings_.Check(fields_, currentYear_, engine_);
    climate_.AddWarnings(fields_, warnings_);
    joinedWarnings_.clear();
    warnings_.AppendJoined(joinedWarnings_);
    Format(details, failure, out);
    // On failure, `values` is left untouched; Totals::Add does not read it for such a row.
    if (!failure.message.empty()) return false;  // the totals leave a failed row out
    const std::span<const Field> results = ResultFields();
    for (std::size_t r = 0; r < results.size(); ++r) values[r] = Figure(results[r]);
    return true;
}

// The row's failure when the cell names no entry of its choice field, else nothing.
std::string RowCalculator::PutCell(Field field, const std::string& cell) {
    // PutFieldText returning false is what makes the cell a failure.
    if (PutFieldText(fields_, field, cell)) return {};
    return "В списке " + FieldKey(field) + " нет пункта с номером '" + EchoedText(cell) + "'.";
}

// A result's figure as its text reads. The engine keeps the number of each text it wrote, so
// the text is read here only when the engine could not keep it.
Extended RowCalculator::Figure(Field field) const {
    // A text that does not read as a number also counts as 0 in the totals.
    if (const std::optional<Extended> known = engine_.KnownNumber(field)) return *known;
    const std::string_view text = fields_.FieldText(field);
    if (text == kNoVentilationText) return 0;  // a residential building: no ventilation load
    try {
        return ReadNumber(text);
    } catch (const Failure&) {
        return 0;
    }
}

// A choice field is written as its entry index; any other field is written as its CSV-escaped
// text.
void RowCalculator::AppendInput(std::string& out, Field field) const {
    if (IsChoice(field)) {
        AppendIndex(out, fields_.SelectedIndex(field));
    } else {
        AppendCsvField(out, fields_.FieldText(field));
    }
}

// The inputs the row left at their defaults are copied from their cells laid out once, a run
// of neighbours at a time; the others are written from their texts.
void RowCalculator::AppendInputs(std::string& out) const {
    // Example: with inputs a, b and c and only b written, a is copied as starts[0]..starts[1], b
    // is written from its text, and c is copied as starts[2]..starts[3].
    const std::size_t count = inputs_.size();
    for (std::size_t i = 0; i < count;) {
        if (fields_.Written(inputs_[i])) {
            out += ';';
            AppendInput(out, inputs_[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && !fields_.Written(inputs_[end])) ++end;
        const std::size_t from = defaultInputStarts_[i];
        out.append(defaultInputs_, from, defaultInputStarts_[end] - from);
        i = end;
    }
}

void RowCalculator::Format(const Details& details, const RunFailure& failure,
                           std::string& out) const {
    // Only the first kEnteredDetailCount details are written, matching EnteredDetails in the
    // header.
    for (std::size_t d = 0; d < kEnteredDetailCount; ++d) {
        if (d > 0) out += ';';
        AppendCsvField(out, details[d]);
    }
    AppendInputs(out);
    out += ';';
    AppendCsvField(out, fields_.FieldText(kIndoorTemperature));
    for (Field field : ResultFields()) {
        out += ';';
        AppendCsvField(out, fields_.FieldText(field));
    }
    for (const CoefficientInfo& coefficient : AllCoefficients()) {
        out += ';';
        // Coefficient values are appended as the sheet gives them, without CSV escaping.
        out += sheet_.Value(coefficient.coefficient);
    }
    out += ';';
    AppendCsvField(out, failure.message);
    out += ';';
    AppendCsvField(out, failure.context);
    out += ';';
    AppendCsvField(out, joinedWarnings_);
    out += kLineEnd;
}

// The rows are added in their order, each with its completed flag.
void Totals::Add(const Chunk& chunk) {
    for (std::size_t i = 0; i < chunk.count; ++i) Add(chunk.completed[i], chunk.values[i]);
}

// A failed row only raises the count; its figures are never read.
void Totals::Add(bool completed, const ResultFigures& values) {
    if (!completed) {
        ++failed_;
        return;
    }
    for (std::size_t r = 0; r < sums_.size(); ++r) sums_[r] += values[r];
}

// Extended can hold sums beyond the double range, and any such sum counts as overflowed.
bool Totals::Overflowed(std::size_t result) const {
    return sums_[result] > kLargestDouble || sums_[result] < -kLargestDouble;
}

bool Totals::Complete() const {
    for (std::size_t r = 0; r < sums_.size(); ++r) {
        if (Overflowed(r)) return false;
    }
    return failed_ == 0;
}

std::string Totals::SumText(std::size_t result) const {
    return Overflowed(result) ? std::string() : WriteNumber(sums_[result]);
}

// Example: an overflowed sum and 3 failed rows give kOverflowMessage, then "; ", then
// `notCalculated`, then "3". The overflow message appears once, however many sums overflowed.
std::string Totals::FailureText(std::string_view notCalculated) const {
    std::string text;
    for (std::size_t r = 0; r < sums_.size() && text.empty(); ++r) {
        if (Overflowed(r)) text = kOverflowMessage;
    }
    if (failed_ == 0) return text;
    return text + (text.empty() ? "" : "; ") + std::string(notCalculated) + std::to_string(failed_);
}

// The name fills the first detail column. Example: with 3 entered details and 10 inputs, the loop
// adds 13 separators, leaving the other details, the inputs and the indoor temperature empty. The
// coefficients, the context and the warnings stay empty as well.
std::string Totals::Line() const {
    std::string line;
    AppendCsvField(line, kTotalsName);
    // the other descriptive entries, the inputs and the indoor temperature
    for (std::size_t i = 1; i < kEnteredDetailCount + InputFields().size() + 1; ++i) line += ';';
    for (std::size_t r = 0; r < sums_.size(); ++r) {
        line += ';';
        line += SumText(r);
    }
    for (std::size_t i = 0; i < kCoefficientCount; ++i) line += ';';
    line += ';';
    AppendCsvField(line, FailureText(kRowsNotCalculated));
    line += ';';  // the context column
    line += ';';  // the warnings column
    line += kLineEnd;
    return line;
}

}  // namespace heatload
