#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "app/csv_io.h"

namespace heatload {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// A folder of its own for each test's files.
class Batch : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) /
                  ("batch_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The output table: header keys and rows, as column -> value maps.
    static std::vector<std::map<std::string, std::string>> Table(const std::string& csv) {
        std::istringstream in(csv);
        CsvReader reader(in);
        std::vector<std::string> header, row;
        reader.Next(header);
        std::vector<std::map<std::string, std::string>> rows;
        while (reader.Next(row)) {
            std::map<std::string, std::string> cells;
            for (std::size_t i = 0; i < header.size(); ++i) cells[header[i]] = i < row.size() ? row[i] : "";
            rows.push_back(cells);
        }
        return rows;
    }

    fs::path folder_;
};

const std::string kBuildings =
    "name;main.Edit3;main.ComboBox1;settings.Edit10;main.Edit2\r\n"
    "\"ул. Ленина, 1\";2000;0;;\r\n"
    "\"Школа \"\"№5\"\"; корпус 2\";12000;1;35,5;-35\r\n"
    "Баня;7000;9;;-28,5\r\n"
    "Склад;2000;-1;;\r\n";

TEST_F(Batch, RowsEqualSingleRuns) {
    const Result result = Cli({"--batch", File("in.csv", kBuildings)});
    ASSERT_EQ(result.status, kExitRunFailed) << result.err;
    EXPECT_TRUE(result.out.starts_with(kUtf8ByteOrderMark));
    const auto rows = Table(result.out);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::vector<std::string>> sets = {
        {"main.Edit3=2000", "main.ComboBox1=0"},
        {"main.Edit3=12000", "main.ComboBox1=1", "settings.Edit10=35,5", "main.Edit2=-35"},
        {"main.Edit3=7000", "main.ComboBox1=9", "main.Edit2=-28,5"},
        {"main.Edit3=2000", "main.ComboBox1=-1"}};
    for (std::size_t r = 0; r < sets.size(); ++r) {
        std::vector<std::string> args;
        for (const std::string& set : sets[r]) args.insert(args.end(), {"--set", set});
        const nlohmann::json single = nlohmann::json::parse(Cli(args).out);
        for (const auto& [key, value] : single["fields"].items()) {
            EXPECT_EQ(rows[r].at(key), value.get<std::string>()) << "row " << r << " " << key;
        }
        EXPECT_EQ(rows[r].at("error"), single["error"].is_null() ? "" : single["error"].get<std::string>());
    }
    EXPECT_EQ(rows[0].at("name"), "ул. Ленина, 1");
    EXPECT_EQ(rows[1].at("name"), "Школа \"№5\"; корпус 2");
    EXPECT_EQ(rows[0].at("alpha"), "0,98");
    EXPECT_EQ(rows[1].at("q_v"), "0,076");
    EXPECT_EQ(rows[0].at("beta"), "0,8");
    EXPECT_EQ(rows[3].at("error"), "Назначение здания не выбрано из списка.");
    EXPECT_EQ(rows[3].at("alpha"), "0,98");  // logged before the run stopped
    EXPECT_EQ(rows[3].at("K_ir"), "");
}

TEST_F(Batch, TotalsAddTheCompletedRows) {
    const std::string in = File("in.csv",
                                "main.Edit3;main.ComboBox1\n2000;0\n2000;0\n12000;1\n2000;-1\n");
    const auto rows = Table(Cli({"--batch", in}).out);
    ASSERT_EQ(rows.size(), 5u);
    const auto& totals = rows.back();
    EXPECT_EQ(totals.at("name"), "Итого");
    // Two default houses and the office: the residential ventilation text counts as 0.
    EXPECT_EQ(totals.at("main.Edit8"), "0,412347638947617");    // 2 × 0,0650844519638958 + 0,282178735019825
    EXPECT_EQ(totals.at("main.Edit9"), "0,0540923413333333");
    EXPECT_EQ(totals.at("main.Edit25"), "76,257686408011");  // 2 × 14,6321713488413 + 46,9933437103284
    EXPECT_EQ(totals.at("main.Edit1"), "");
    EXPECT_EQ(totals.at("alpha"), "");
    EXPECT_EQ(totals.at("error"), "Не рассчитано строк: 1");
}

