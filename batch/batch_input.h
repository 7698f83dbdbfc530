#pragma once

// The batch file's header as columns and its rows, checked.

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "batch/building_details.h"
#include "batch/csv_io.h"
#include "engine/fields.h"

namespace heatload {

// A header that cannot be read as the batch's columns: none at all, an unknown or a repeated
// key (the key and its column, from 0, in the last two cases).
struct HeaderProblem {
    enum Kind { Missing, Unknown, Repeated };
    Kind kind;
    std::string key;
    std::size_t column = 0;
    std::string Message() const;
};

// What an input column holds: a descriptive entry of the building or a field.
struct Column {
    std::optional<Detail> detail;
    Field field = Field::MainEdit2;  // when it is not a descriptive entry
};

// One building of the input file: its cells, one per column, and the line it begins on.
struct Row {
    std::vector<std::string> cells;
    std::size_t line = 0;
};

// The rows of the input file after its header. A row must have as many cells as the header
// has columns, since a stray line break would otherwise split one building into two; a row
// whose every cell is empty or blank, as spreadsheets export trailing rows, is skipped like
// an empty line. Throws HeaderProblem and CsvError.
class RowReader {
public:
    explicit RowReader(std::istream& in);

    std::span<const Column> Columns() const { return columns_; }
    // The header's keys as written.
    std::span<const std::string> Keys() const { return keys_; }
    // The next building; false at the end of the file.
    bool Next(Row& row);

private:
    void Check(const Row& row) const;

    CsvReader reader_;
    std::vector<Column> columns_;
    std::vector<std::string> keys_;  // the header as written, for the messages
};

}  // namespace heatload
