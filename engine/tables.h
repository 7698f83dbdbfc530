#pragma once

// The three reference tables, their shapes and their loading into grids of text cells.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace heatload {

// A grid of text cells addressed by (column, row), both from 0. A cell never assigned,
// inside or beyond the filled area, reads as the empty text.
class TextGrid {
  public:
    void Assign(int column, int row, std::string_view text);
    std::string_view Cell(int column, int row) const;

  private:
    std::vector<std::vector<std::string>> columns_;
};

// The shape of a reference table: its columns and its rows of data. Row 0 of a grid is never
// used, so the data stands in rows 1 to `rows`; the line list holds the rows one after the other.
struct TableShape {
    int columns;
    int rows;
    constexpr int LastColumn() const { return columns - 1; }
    constexpr std::size_t Lines() const { return static_cast<std::size_t>(columns * rows); }
};
inline constexpr TableShape kTableA{12, 2};  // t_o; α
inline constexpr TableShape kTableB{40, 3};  // V; q_o built up to 1958; q_o built after 1958
inline constexpr TableShape kTableC{46, 3};  // V; q_o; q_v, in one block of columns per purpose

// The built-in reference tables as line lists, with the comma as decimal separator:
// table A (α by outdoor temperature), B (residential q_o), C (public q_o and q_v).
std::span<const std::string_view> Memo1Lines();
std::span<const std::string_view> Memo2Lines();
std::span<const std::string_view> Memo3Lines();

// The reference grids the coefficient lookups read, each owner filling its own from the
// built-in tables (the main window, the buildings table, the batch, the summary, the command
// line). The lookups read the cells' texts at every run, so a cell edited between two runs
// counts at the next one.
struct ReferenceGrids {
    TextGrid StringGrid1;  // table A: row 1 temperatures, row 2 α
    TextGrid StringGrid2;  // table B: row 1 volumes, rows 2 and 3 q_o up to / after 1958
    TextGrid StringGrid3;  // table C: row 1 volumes, row 2 q_o, row 3 q_v
};

void Isdanie0(std::span<const std::string_view> memo1, TextGrid& grid);
void Isdanie1(std::span<const std::string_view> memo2, TextGrid& grid);
void Isdanie2(std::span<const std::string_view> memo3, TextGrid& grid);

// Isdanie0, Isdanie1 and Isdanie2 in that order over the built-in line lists.
ReferenceGrids LoadReferenceGrids();

// A block of table C columns for one public building purpose.
struct PurposeColumns {
    int first;  // first tabulated column
    int last;   // last tabulated column
    int over;   // the column for volumes from the last tabulated one upwards
};

// The block of purpose index 1 to 14.
PurposeColumns PublicPurposeColumns(int purpose);

}  // namespace heatload
