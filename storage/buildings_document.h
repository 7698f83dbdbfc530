#pragma once

// A document's buildings: read whole or not at all, and written.

#include <cstddef>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"
#include "storage/building_details.h"
#include "storage/building_rows.h"

namespace heatload {

// One building of a document: its descriptive entries and the texts of its input fields, as
// a file of buildings holds them; a choice field holds its entry's index, and an empty text
// keeps the field's default. The texts are kept in one string, NUL-separated (a cell never
// holds a NUL), so that a document of a hundred thousand buildings stays small.
class Building {
  public:
    Building();  // every cell empty
    // The cells of DocumentColumns(), in their order.
    explicit Building(std::span<const std::string_view> cells);

    std::string_view DetailText(Detail detail) const { return Cell(IndexOf(detail)); }
    void SetDetailText(Detail detail, std::string_view text) { SetCell(IndexOf(detail), text); }
    std::string_view InputText(Field field) const { return Cell(ColumnOf(field)); }
    void SetInputText(Field field, std::string_view text) { SetCell(ColumnOf(field), text); }

    // By the column of DocumentColumns().
    std::string_view Cell(std::size_t column) const;
    void SetCell(std::size_t column, std::string_view text);
    // Calls `each` with every cell in the order of DocumentColumns(), in one pass over the
    // texts rather than a search from the start for each column.
    template <typename Each>
    void ForEachCell(Each&& each) const;

    bool operator==(const Building&) const = default;

  private:
    static std::size_t ColumnOf(Field field);
    std::string cells_;
};

template <typename Each>
void Building::ForEachCell(Each&& each) const {
    std::string_view rest = cells_;
    for (;;) {
        const std::size_t end = rest.find('\0');
        each(rest.substr(0, end));
        if (end == std::string_view::npos) return;
        rest.remove_prefix(end + 1);
    }
}

// The columns a document is written with: the descriptive entries, then every input field in
// the order of the field table.
std::span<const Column> DocumentColumns();

// The buildings of a file's rows, one at a time, as a document reads them: the file's columns
// put among the document's, a column of a result left out. The columns and keys are the
// reader's, which must outlive it.
class BuildingCollector {
  public:
    BuildingCollector(std::span<const Column> fileColumns, std::span<const std::string> keys);
    // The row's building; a choice cell that is no entry's index throws DocumentProblem.
    void Add(const Row& row);
    std::vector<Building>& Buildings() { return buildings_; }

  private:
    std::span<const Column> fileColumns_;
    std::span<const std::string> keys_;
    std::vector<std::size_t> targets_;  // where each column of the file goes
    std::vector<Building> buildings_;
};

// Reads a file of buildings with the batch's reader, whole or not at all: a header the batch
// does not read, malformed quoting, text that is not UTF-8, a row of another length or a
// choice cell that is no entry's index throws DocumentProblem. Columns the file lacks stay
// empty (the defaults).
std::vector<Building> ReadBuildings(std::istream& in);

// A file of buildings with the document's own entries, read the same way.
struct DocumentFile {
    std::vector<Building> buildings;
    DocumentDetails details;
};
DocumentFile ReadDocument(std::istream& in);

// The file of the buildings: the byte-order mark, the header of keys, then one line per
// building, every line ending in CRLF. The document's own entries, when it has any, are the
// last columns, given in the first building's row, the other rows leaving them empty; a
// document without them is written as before they existed.
std::string BuildingsFile(std::span<const Building> buildings, const DocumentDetails& details = {});

// The building as a row of the document's columns, for the batch's row calculator; `row`
// keeps its buffers between calls.
void FillRow(const Building& building, Row& row);

}  // namespace heatload
