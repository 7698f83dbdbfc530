// The built-in reference tables, their loading into the grids and the blocks of table C.
#include "engine/tables.h"

#include <algorithm>
#include <stdexcept>

namespace heatload {
namespace {

using namespace std::string_view_literals;

// clang-format off
constexpr std::string_view kMemo1[] = {
    // t_o, °C
    "0"sv, "-5"sv, "-10"sv, "-15"sv, "-20"sv, "-25"sv, "-30"sv, "-35"sv, "-40"sv, "-45"sv,
    "-50"sv, "-55"sv,
    // α
    "2,05"sv, "1,67"sv, "1,45"sv, "1,29"sv, "1,17"sv, "1,08"sv, "1,00"sv, "0,95"sv, "0,9"sv,
    "0,85"sv, "0,82"sv, "0,8"sv,
};

constexpr std::string_view kMemo2[] = {
    // V, m³
    "100"sv, "200"sv, "300"sv, "400"sv, "500"sv, "600"sv, "700"sv, "800"sv, "900"sv, "1000"sv,
    "1100"sv, "1200"sv, "1300"sv, "1400"sv, "1500"sv, "1700"sv, "2000"sv, "2500"sv, "3000"sv,
    "3500"sv, "4000"sv, "4500"sv, "5000"sv, "6000"sv, "7000"sv, "8000"sv, "9000"sv, "10000"sv,
    "11000"sv, "12000"sv, "13000"sv, "14000"sv, "15000"sv, "20000"sv, "25000"sv, "30000"sv,
    "35000"sv, "40000"sv, "45000"sv, "50000"sv,
    // q_o, built up to and including 1958
    "0,74"sv, "0,66"sv, "0,62"sv, "0,60"sv, "0,58"sv, "0,56"sv, "0,54"sv, "0,53"sv, "0,52"sv,
    "0,51"sv, "0,50"sv, "0,49"sv, "0,48"sv, "0,47"sv, "0,47"sv, "0,46"sv, "0,45"sv, "0,44"sv,
    "0,43"sv, "0,42"sv, "0,40"sv, "0,39"sv, "0,38"sv, "0,37"sv, "0,36"sv, "0,35"sv, "0,34"sv,
    "0,33"sv, "0,32"sv, "0,31"sv, "0,30"sv, "0,30"sv, "0,29"sv, "0,28"sv, "0,28"sv, "0,28"sv,
    "0,28"sv, "0,27"sv, "0,27"sv, "0,26"sv,
    // q_o, built after 1958
    "0,92"sv, "0,82"sv, "0,78"sv, "0,74"sv, "0,71"sv, "0,69"sv, "0,68"sv, "0,67"sv, "0,66"sv,
    "0,65"sv, "0,62"sv, "0,60"sv, "0,59"sv, "0,58"sv, "0,57"sv, "0,55"sv, "0,53"sv, "0,52"sv,
    "0,50"sv, "0,48"sv, "0,47"sv, "0,46"sv, "0,45"sv, "0,43"sv, "0,42"sv, "0,41"sv, "0,40"sv,
    "0,39"sv, "0,38"sv, "0,38"sv, "0,37"sv, "0,37"sv, "0,37"sv, "0,37"sv, "0,37"sv, "0,36"sv,
    "0,35"sv, "0,35"sv, "0,34"sv, "0,34"sv,
};

// Table C runs the 46 volume columns of all purposes on in one row, and the q_o and q_v rows
// follow in the same column order, so a purpose's block spans the same columns in all three rows.
constexpr std::string_view kMemo3[] = {
    // V, m³, one block of columns per public purpose
    "5000"sv, "10000"sv, "15000"sv, "15000"sv,  // administrative building, office
    "5000"sv, "10000"sv, "10000"sv,             // club
    "5000"sv, "10000"sv, "10000"sv,             // cinema
    "10000"sv, "15000"sv, "20000"sv, "30000"sv, "30000"sv,  // theatres
    "5000"sv, "10000"sv, "10000"sv,             // shop
    "5000"sv, "5000"sv,                         // kindergarten and nursery
    "5000"sv, "10000"sv, "10000"sv,             // school and higher education
    "5000"sv, "10000"sv, "15000"sv, "15000"sv,  // hospital
    "5000"sv, "10000"sv, "10000"sv,             // bath-house
    "5000"sv, "10000"sv, "10000"sv,             // laundry
    "5000"sv, "10000"sv, "10000"sv,             // catering
    "5000"sv, "10000"sv, "10000"sv,             // laboratory
    "2000"sv, "5000"sv, "5000"sv,               // fire station
    "2000"sv, "3000"sv, "5000"sv, "5000"sv,     // garage
    // q_o
    "0,43"sv, "0,38"sv, "0,35"sv, "0,32"sv,
    "0,37"sv, "0,33"sv, "0,30"sv,
    "0,36"sv, "0,32"sv, "0,30"sv,
    "0,29"sv, "0,27"sv, "0,22"sv, "0,20"sv, "0,18"sv,
    "0,38"sv, "0,33"sv, "0,31"sv,
    "0,38"sv, "0,34"sv,
    "0,39"sv, "0,35"sv, "0,33"sv,
    "0,40"sv, "0,36"sv, "0,32"sv, "0,30"sv,
    "0,28"sv, "0,25"sv, "0,23"sv,
    "0,38"sv, "0,33"sv, "0,31"sv,
    "0,35"sv, "0,33"sv, "0,30"sv,
    "0,37"sv, "0,35"sv, "0,33"sv,
    "0,48"sv, "0,46"sv, "0,45"sv,
    "0,70"sv, "0,60"sv, "0,55"sv, "0,50"sv,
    // q_v
    "0,09"sv, "0,08"sv, "0,07"sv, "0,18"sv,
    "0,25"sv, "0,23"sv, "0,20"sv,
    "0,43"sv, "0,39"sv, "0,38"sv,
    "0,41"sv, "0,40"sv, "0,38"sv, "0,36"sv, "0,31"sv,
    "0,08"sv, "0,08"sv, "0,27"sv,
    "0,11"sv, "0,10"sv,
    "0,09"sv, "0,08"sv, "0,07"sv,
    "0,29"sv, "0,28"sv, "0,26"sv, "0,25"sv,
    "1,00"sv, "0,95"sv, "0,90"sv,
    "0,80"sv, "0,78"sv, "0,75"sv,
    "0,70"sv, "0,65"sv, "0,60"sv,
    "1,00"sv, "0,95"sv, "0,90"sv,
    "0,14"sv, "0,09"sv, "0,09"sv,
    "0,70"sv, "0,70"sv, "0,70"sv, "0,65"sv,
};

// The three counts are checked at compile time, because a line added to or dropped from a list
// would otherwise shift every later value into a neighbouring column or row of its grid.
static_assert(std::size(kMemo1) == kTableA.Lines());
static_assert(std::size(kMemo2) == kTableB.Lines());
static_assert(std::size(kMemo3) == kTableC.Lines());

// There is one entry per purpose in the order of table C's blocks, so purpose 1 is entry 0. In
// every block `over` is the block's final column and repeats the volume of `last`: the
// administrative block, columns 0 to 3, has 15000 in both 2 and 3.
constexpr PurposeColumns kPurposeColumns[] = {
    {0, 2, 3},    {4, 5, 6},    {7, 8, 9},    {10, 13, 14}, {15, 16, 17},
    {18, 18, 19}, {20, 21, 22}, {23, 25, 26}, {27, 28, 29}, {30, 31, 32},
    {33, 34, 35}, {36, 37, 38}, {39, 40, 41}, {42, 44, 45},
};
// clang-format on

// Copies the lines into rows 1, 2, 3 … of the grid, a row's columns at a time; lines beyond
// the table's shape go on into its last row.
void LoadRows(std::span<const std::string_view> lines, TableShape shape, TextGrid& grid) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const int row = std::min(i / shape.columns, shape.rows - 1);
        // The +1 leaves grid row 0 unassigned, so each loaded column holds rows + 1 cells with an
        // empty first one.
        grid.Assign(i - row * shape.columns, row + 1, lines[i]);
    }
}

}  // namespace

