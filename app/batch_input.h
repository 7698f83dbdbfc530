#pragma once

#include <cstddef>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "app/csv_io.h"
#include "engine/fields.h"

namespace heatload {

// A header that cannot be read as the batch's columns: an unknown or repeated key.
struct HeaderProblem {
    std::string message;
};

// What an input column holds: the building's name or a field.
struct Column {
    bool isName;
    Field field;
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
    // The next building; false at the end of the file.
    bool Next(Row& row);

private:
    void Check(const Row& row) const;

    CsvReader reader_;
    std::vector<Column> columns_;
    std::vector<std::string> keys_;  // the header as written, for the messages
};

}  // namespace heatload
