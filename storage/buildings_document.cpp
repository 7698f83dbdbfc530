// Documents: the buildings of one file, read and written in the batch's format.
#include "storage/buildings_document.h"

#include <array>
#include <limits>

#include "storage/csv_io.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// Cells are packed into one string split by this byte. SetCell strips it from any text, so it can
// only ever stand between cells.
constexpr char kSeparator = '\0';
constexpr std::string_view kLineEnd = "\r\n";

// The byte range of a column's text within the packed cells.
std::pair<std::size_t, std::size_t> Range(std::string_view cells, std::size_t column) {
    // Each step moves past one more separator, so column c begins just after the c-th NUL and ends
    // at the next one, or at npos for the last column. For "a\0bc\0", column 1 is [2, 4) = "bc"
    // and column 2 is [5, npos), which is empty.
    std::size_t begin = 0;
    for (std::size_t c = 0; c < column; ++c) begin = cells.find(kSeparator, begin) + 1;
    return {begin, cells.find(kSeparator, begin)};
}

// Marks a file column that has no place among the document's columns.
constexpr std::size_t kNotKept = std::numeric_limits<std::size_t>::max();

// Where each column of the file goes among the document's columns. A column of a field the
// run writes (the batch reads one, and the run overwrites it) is not kept: results are
// computed, not stored.
std::vector<std::size_t> DocumentColumnsOf(std::span<const Column> fileColumns) {
    std::vector<std::size_t> targets(fileColumns.size(), kNotKept);
    const std::span<const Column> columns = DocumentColumns();
    for (std::size_t f = 0; f < fileColumns.size(); ++f) {
        const Column& column = fileColumns[f];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The detail optionals must be equal. When the file column is a detail, that alone
            // decides the match; when both are fields, the field must match too. Result fields are
            // not among InputFields, so they find no column and stay kNotKept.
            if (columns[c].detail == column.detail &&
                (column.detail || columns[c].field == column.field)) {
                targets[f] = c;
                break;
            }
        }
    }
    return targets;
}

}  // namespace

// With n columns, n − 1 separators give n empty cells.
Building::Building() : cells_(DocumentColumns().size() - 1, kSeparator) {}

Building::Building(std::span<const std::string_view> cells) {
    // Cells past the end of `cells` stay empty, and any beyond DocumentColumns() are not read.
    for (std::size_t c = 0; c < DocumentColumns().size(); ++c) {
        if (c > 0) cells_ += kSeparator;
        if (c < cells.size()) cells_ += cells[c];
    }
}

std::string_view Building::Cell(std::size_t column) const {
    const auto [begin, end] = Range(cells_, column);
    return std::string_view(cells_).substr(begin, end - begin);
}

void Building::SetCell(std::size_t column, std::string_view text) {
    const auto [begin, end] = Range(cells_, column);
    // The last column has no closing separator, so its length runs to the end of the string.
    const std::size_t length = (end == std::string::npos ? cells_.size() : end) - begin;
    if (text.find(kSeparator) == std::string_view::npos) {
        cells_.replace(begin, length, text);
        return;
    }
    // A NUL would split the cell in two; no file can hold one either.
    std::string kept(text);
    std::erase(kept, kSeparator);
    cells_.replace(begin, length, kept);
}

std::size_t Building::ColumnOf(Field field) {
    // Built once on first use. The details fill the first kDetailCount columns, so input field i
    // sits at kDetailCount + i. This must match the order DocumentColumns() builds.
    static const std::array<std::size_t, kFieldCount> kColumns = [] {
        std::array<std::size_t, kFieldCount> columns{};
        const std::span<const Field> inputs = InputFields();
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            columns[static_cast<std::size_t>(inputs[i])] = kDetailCount + i;
        }
        return columns;
    }();
    return kColumns[static_cast<std::size_t>(field)];
}

std::span<const Column> DocumentColumns() {
    // Built once, in the same order as kDetails and then InputFields(), which is the order
    // ColumnOf and every Building's packed cells rely on.
    static const std::vector<Column> kColumns = [] {
        std::vector<Column> columns;
        for (const DetailInfo& detail : AllDetails()) columns.push_back({detail.detail});
        for (Field field : InputFields()) columns.push_back({std::nullopt, field});
        return columns;
    }();
    return kColumns;
}

