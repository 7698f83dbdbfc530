// The command line's outputs for varied buildings, byte for byte as the program wrote them
// before: the batch's result file and the JSON of one run of each building.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "storage/buildings_document.h"
#include "tests/golden/golden_files.h"

namespace heatload {
namespace {

const std::string kInput = golden::PathOf("varied-buildings.csv");

// One `--set KEY=TEXT` for each of the building's cells that is not empty.
std::vector<std::string> SettingsOf(const Building& building) {
    std::vector<std::string> args;
    const auto columns = DocumentColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string_view cell = building.Cell(c);
        if (cell.empty()) continue;
        args.push_back("--set");
        const Column& column = columns[c];
        const std::string key =
            column.detail ? std::string(InfoOf(*column.detail).key) : FieldKey(column.field);
        args.push_back(key + "=" + std::string(cell));
    }
    return args;
}

TEST(GoldenOutputs, BatchResultOfVariedBuildings) {
    for (const bool labels : {false, true}) {
        std::vector<std::string> args{"--batch", kInput, "--jobs", "2"};
        if (labels) args.push_back("--labels");
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), kExitRunFailed) << err.str();
        const std::string name = labels ? "varied-batch-labels.csv" : "varied-batch.csv";
        const std::optional<std::string> difference = golden::Difference(name, out.str());
        EXPECT_FALSE(difference) << *difference;
    }
}

TEST(GoldenOutputs, JsonOfOneRunOfEachBuilding) {
    std::ifstream in(kInput, std::ios::binary);
    const std::vector<Building> buildings = ReadBuildings(in);
    ASSERT_EQ(buildings.size(), 200u);
    std::string all;
    for (const Building& building : buildings) {
        std::ostringstream out, err;
        const int status = RunCli(SettingsOf(building), out, err);
        all += "status " + std::to_string(status) + "\n" + out.str() + err.str();
    }
    const std::optional<std::string> difference = golden::Difference("varied-runs.json", all);
    EXPECT_FALSE(difference) << *difference;
}

}  // namespace
}  // namespace heatload
