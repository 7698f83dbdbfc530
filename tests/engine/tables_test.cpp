// Tests of the reference tables as loaded into their grids.
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heatload {
namespace {

// One cell's expected text: the grid by number, the column and row as Cell takes them, and the
// text, with decimal commas compared as loaded text rather than parsed; name becomes the test's
// suffix through the lambda below.
struct CellCase {
    const char* name;
    int grid;
    int column;
    int row;
    const char* text;
};

class LoadedGrid : public testing::TestWithParam<CellCase> {
  protected:
    // Grid numbers 1 and 2 select StringGrid1 and StringGrid2, and any other number falls through
    // to StringGrid3.
    static const TextGrid& Grid(const ReferenceGrids& grids, int number) {
        return number == 1   ? grids.StringGrid1
               : number == 2 ? grids.StringGrid2
                             : grids.StringGrid3;
    }
};

TEST_P(LoadedGrid, CellText) {
    // Every case loads the grids anew, so no case depends on another's state.
    const ReferenceGrids grids = LoadReferenceGrids();
    const CellCase& c = GetParam();
    EXPECT_EQ(Grid(grids, c.grid).Cell(c.column, c.row), c.text);
}

// Besides first and last cells, the cases read a column past the end, row zero and a missing row
// four, all of which must come back as empty text.
INSTANTIATE_TEST_SUITE_P(
    Cells, LoadedGrid,
    testing::Values(
        CellCase{"A_LastTemperature", 1, 11, 1, "-55"}, CellCase{"A_LastAlpha", 1, 11, 2, "0,8"},
        CellCase{"A_FirstAlpha", 1, 0, 2, "2,05"}, CellCase{"A_BeyondLastColumn", 1, 12, 1, ""},
        CellCase{"A_RowZeroUnused", 1, 0, 0, ""}, CellCase{"B_LastAfter1958", 2, 39, 3, "0,34"},
        CellCase{"B_FirstUpTo1958", 2, 0, 2, "0,74"}, CellCase{"B_LastVolume", 2, 39, 1, "50000"},
        CellCase{"B_NoRowFour", 2, 0, 4, ""}, CellCase{"C_LastVolume", 3, 45, 1, "5000"},
        CellCase{"C_LastQv", 3, 45, 3, "0,65"}, CellCase{"C_FirstQo", 3, 0, 2, "0,43"},
        CellCase{"C_TheatreOverQv", 3, 14, 3, "0,31"},
        CellCase{"C_BeyondLastColumn", 3, 46, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Line i from 12 on goes to cell (i − 12, 2): two lines beyond the 24 of table A continue
// row 2 into columns 12 and 13, and a short list leaves the rest of the grid empty.
TEST(Isdanie, CopiesExtraLinesIntoTheLastRow) {
    std::vector<std::string> texts;
    // Twenty-six lines, line0 to line25: the 24 that fill rows 1 and 2 up to column 11, and two
    // more.
    for (int i = 0; i < 26; ++i) texts.push_back("line" + std::to_string(i));
    const std::vector<std::string_view> lines(texts.begin(), texts.end());
    TextGrid grid;
    Isdanie0(lines, grid);
    EXPECT_EQ(grid.Cell(11, 1), "line11");
    EXPECT_EQ(grid.Cell(0, 2), "line12");
    EXPECT_EQ(grid.Cell(11, 2), "line23");
    EXPECT_EQ(grid.Cell(12, 2), "line24");
    EXPECT_EQ(grid.Cell(13, 2), "line25");
    // Row 1 ends at column 11 even though row 2 runs on to column 13.
    EXPECT_EQ(grid.Cell(12, 1), "");
    EXPECT_EQ(grid.Cell(0, 3), "");

    TextGrid shortGrid;
    // Three lines fill only columns 0 to 2 of row 1 and leave row 2 empty.
    Isdanie0(std::span(lines).first(3), shortGrid);
    EXPECT_EQ(shortGrid.Cell(2, 1), "line2");
    EXPECT_EQ(shortGrid.Cell(0, 2), "");
}

}  // namespace
}  // namespace heatload