BuildingCollector::BuildingCollector(std::span<const Column> fileColumns,
                                     std::span<const std::string> keys)
    : fileColumns_(fileColumns), keys_(keys), targets_(DocumentColumnsOf(fileColumns)) {}

// The building of a row; a choice cell must be empty or the index of an entry.
void BuildingCollector::Add(const Row& row) {
    // Columns the file lacks stay empty views, which leaves the field's default. The views point
    // into the row, but the Building copies them into its own string before the row is read over.
    std::vector<std::string_view> texts(DocumentColumns().size());
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Column& column = fileColumns_[c];
        const std::string& cell = row.cells[c];
        // The message gives the allowed range. For a field with 4 entries, it is "от 0 до 3", or
        // "от -1 до 3" when the choice is also editable.
        if (!column.detail && IsChoice(column.field) && !cell.empty() &&
            !EntryIndexFromText(column.field, cell)) {
            const FieldInfo& info = InfoOf(column.field);
            throw DocumentProblem{row.line, keys_[c],
                                  "«" + EchoedText(cell) + "» — не номер пункта списка (от " +
                                      (info.editableChoice ? "-1" : "0") + " до " +
                                      std::to_string(info.entries.size() - 1) + ")"};
        }
        if (targets_[c] != kNotKept) texts[targets_[c]] = cell;
    }
    buildings_.emplace_back(texts);
}

std::vector<Building> ReadBuildings(std::istream& in) {
    // The document's own entries are read but dropped.
    return std::move(ReadDocument(in).buildings);
}

DocumentFile ReadDocument(std::istream& in) {
    RowReader reader(in);
    BuildingCollector collector(reader.Columns(), reader.Keys());
    Row row;
    while (reader.Next(row)) collector.Add(row);
    return {std::move(collector.Buildings()), reader.Details()};
}

namespace {

// The columns of the climate's source are written only when a building has one, so that a
// document whose climate was typed is written as before they existed.
bool HasClimateSource(std::span<const Building> buildings) {
    for (const Building& building : buildings) {
        for (const DetailInfo& info : ClimateDetails()) {
            if (!building.DetailText(info.detail).empty()) return true;
        }
    }
    return false;
}

bool IsClimateColumn(const Column& column) {
    return column.detail && IndexOf(*column.detail) >= kEnteredDetailCount;
}

}  // namespace

std::string BuildingsFile(std::span<const Building> buildings, const DocumentDetails& details) {
    // The header is built first, starting with the byte-order mark.
    std::string out(kUtf8ByteOrderMark);
    const std::span<const Column> columns = DocumentColumns();
    const bool climate = HasClimateSource(buildings);
    const bool own = !details.Empty();
    bool firstKey = true;
    for (const Column& column : columns) {
        // Climate columns are dropped from the header here and from every row below, so each line
        // keeps the header's count of fields.
        if (!climate && IsClimateColumn(column)) continue;
        if (!firstKey) out += ';';
        firstKey = false;
        out += column.detail ? std::string(InfoOf(*column.detail).key) : FieldKey(column.field);
    }
    if (own) {
        // The document's own columns go after every building column.
        for (const DetailInfo& info : EnteredDetails()) out += ';' + DocumentDetailKey(info.detail);
    }
    out += kLineEnd;
    bool first = true;
    for (const Building& building : buildings) {
        std::size_t c = 0;
        building.ForEachCell([&](std::string_view cell) {
            // `c` counts every cell, skipped or not, so columns[c] stays in step. The ';' goes
            // only before a written cell past the first, so a skipped climate cell leaves no empty
            // field.
            const bool skipped = !climate && IsClimateColumn(columns[c]);
            if (!skipped && c > 0) out += ';';
            if (!skipped) AppendCsvField(out, cell);
            ++c;
        });
        if (own) {
            for (const DetailInfo& info : EnteredDetails()) {
                out += ';';
                // Each row gets the separators, but only the first building's row gets the texts.
                if (first) AppendCsvField(out, details.Text(info.detail));
            }
        }
        first = false;
        out += kLineEnd;
    }
    return out;
}

void FillRow(const Building& building, Row& row) {
    const std::size_t count = DocumentColumns().size();
    // Resizing and then assigning in place reuses the row's existing strings and their buffers
    // across calls.
    row.cells.resize(count);
    for (std::size_t c = 0; c < count; ++c) row.cells[c].assign(building.Cell(c));
}

}  // namespace heatload
