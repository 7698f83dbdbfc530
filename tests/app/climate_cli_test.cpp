// The climate of a locality on the command line and in the batch: the same figures as the
// four values typed, the usage errors, a row's own cells winning with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "storage/csv_io.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Cli;
using testing_cli::CliResult;

// The JSON's figures without the warnings, which name the source.
nlohmann::json Figures(const CliResult& result) {
    nlohmann::json json = result.Json();
    json.erase("warnings");
    return json;
}

// Typing the four values in the window also mirrors the heating duration into the ventilation's.
const std::vector<std::string> kTverTyped = {
    "--set", "main.Edit2=-29",   "--set", "main.Edit11=218", "--set", "settings.Edit4=218",
    "--set", "main.Edit12=-3,0", "--set", "main.Edit6=4,1"};

TEST(ClimateCli, LocalityGivesTheFiguresOfItsValuesTyped) {
    for (const std::string purpose : {"0", "1"}) {
        std::vector<std::string> typed = kTverTyped;
        typed.insert(typed.end(), {"--set", "main.ComboBox1=" + purpose});
        const CliResult byName = Cli({"--locality", "Тверь", "--set", "main.ComboBox1=" + purpose});
        ASSERT_EQ(byName.status, kExitCompleted) << byName.err;
        EXPECT_EQ(Figures(byName), Figures(Cli(typed))) << purpose;
    }
    const CliResult january = Cli({"--locality", "тверь", "--wind", "jan"});
    EXPECT_EQ(january.Json()["fields"]["main.Edit6"], "6,2");
    EXPECT_EQ(january.Json()["warnings"].dump().find("справочник"), std::string::npos);
}

TEST(ClimateCli, ATypedValueWinsAndIsWarnedOf) {
    const CliResult result = Cli({"--locality", "Тверь", "--set", "main.Edit2=-30"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    EXPECT_EQ(result.Json()["fields"]["main.Edit2"], "-30");
    const std::string warnings = result.Json()["warnings"].dump();
    EXPECT_NE(warnings.find("не совпадает со справочником для «Тверь» (Тверская область)"),
              std::string::npos)
        << warnings;
}

TEST(ClimateCli, ValuesTheRowLacksOrForbidsAreLeftAndSaid) {
    const CliResult ongudai = Cli({"--locality", "Онгудай"});
    EXPECT_EQ(ongudai.Json()["fields"]["main.Edit6"], "5");  // the default: its note forbids 9,1
    EXPECT_NE(ongudai.Json()["warnings"].dump().find("не подставлять"), std::string::npos);
    const CliResult kalakan = Cli({"--locality", "Калакан"});
    EXPECT_EQ(kalakan.Json()["fields"]["main.Edit6"], "1");  // 0,7 м/с raised to the minimum
}

class ClimateBatch : public testing_cli::FileTest {};

TEST_F(ClimateBatch, ColumnsFillTheirRowAndARowsOwnCellWins) {
    const std::string input =
        "name;climate_locality;climate_region;main.Edit2;main.ComboBox1\r\n"
        "А;Тверь;;;1\r\n"
        "Б;Троицкое;Хабаровский край;-40;1\r\n"
        "В;Нетакого;;;1\r\n"
        "Г;;;;1\r\n";
    const CliResult result = Cli({"--batch", File("in.csv", input)});
    EXPECT_EQ(result.status, kExitRunFailed) << result.err;
    std::istringstream in(result.out);
    CsvReader reader(in);
    std::vector<std::string> header, row;
    reader.Next(header);
    std::vector<std::map<std::string, std::string>> rows;
    while (reader.Next(row)) {
        std::map<std::string, std::string>& cells = rows.emplace_back();
        for (std::size_t i = 0; i < header.size(); ++i) cells[header[i]] = row[i];
    }
    ASSERT_EQ(rows.size(), 5u);
    // The result file keeps its columns: the filled fields stand for the source there.
    EXPECT_EQ(std::count(header.begin(), header.end(), "climate_locality"), 0);
    EXPECT_EQ(rows[0]["main.Edit2"], "-29");
    EXPECT_EQ(rows[0]["settings.Edit4"], "218");
    EXPECT_EQ(rows[0]["error"], "");
    std::vector<std::string> typed = kTverTyped;
    typed.insert(typed.end(), {"--set", "main.ComboBox1=1"});
    const nlohmann::json fields = Cli(typed).Json()["fields"];
    for (const char* result : {"main.Edit8", "main.Edit9", "main.Edit22", "main.Edit25"}) {
        EXPECT_EQ(rows[0][result], fields[result].get<std::string>()) << result;
    }
    EXPECT_EQ(rows[1]["main.Edit2"], "-40");
    EXPECT_NE(
        rows[1]["warnings"].find("не совпадает со справочником для «Троицкое» (Хабаровский край)"),
        std::string::npos)
        << rows[1]["warnings"];
    EXPECT_EQ(rows[1]["main.Edit11"], "217");
    EXPECT_NE(rows[2]["error"].find("ближайшие"), std::string::npos);
    EXPECT_EQ(rows[3]["main.Edit2"], "-32");  // no locality: the default
    EXPECT_EQ(rows[3]["warnings"].find("справочник"), std::string::npos);
}

}  // namespace
}  // namespace heatload