TEST_F(Batch, AllCompletedExitsZeroWithoutFailureNote) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n3000\n")});
    EXPECT_EQ(result.status, kExitCompleted);
    EXPECT_EQ(Table(result.out).back().at("error"), "");
}

TEST_F(Batch, ChoiceCellThatIsNoEntryFailsTheRow) {
    const Result result = Cli({"--batch", File("in.csv", "main.ComboBox1\n15\nБаня\n3\n")});
    EXPECT_EQ(result.status, kExitRunFailed);
    const auto rows = Table(result.out);
    EXPECT_NE(rows[0].at("error").find("main.ComboBox1"), std::string::npos);
    EXPECT_NE(rows[1].at("error").find("'Баня'"), std::string::npos);
    EXPECT_EQ(rows[2].at("error"), "");
    EXPECT_EQ(rows.back().at("error"), "Не рассчитано строк: 2");
}

TEST_F(Batch, ManyJobsKeepTheInputOrder) {
    std::string text = "name;main.Edit3;main.ComboBox1;main.Edit2;main.Edit7\n";
    for (int i = 0; i < 3000; ++i) {
        std::ostringstream row;
        row << 'b' << i << ';' << 150 + i * 13 % 40000 << ';' << i % 15 << ";-" << 20 + i % 30
            << ';' << (i % 7 == 0 ? 0 : i % 500) << '\n';
        text += row.str();
    }
    const std::string in = File("in.csv", text);
    const Result one = Cli({"--batch", in, "--jobs", "1"});
    const Result four = Cli({"--batch", in, "--jobs", "4"});
    EXPECT_EQ(one.status, four.status);
    EXPECT_EQ(one.out, four.out);
    const auto rows = Table(four.out);
    ASSERT_EQ(rows.size(), 3001u);
    for (int i = 0; i < 3000; i += 499) EXPECT_EQ(rows[i].at("name"), std::string("b").append(std::to_string(i)));
}

TEST_F(Batch, OutputFileIsReplacedWhole) {
    const std::string out = Path("out.csv");
    std::ofstream(out) << "old contents";
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--output", out}).status,
              kExitCompleted);
    EXPECT_TRUE(Read(out).starts_with(kUtf8ByteOrderMark));
    EXPECT_EQ(Table(Read(out)).size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

struct Malformed {
    const char* name;
    std::string text;
    const char* mentions;
};

class BatchMalformed : public Batch, public testing::WithParamInterface<Malformed> {};

TEST_P(BatchMalformed, StopsWithStatusTwoAndLeavesNoOutput) {
    const std::string out = Path("out.csv");
    std::ofstream(out) << "kept";
    const Result result = Cli({"--batch", File("in.csv", GetParam().text), "--output", out});
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(Read(out), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BatchMalformed,
    testing::Values(Malformed{"UnknownColumn", "main.Edit3;main.Edit33\n1;2\n", "main.Edit33"},
                    Malformed{"MisspeltName", "Name;main.Edit3\nx;1\n", "'Name'"},
                    Malformed{"DuplicateColumn", "main.Edit3;main.Edit3\n1;2\n", "twice"},
                    Malformed{"UnbalancedQuote", "main.Edit3\n2000\n\"3000\n", "line 3"},
                    Malformed{"TooManyFields", "main.Edit3\n2000\n1;2\n", "line 3"},
                    Malformed{"InvalidUtf8", "name;main.Edit3\n\xff;1\n", "line 2"},
                    Malformed{"EmptyFile", "", "header"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Batch, UnwritableOutputIsReported) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--output",
                               Path("no-such-folder/out.csv")});
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_NE(result.err.find("no-such-folder/out.csv"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

TEST_F(Batch, RussianHeaderOnRequest) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--labels"});
    std::istringstream in(result.out);
    CsvReader reader(in);
    std::vector<std::string> header;
    reader.Next(header);
    EXPECT_EQ(header[5], "Объем здания по наружному обмеру, м3");
    EXPECT_EQ(header.back(), "Ошибка");
}

TEST_F(Batch, UsageErrors) {
    EXPECT_EQ(Cli({"--batch", Path("missing.csv")}).status, kExitUsage);
    EXPECT_EQ(Cli({"--output", Path("x.csv")}).status, kExitUsage);
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n1\n"), "--jobs", "0"}).status, kExitUsage);
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n1\n"), "--set", "main.Edit2=1"}).status,
              kExitUsage);
}

}  // namespace
}  // namespace heatload
