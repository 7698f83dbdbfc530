// The batch mode through the front end: rows against single runs, totals, order, the input
// files it refuses or skips.
#include "batch/batch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "app/exit_status.h"
#include "batch/result_rows.h"
#include "storage/csv_io.h"
#include "tests/app/cli_runner.h"
#include "tests/common/worked_runs.h"

namespace heatload {
namespace {

using testing_cli::Cli;
using Result = testing_cli::CliResult;
using namespace std::string_literals;

class Batch : public testing_cli::FileTest {
  protected:
    // The output table: header keys and rows, as column -> value maps.
    static std::vector<std::map<std::string, std::string>> Table(const std::string& csv) {
        // The first record is taken as the header; each later record becomes a map from header key
        // to cell, a missing cell read as empty, so a short row still gives every key. The totals
        // row is read like any other and comes last.
        std::istringstream in(csv);
        CsvReader reader(in);
        std::vector<std::string> header, row;
        reader.Next(header);
        std::vector<std::map<std::string, std::string>> rows;
        while (reader.Next(row)) {
            std::map<std::string, std::string> cells;
            for (std::size_t i = 0; i < header.size(); ++i)
                cells[header[i]] = i < row.size() ? row[i] : "";
            rows.push_back(cells);
        }
        return rows;
    }
};

// Four buildings: the first name is quoted for its comma, the second for its semicolon and doubled
// quotes. Numbers use decimal commas, empty cells are left unset, and the last building chooses -1
// from the list, so its run stops.
const std::string kBuildings =
    "name;main.Edit3;main.ComboBox1;settings.Edit10;main.Edit2;author\r\n"
    "\"ул. Ленина, 1\";2000;0;;;\r\n"
    "\"Школа \"\"№5\"\"; корпус 2\";12000;1;35,5;-35;Иванов И. И.\r\n"
    "Баня;7000;9;;-28,5;\r\n"
    "Склад;2000;-1;;;\r\n";

TEST_F(Batch, RowsEqualSingleRuns) {
    const Result result = Cli({"--batch", File("in.csv", kBuildings)});
    // One stopped row among four makes the whole batch end as a failed run.
    ASSERT_EQ(result.status, kExitRunFailed) << result.err;
    EXPECT_TRUE(result.out.starts_with(kUtf8ByteOrderMark));
    const auto rows = Table(result.out);
    ASSERT_EQ(rows.size(), 5u);
    // Each row's non-empty cells become --set arguments, so a single run computes the same
    // building; rows 0 and 3 give only two because their other cells are empty.
    const std::vector<std::vector<std::string>> sets = {
        {"main.Edit3=2000", "main.ComboBox1=0"},
        {"main.Edit3=12000", "main.ComboBox1=1", "settings.Edit10=35,5", "main.Edit2=-35"},
        {"main.Edit3=7000", "main.ComboBox1=9", "main.Edit2=-28,5"},
        {"main.Edit3=2000", "main.ComboBox1=-1"}};
    for (std::size_t r = 0; r < sets.size(); ++r) {
        std::vector<std::string> args;
        for (const std::string& set : sets[r]) args.insert(args.end(), {"--set", set});
        // The single run prints JSON with its fields, error and context (null when there is none)
        // and warnings; the batch writes the warnings joined by "; ".
        const nlohmann::json single = nlohmann::json::parse(Cli(args).out);
        for (const auto& [key, value] : single["fields"].items()) {
            EXPECT_EQ(rows[r].at(key), value.get<std::string>()) << "row " << r << " " << key;
        }
        EXPECT_EQ(rows[r].at("error"),
                  single["error"].is_null() ? "" : single["error"].get<std::string>());
        EXPECT_EQ(rows[r].at("context"),
                  single["context"].is_null() ? "" : single["context"].get<std::string>());
        std::string warnings;
        for (const auto& warning : single["warnings"]) {
            warnings += (warnings.empty() ? "" : "; ") + warning.get<std::string>();
        }
        EXPECT_EQ(rows[r].at("warnings"), warnings) << "row " << r;
    }
    EXPECT_EQ(rows[0].at("name"), "ул. Ленина, 1");
    EXPECT_EQ(rows[1].at("name"), "Школа \"№5\"; корпус 2");
    EXPECT_EQ(rows[1].at("author"), "Иванов И. И.");  // copied through, like the name
    EXPECT_EQ(rows[1].at("address"), "");             // a column the input does not have
    // The first building sets nothing beyond its volume and purpose, so each of its coefficients
    // must equal the default sheet's entry at that coefficient's index.
    for (const CoefficientInfo& c : AllCoefficients()) {
        const auto index = static_cast<std::size_t>(c.coefficient);
        EXPECT_EQ(rows[0].at(std::string(c.key)), worked::kDefaultSheet[index]) << c.key;
    }
    EXPECT_EQ(rows[3].at("error"), "Назначение здания не выбрано из списка.");
    EXPECT_EQ(rows[3].at("context"),
              "Расчет остановлен при определении расчетной температуры воздуха в здании: "
              "«Назначение здания» = «», «Расчетная температура наружного воздуха для "
              "проектирования отопления в местности, где расположено здание» = «-32».");
    EXPECT_EQ(rows[3].at("alpha"), worked::kDefaultSheet[0]);  // logged before the run stopped
    EXPECT_EQ(rows[3].at("K_ir"), "");
}

// A text read leniently is warned in its row's last column; the row computes what it reads.
TEST_F(Batch, LenientTextsAreWarnedInTheirRows) {
    // Two data rows and the totals: the second row's texts are read leniently, so every field it
    // computes equals the first row's.
    const auto rows = Table(
        Cli({"--batch", File("in.csv", "main.Edit3;settings.Edit3\n2000;24\n2000e;24e+\n")}).out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("warnings"), "");
    EXPECT_EQ(rows[1].at("warnings"),
              "Значение «2000e» прочитано как 2000; Значение «24e+» прочитано как 24");
    for (const worked::FieldText& run : worked::kDefaultRun) {
        EXPECT_EQ(rows[1].at(FieldKey(run.field)), rows[0].at(FieldKey(run.field)));
    }
}

TEST_F(Batch, TotalsAddTheCompletedRows) {
    const std::string in =
        File("in.csv", "main.Edit3;main.ComboBox1\n2000;0\n2000;0\n12000;1\n2000;-1\n");
    const auto rows = Table(Cli({"--batch", in}).out);
    // Four input rows and the totals. The -1 row is not computed, so the totals add three rows and
    // report one as missing. Columns such as main.Edit1 or alpha are left empty in the totals.
    ASSERT_EQ(rows.size(), 5u);
    const auto& totals = rows.back();
    EXPECT_EQ(totals.at("name"), "Итого");
    // Two default houses and the office: the residential ventilation text counts as 0.
    EXPECT_EQ(totals.at("main.Edit8"),
              "0,412347638947617");  // 2 × 0,0650844519638958 + 0,282178735019825
    EXPECT_EQ(totals.at("main.Edit9"), "0,0540923413333333");
    EXPECT_EQ(totals.at("main.Edit25"),
              "76,257686408011");  // 2 × 14,6321713488413 + 46,9933437103284
    EXPECT_EQ(totals.at("main.Edit1"), "");
    EXPECT_EQ(totals.at("alpha"), "");
    EXPECT_EQ(totals.at("error"), "Не рассчитано строк: 1");
}

// One case: the input rows under a single main.Edit11 column, the batch's expected status, and
// just the totals cells worth checking, by key.
struct OverflowCase {
    const char* name;
    std::string rows;  // each a heating period of so many days, or "x" for a row that stops
    int status;
    std::map<std::string, std::string> totals;  // the totals row's cells by key
};

class TotalsRange : public Batch, public testing::WithParamInterface<OverflowCase> {};

// Each row's annual gas is 1,5657…E308, within the double range; two of them are not, and
// their total follows the failure model of a run.
TEST_P(TotalsRange, OverflowLeavesTheTotalEmptyAndSaysSo) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit11\n" + GetParam().rows)});
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // Only the keys a case names are checked; the totals row is the table's last.
    const auto totals = Table(result.out).back();
    for (const auto& [key, cell] : GetParam().totals) EXPECT_EQ(totals.at(key), cell) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Sums, TotalsRange,
    testing::Values(OverflowCase{"OneRowWithin",
                                 "1,5E306\n",
                                 kExitCompleted,
                                 {{"main.Edit20", "1,56575483483549E308"}, {"error", ""}}},
                    OverflowCase{"TwoRowsBeyond",
                                 "1,5E306\n1,5E306\n",
                                 kExitRunFailed,
                                 {{"main.Edit20", ""},
                                  {"main.Edit16", ""},
                                  {"main.Edit13", "2,62420510318428E306"},
                                  {"main.Edit25", "29,2643426976826"},
                                  {"error", "Floating point overflow"}}},
                    OverflowCase{"BeyondWithAStoppedRow",
                                 "1,5E306\nx\n1,5E306\n",
                                 kExitRunFailed,
                                 {{"main.Edit20", ""},
                                  {"error", "Floating point overflow; Не рассчитано строк: 1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row computed: status 0 and an empty error cell in the totals.
TEST_F(Batch, AllCompletedExitsZeroWithoutFailureNote) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n3000\n")});
    EXPECT_EQ(result.status, kExitCompleted);
    EXPECT_EQ(Table(result.out).back().at("error"), "");
}

TEST_F(Batch, ChoiceCellThatIsNoEntryFailsTheRow) {
    // Four choice cells: 15, a word, 3 and a million nines. Only 3 names an entry, so three rows
    // fail. The huge cell's echo, 79 nines and "…", makes the 80 characters of
    // kMaxEchoedCharacters.
    const Result result = Cli({"--batch", File("in.csv", "main.ComboBox1\n15\nБаня\n3\n" +
                                                             std::string(1'000'000, '9') + "\n")});
    EXPECT_EQ(result.status, kExitRunFailed);
    const auto rows = Table(result.out);
    EXPECT_NE(rows[0].at("error").find("main.ComboBox1"), std::string::npos);
    EXPECT_NE(rows[1].at("error").find("'Баня'"), std::string::npos);
    EXPECT_EQ(rows[2].at("error"), "");
    // A huge cell is echoed short, as in every message.
    EXPECT_EQ(rows[3].at("error"),
              "В списке main.ComboBox1 нет пункта с номером '" + std::string(79, '9') + "…'.");
    EXPECT_EQ(rows.back().at("error"), "Не рассчитано строк: 3");
}

TEST_F(Batch, ManyJobsKeepTheInputOrder) {
    std::string text = "name;main.Edit3;main.ComboBox1;main.Edit2;main.Edit7\n";
    // 3000 buildings whose volume (150 + 13·i, up to 39137 at i = 2999), purpose (i mod 15),
    // outside temperature and main.Edit7 all vary, so rows of many kinds share chunks across
    // workers.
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
    // One worker and four must write the same bytes: the rows come back in input order whichever
    // worker finished first.
    EXPECT_EQ(one.out, four.out);
    const auto rows = Table(four.out);
    ASSERT_EQ(rows.size(), 3001u);
    for (int i = 0; i < 3000; i += 499)
        EXPECT_EQ(rows[i].at("name"), std::string("b").append(std::to_string(i)));
}

TEST_F(Batch, OutputFileIsReplacedWhole) {
    const std::string out = Path("out.csv");
    // An old file stands at the output path. After the batch it holds the new table, one row and
    // the totals, and only the two files remain, so no temporary file survives.
    std::ofstream(out) << "old contents";
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--output", out}).status,
              kExitCompleted);
    EXPECT_TRUE(Read(out).starts_with(kUtf8ByteOrderMark));
    EXPECT_EQ(Table(Read(out)).size(), 2u);
    EXPECT_EQ(Names(), (std::set<std::string>{"in.csv", "out.csv"}));
}

// A file the batch refuses, and the text its error line must hold.
struct Malformed {
    const char* name;
    std::string text;
    std::string mentions;
};

class BatchMalformed : public Batch, public testing::WithParamInterface<Malformed> {};

TEST_P(BatchMalformed, StopsWithStatusTwoInOneLineAndLeavesNoOutput) {
    const std::string out = Path("out.csv");
    std::ofstream(out) << "kept";
    // Each malformed input stops before any output: status kExitUsage, exactly one line on the
    // error stream, the old output kept as it was and no temporary file beside it.
    const Result result = Cli({"--batch", File("in.csv", GetParam().text), "--output", out});
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(Read(out), "kept");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.csv", "out.csv"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BatchMalformed,
    testing::Values(
        Malformed{"UnknownColumn", "main.Edit3;main.Edit33\n1;2\n", "main.Edit33"},
        Malformed{"MisspeltName", "Name;main.Edit3\nx;1\n", "«Name»"},
        Malformed{"DuplicateColumn", "main.Edit3;main.Edit3\n1;2\n", "столбец повторяется"},
        Malformed{"UnbalancedQuote", "main.Edit3\n2000\n\"3000\n", "строка 3"},
        Malformed{"TooManyFields", "main.Edit3\n2000\n1;2\n", "строка 3"},
        Malformed{"InvalidUtf8", "name;main.Edit3\n\xff;1\n", "строка 2"},
        Malformed{"EmptyFile", "", "в файле нет строки заголовка"},
        Malformed{"ShortRow", "name;main.Edit3;main.ComboBox1\nШкола;12000\n",
                  "in.csv: строка 2: число полей (2) не совпадает с числом столбцов заголовка (3)"},
        Malformed{"StrayCarriageReturn", "name;main.Edit3;main.ComboBox1\nSchool\r;12000;7\n",
                  "in.csv: строка 2: число полей (1) не совпадает с числом столбцов заголовка (3)"},
        Malformed{"CarriageReturnLineEnds", "main.Edit3;main.ComboBox1\r2000;0\r2000\r3000;1\r",
                  "in.csv: строка 3: число полей (1) не совпадает с числом столбцов заголовка (2)"},
        Malformed{"NulInCell", "name;main.Edit3\nab\0c;2000\n"s,
                  "in.csv: строка 2, столбец «name»: в поле есть нулевой байт"},
        Malformed{"EscapeInHeader", "main.Edit3;main.\x1B[31mEdit\n1;2\n",
                  "столбец «main.\\x1B[31mEdit»: неизвестный столбец"},
        Malformed{"MegabyteColumnName", "name;" + std::string(1'000'000, 'm') + "\n1;2\n",
                  "строка 1, столбец «" + std::string(79, 'm') + "…»: неизвестный столбец\n"},
        Malformed{"SecondByteOrderMarkInHeader", "\xEF\xBB\xBF\xEF\xBB\xBFname;main.Edit3\n1;2\n",
                  "столбец «\\uFEFFname»: неизвестный столбец"},
        Malformed{"LineBreakInQuotedHeader", "\"main.\nEdit3\"\n1\n",
                  "столбец «main.\\nEdit3»: неизвестный столбец"}),
    [](const auto& info) { return std::string(info.param.name); });

// The output's folder does not exist: a usage failure that names the path and writes nothing to
// standard output.
TEST_F(Batch, UnwritableOutputIsReported) {
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--output",
                               Path("no-such-folder/out.csv")});
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_NE(result.err.find("no-such-folder/out.csv"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

TEST_F(Batch, RussianHeaderOnRequest) {
    // --labels writes the header in Russian: column kEnteredDetailCount + 4 is the building's
    // volume, and the last three are the error, context and warnings columns.
    const Result result = Cli({"--batch", File("in.csv", "main.Edit3\n2000\n"), "--labels"});
    std::istringstream in(result.out);
    CsvReader reader(in);
    std::vector<std::string> header;
    reader.Next(header);
    EXPECT_EQ(header[kEnteredDetailCount + 4], "Объем здания по наружному обмеру, м3");
    EXPECT_EQ(header[header.size() - 3], "Ошибка");
    EXPECT_EQ(header[header.size() - 2], "Место остановки расчета");
    EXPECT_EQ(header.back(), "Замечания к исходным данным");
}

TEST_F(Batch, UsageErrors) {
    // Each is a usage failure: an input file that does not exist, --output without --batch, zero
    // jobs, and --set given with --batch.
    EXPECT_EQ(Cli({"--batch", Path("missing.csv")}).status, kExitUsage);
    EXPECT_EQ(Cli({"--output", Path("x.csv")}).status, kExitUsage);
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n1\n"), "--jobs", "0"}).status,
              kExitUsage);
    EXPECT_EQ(Cli({"--batch", File("in.csv", "main.Edit3\n1\n"), "--set", "main.Edit2=1"}).status,
              kExitUsage);
}

// Rows that carry no figure, as spreadsheets export them after the last building, are
// skipped like empty lines: the result is that of the file without them.
TEST_F(Batch, BlankRowsAreSkipped) {
    // Rows of empty cells and of spaces and tabs pad the building before and after it; the output
    // must equal the plain file's byte for byte.
    const std::string buildings = "name;main.Edit3;main.ComboBox1\nБаня;7000;9\n";
    const Result plain = Cli({"--batch", File("plain.csv", buildings)});
    const Result padded = Cli({"--batch", File("padded.csv",
                                               "name;main.Edit3;main.ComboBox1\n;;\n"
                                               "Баня;7000;9\n ;\t; \n;;\n;;\n")});
    EXPECT_EQ(padded.status, kExitCompleted) << padded.err;
    EXPECT_EQ(padded.out, plain.out);
    EXPECT_EQ(Table(padded.out).size(), 2u);
}

struct LineEnds {
    const char* name;
    const char* end;
};

class BatchLineEnds : public Batch, public testing::WithParamInterface<LineEnds> {};

// Whatever program wrote the file, its lines give the same buildings, line breaks inside
// quoted names kept as written.
TEST_P(BatchLineEnds, GiveTheSameResult) {
    // The quoted name breaks its line with the same line end as the file; rows 0 to 2 are the
    // buildings and row 3 is the totals.
    auto file = [](const std::string& end) {
        return "name;main.Edit3;main.ComboBox1" + end + "\"two" + end + "lines\";2000;0" + end +
               "Школа;12000;7" + end + "Баня;7000;9" + end;
    };
    const Result lf = Cli({"--batch", File("lf.csv", file("\n"))});
    const Result other = Cli({"--batch", File("other.csv", file(GetParam().end))});
    ASSERT_EQ(other.status, kExitCompleted) << other.err;
    const auto rows = Table(other.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at("name"), "two"s + GetParam().end + "lines");
    // The bathhouse's result and the totals must match those of the file with LF line ends.
    EXPECT_EQ(Table(lf.out)[2].at("main.Edit25"), rows[2].at("main.Edit25"));
    EXPECT_EQ(Table(lf.out).back(), rows.back());
}

INSTANTIATE_TEST_SUITE_P(Files, BatchLineEnds,
                         testing::Values(LineEnds{"Windows", "\r\n"}, LineEnds{"OldMac", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calculator that stops on the row of a given line, as a worker that runs out of memory.
class StopsOnLine final : public RowCalculator {
  public:
    StopsOnLine(const ReferenceGrids& grids, std::span<const Column> columns, std::size_t line)
        : RowCalculator(grids, columns), line_(line) {}
    // Throws before computing any row of a chunk that holds the given line, so that chunk gives
    // nothing; other chunks are computed as usual.
    void Compute(Chunk& chunk) override {
        for (std::size_t i = 0; i < chunk.count; ++i) {
            if (chunk.rows[i].line == line_) throw std::runtime_error("the worker could not go on");
        }
        RowCalculator::Compute(chunk);
    }

  private:
    std::size_t line_;
};

// The failure reaches the writer in input order: every chunk before the failing one is
// written, nothing after it, and the batch ends on the program's own failure.
TEST_F(Batch, WorkerFailureStopsTheBatchInOrder) {
    constexpr std::size_t kRows = 5000, kRowsPerChunk = 256, kFailingChunk = 7;
    std::string text = "main.Edit3\n";
    for (std::size_t i = 0; i < kRows; ++i) text += std::to_string(1000 + i) + "\n";
    BatchOptions options;
    options.input = File("in.csv", text);
    options.jobs = 4;
    const std::size_t failingLine = 2 + kFailingChunk * kRowsPerChunk + 10;
    std::ostringstream out, err;
    const BatchEnd end = RunBatch(
        options, out, err, [&](const ReferenceGrids& grids, std::span<const Column> columns) {
            return std::make_unique<StopsOnLine>(grids, columns, failingLine);
        });
    EXPECT_EQ(end, BatchEnd::ProgramFailed);
    // The worker's exception becomes a single line naming an internal error.
    EXPECT_EQ(err.str(), "heatload-cli: внутренняя ошибка: the worker could not go on\n");
    const auto rows = Table(out.str());
    // Chunks 0 to 6 are written: 1792 rows with no totals row after them, the last row holding
    // 1000 + 1791 = 2791.
    ASSERT_EQ(rows.size(), kFailingChunk * kRowsPerChunk);
    EXPECT_EQ(rows.back().at("main.Edit3"), std::to_string(1000 + rows.size() - 1));
}

TEST_F(Batch, WorkerFailureLeavesTheOutputFileAsItWas) {
    BatchOptions options;
    options.input = File("in.csv", "main.Edit3\n2000\n");
    options.output = File("out.csv", "old");
    options.jobs = 2;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(options, out, err,
                       [](const ReferenceGrids& grids, std::span<const Column> columns) {
                           return std::make_unique<StopsOnLine>(grids, columns, 2);
                       }),
              BatchEnd::ProgramFailed);
    EXPECT_EQ(Read(*options.output), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.csv", "out.csv"}));
}

}  // namespace
}  // namespace heatload
