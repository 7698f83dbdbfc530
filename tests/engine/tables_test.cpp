#include "engine/tables.h"

#include <gtest/gtest.h>

namespace heatload {
namespace {

struct CellCase {
    const char* name;
    int grid;
    int column;
    int row;
    const char* text;
};

class LoadedGrid : public testing::TestWithParam<CellCase> {
protected:
    static const TextGrid& Grid(const ReferenceGrids& grids, int number) {
        return number == 1 ? grids.StringGrid1 : number == 2 ? grids.StringGrid2 : grids.StringGrid3;
    }
};

TEST_P(LoadedGrid, CellText) {
    const ReferenceGrids grids = LoadReferenceGrids();
    const CellCase& c = GetParam();
    EXPECT_EQ(Grid(grids, c.grid).Cell(c.column, c.row), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LoadedGrid,
    testing::Values(CellCase{"A_LastTemperature", 1, 11, 1, "-55"},
                    CellCase{"A_LastAlpha", 1, 11, 2, "0,8"},
                    CellCase{"A_FirstAlpha", 1, 0, 2, "2,05"},
                    CellCase{"A_BeyondLastColumn", 1, 12, 1, ""},
                    CellCase{"A_RowZeroUnused", 1, 0, 0, ""},
                    CellCase{"B_LastAfter1958", 2, 39, 3, "0,34"},
                    CellCase{"B_FirstUpTo1958", 2, 0, 2, "0,74"},
                    CellCase{"B_LastVolume", 2, 39, 1, "50000"},
                    CellCase{"B_NoRowFour", 2, 0, 4, ""},
                    CellCase{"C_LastVolume", 3, 45, 1, "5000"},
                    CellCase{"C_LastQv", 3, 45, 3, "0,65"},
                    CellCase{"C_FirstQo", 3, 0, 2, "0,43"},
                    CellCase{"C_TheatreOverQv", 3, 14, 3, "0,31"},
                    CellCase{"C_BeyondLastColumn", 3, 46, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Isdanie, CopiesExtraLinesIntoTheLastRow) {
    const std::string_view lines[] = {"a", "b", "c"};
    TextGrid grid;
    Isdanie0(std::span<const std::string_view>(lines, 3), grid);
    EXPECT_EQ(grid.Cell(0, 1), "a");
    EXPECT_EQ(grid.Cell(2, 1), "c");
    EXPECT_EQ(grid.Cell(0, 2), "");
}

}  // namespace
}  // namespace heatload
