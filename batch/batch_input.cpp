// The input file of a batch: its header as columns, then its rows checked one by one.
#include "batch/batch_input.h"

#include <algorithm>
#include <string_view>

namespace heatload {
namespace {

std::vector<Column> ColumnsOf(const std::vector<std::string>& header) {
    std::vector<Column> columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& key = header[i];
        if (std::find(header.begin(), header.begin() + i, key) != header.begin() + i) {
            throw HeaderProblem{HeaderProblem::Repeated, key, i};
        }
        if (const std::optional<Detail> detail = DetailFromKey(key)) {
            columns.push_back({detail});
        } else if (const std::optional<Field> field = FieldFromKey(key)) {
            columns.push_back({std::nullopt, *field});
        } else {
            throw HeaderProblem{HeaderProblem::Unknown, key, i};
        }
    }
    return columns;
}

bool IsBlank(std::string_view cell) {
    return cell.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsBlankRow(const Row& row) { return std::all_of(row.cells.begin(), row.cells.end(), IsBlank); }

}  // namespace

std::string HeaderProblem::Message() const {
    switch (kind) {
        case Missing: return "the file has no header row";
        case Unknown: return "unknown column '" + key + "' (see --help for the keys)";
        case Repeated: return "column '" + key + "' appears twice";
    }
    return {};
}

RowReader::RowReader(std::istream& in) : reader_(in) {
    if (!reader_.Next(keys_)) throw HeaderProblem{HeaderProblem::Missing, {}};
    columns_ = ColumnsOf(keys_);
}

bool RowReader::Next(Row& row) {
    while (reader_.Next(row.cells)) {
        row.line = reader_.RecordLine();
        if (IsBlankRow(row)) continue;
        Check(row);
        return true;
    }
    return false;
}

void RowReader::Check(const Row& row) const {
    if (row.cells.size() != columns_.size()) {
        throw CsvError(row.line, std::to_string(row.cells.size()) + " fields, the header has " +
                                     std::to_string(columns_.size()));
    }
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        if (row.cells[c].find('\0') != std::string::npos) {
            throw CsvError(row.line, "the cell of column '" + keys_[c] + "' contains a NUL byte",
                           CsvProblem::Nul, c);
        }
    }
}

}  // namespace heatload