// The grid grows on demand: the column list and the target column each extend just far enough to
// hold the cell, and the cells this creates read as empty until assigned.
void TextGrid::Assign(int column, int row, std::string_view text) {
    // Negative indexes are refused with std::out_of_range before the casts below, where they would
    // become huge sizes.
    if (column < 0 || row < 0) throw std::out_of_range("negative grid cell");
    if (columns_.size() <= static_cast<std::size_t>(column)) columns_.resize(column + 1);
    auto& cells = columns_[column];
    if (cells.size() <= static_cast<std::size_t>(row)) cells.resize(row + 1);
    // The text is copied into the grid's own string, so the caller's view need not outlive the
    // call.
    cells[row] = text;
}

// Any cell outside what was assigned, including one at a negative index, reads as the empty view.
std::string_view TextGrid::Cell(int column, int row) const {
    if (column < 0 || row < 0 || static_cast<std::size_t>(column) >= columns_.size()) return {};
    const auto& cells = columns_[column];
    if (static_cast<std::size_t>(row) >= cells.size()) return {};
    // The view refers to the stored string. An Assign to the same column may grow it and move its
    // cells, so the view should not be kept across one.
    return cells[row];
}

// Each span covers a whole static array and stays valid for the life of the program.
std::span<const std::string_view> Memo1Lines() { return kMemo1; }
std::span<const std::string_view> Memo2Lines() { return kMemo2; }
std::span<const std::string_view> Memo3Lines() { return kMemo3; }

// Isdanie0 to Isdanie2 differ only in the shape they apply. None clears the grid first, so cells
// outside the loaded area keep what they held.
void Isdanie0(std::span<const std::string_view> memo1, TextGrid& grid) {
    LoadRows(memo1, kTableA, grid);
}

void Isdanie1(std::span<const std::string_view> memo2, TextGrid& grid) {
    LoadRows(memo2, kTableB, grid);
}

void Isdanie2(std::span<const std::string_view> memo3, TextGrid& grid) {
    LoadRows(memo3, kTableC, grid);
}

// The grids start default-constructed, so nothing from an earlier load can remain in them.
ReferenceGrids LoadReferenceGrids() {
    ReferenceGrids grids;
    Isdanie0(Memo1Lines(), grids.StringGrid1);
    Isdanie1(Memo2Lines(), grids.StringGrid2);
    Isdanie2(Memo3Lines(), grids.StringGrid3);
    return grids;
}

// Purposes count from 1 in the table's block order, and 0 or 15 throws. Purpose 4, the theatres,
// gives columns 10 to 13 as tabulated and 14 for larger volumes.
PurposeColumns PublicPurposeColumns(int purpose) {
    if (purpose < 1 || purpose > 14) throw std::out_of_range("no table C block for the purpose");
    return kPurposeColumns[purpose - 1];
}

}  // namespace heatload
