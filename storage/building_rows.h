#pragma once

// The batch file's header as columns and its rows, checked.

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields.h"
#include "storage/building_details.h"
#include "storage/csv_io.h"

namespace heatload {

// A file of buildings that cannot be read: the line (0 when the whole file) and the column's
// key (empty when no single column) it is on, and what is wrong, in Russian.
struct DocumentProblem {
    std::size_t line = 0;
    std::string column;
    std::string problem;
};

// The problem as a message says it: "строка 3, столбец «name»: …", the key echoed short.
std::string DescribeProblem(const DocumentProblem& problem);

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
// an empty line. Throws DocumentProblem: a header with no row, an unknown or a repeated key,
// and whatever makes the file malformed.
//
// The columns of the document's own entries ("document_name" …) are no building's: their
// cells are taken out of the rows, the first text given in each column being the document's,
// and a row that gives nothing else is no building.
class RowReader {
  public:
    explicit RowReader(std::istream& in);

    // The buildings' columns, without the document's.
    std::span<const Column> Columns() const { return columns_; }
    // Their keys as written.
    std::span<const std::string> Keys() const { return keys_; }
    // The next building; false at the end of the file.
    bool Next(Row& row);
    // The document's entries of the rows read so far.
    const DocumentDetails& Details() const { return details_; }

  private:
    void Check(const Row& row) const;
    void TakeDocumentCells(Row& row);
    DocumentProblem ProblemOf(const CsvError& error) const;

    CsvReader reader_;
    std::vector<std::string> header_;  // every key as written, for the messages
    std::vector<Column> columns_;
    std::vector<std::string> keys_;
    // Where the document's columns stand in the header, in its order, and what each holds.
    std::vector<std::pair<std::size_t, Detail>> documentColumns_;
    DocumentDetails details_;
};

}  // namespace heatload
