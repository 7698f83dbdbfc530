// Tests of `heatload-cli --report`: the built program writes the windows' report of one run,
// or the summary of a batch, read back as a reader sees it (pdftotext, the ODT's content.xml).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using namespace testing_cli;

// What a tool prints, or the empty text when it fails.
std::string ToolOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        if (pclose(pipe) != 0) output.clear();
    }
    return output;
}

// The text of a written report: the PDF's text, or the ODT's content.xml.
std::string ReportText(const std::string& path) {
    if (path.ends_with(".odt")) return ToolOutput("unzip -p '" + path + "' content.xml");
    return ToolOutput("pdftotext -layout '" + path + "' -");
}

// "OUT" in an argument stands for the report's path in the test's folder.
std::vector<std::string> WithPath(std::vector<std::string> args, const std::string& path) {
    for (std::string& arg : args) {
        if (const std::size_t at = arg.find("OUT"); at != std::string::npos)
            arg.replace(at, 3, path);
    }
    return args;
}

struct RunReportCase {
    const char* name;
    std::vector<std::string> args;
    const char* file;  // the report's file name; written only when the status is 0
    int status;
    std::vector<std::string> shown;   // in the report's text
    std::vector<std::string> absent;  // not in it
};

class RunReport : public FileTest, public ::testing::WithParamInterface<RunReportCase> {};

TEST_P(RunReport, WritesTheWindowsReportOfACompletedRunOnly) {
    const RunReportCase& test = GetParam();
    const std::string path = Path(test.file);
    Child child(WithPath(test.args, path), Streams());
    ASSERT_EQ(child.Wait(), test.status) << child.Err();
    if (test.status != kExitCompleted) {
        EXPECT_TRUE(Names().empty()) << "a report was written";
        const std::string err = child.Err();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), test.status == kExitUsage ? 1 : 0)
            << err;
        return;
    }
    EXPECT_EQ(Names(), std::set<std::string>{test.file}) << "a temporary file was left";
    EXPECT_TRUE(child.Err().empty()) << child.Err();
    const std::string text = ReportText(path);
    ASSERT_FALSE(text.empty());
    for (const std::string& shown : test.shown)
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    for (const std::string& absent : test.absent)
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The title block's captions of entries left empty; the signatures under the results name
// "Расчет выполнил" whatever the title block holds.
const std::vector<std::string> kTitleCaptions{"Объект", "Адрес", "Заказчик",
                                              "Проектная организация"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RunReport,
    testing::Values(
        RunReportCase{"DefaultBuildingPdf",
                      {"--report", "OUT"},
                      "report.pdf",
                      kExitCompleted,
                      {"Определение расчетных часовых нагрузок", "Дата расчета", "heatload 1.0.0",
                       "1 Исходные данные", "2 Расчет", "3 Результаты расчета", "Приложение А",
                       "(справочное)", "0,065", "0,0650844519638958"},
                      kTitleCaptions},
        RunReportCase{"NameAndAddressInTheTitleBlock",
                      {"--set", "name=Жилой дом", "--set", "address=г. Тверь, ул. Садовая, 5",
                       "--report", "OUT"},
                      "report.pdf",
                      kExitCompleted,
                      {"Объект", "Жилой дом", "Адрес", "г. Тверь, ул. Садовая, 5"},
                      {"Заказчик", "Проектная организация"}},
        RunReportCase{"EveryTitleEntry",
                      {"--set", "name=Школа №2", "--set", "address=ул. Мира, 1", "--set",
                       "customer=Администрация", "--set", "organisation=ООО «Теплопроект»", "--set",
                       "author=Иванов И. И.", "--set", "main.ComboBox1=7", "--set",
                       "main.Edit3=12000", "--set", "main.Edit2=-35", "--report", "OUT"},
                      "report.pdf",
                      kExitCompleted,
                      {"Школа №2", "Администрация", "ООО «Теплопроект»", "Расчет выполнил",
                       "Иванов И. И.", "0,241"},
                      {}},
        RunReportCase{"OdtFromTheExtension",
                      {"--set", "name=Баня", "--report", "OUT"},
                      "report.odt",
                      kExitCompleted,
                      {"<text:h", "Баня", "1 Исходные данные<",
                       "\"Table_20_Figures\">0,065</text:p>", "Pictures/chart1.png"},
                      {"Адрес"}},
        RunReportCase{"ExtensionInCapitals",
                      {"--report", "OUT"},
                      "REPORT.PDF",
                      kExitCompleted,
                      {"Результаты расчета"},
                      {}},
        RunReportCase{"StoppedRunWritesNothing",
                      {"--set", "settings.Edit10=0", "--report", "OUT"},
                      "report.pdf",
                      kExitRunFailed,
                      {},
                      {}},
        RunReportCase{"SheetsNumberedWithoutTheFrame",
                      {"--report", "OUT"},
                      "report.pdf",
                      kExitCompleted,
                      {"Лист 1 из 5", "Лист 5 из 5"},
                      {"Листов", "Разраб."}},
        RunReportCase{"FrameAndTitleBlock",
                      {"--set", "designation=ТС-01", "--set", "author=Иванов И. И.", "--set",
                       "stage=П", "--set", "checker=Петров П. П.", "--report", "OUT", "--frame"},
                      "report.pdf",
                      kExitCompleted,
                      {"ТС-01", "Листов", "Разраб.", "Иванов И. И.", "Пров.", "Петров П. П.",
                       "Н. контр.", "Утв.", "Расчет тепловых", "расхода газа"},
                      {"Лист 1 из"}},
        // The annual gas to two places in the tables, the steps' figures exact.
        RunReportCase{"DigitsAndExactFigures",
                      {"--report", "OUT", "--digits", "m3=2", "--digits", "МВт=6", "--exact"},
                      "report.pdf",
                      kExitCompleted,
                      {"43 403,76", "0,065084 ", "43403,7604695671 нм³"},
                      {"43 404"}},
        RunReportCase{"DigitsBeyondFifteen",
                      {"--report", "OUT", "--digits", "MW=16"},
                      "report.pdf",
                      kExitUsage,
                      {},
                      {}},
        RunReportCase{"DigitsOfAnUnknownUnit",
                      {"--report", "OUT", "--digits", "kW=2"},
                      "report.pdf",
                      kExitUsage,
                      {},
                      {}},
        RunReportCase{"ExactWithoutAReport", {"--exact"}, "report.pdf", kExitUsage, {}, {}},
        RunReportCase{"FrameWithoutAReport", {"--frame"}, "report.pdf", kExitUsage, {}, {}},
        RunReportCase{"UnknownExtension", {"--report", "OUT"}, "report.txt", kExitUsage, {}, {}},
        RunReportCase{"UnwritableFolder",
                      {"--report", "OUT/missing/report.pdf"},
                      "report.pdf",
                      kExitUsage,
                      {},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunReport, StoppedRunStillPrintsItsJson) {
    Child child({"--set", "settings.Edit10=0", "--report", Path("report.pdf")}, Streams());
    ASSERT_EQ(child.Wait(), kExitRunFailed);
    const nlohmann::json json = nlohmann::json::parse(child.Out());
    EXPECT_FALSE(json["error"].is_null());
    EXPECT_TRUE(Names().empty());
}

// Three buildings of one customer, one of whose runs stops.
constexpr char kDocument[] =
    "name;address;customer;main.Edit3;main.ComboBox1;main.Edit2;settings.Edit10\r\n"
    "\"ул. Садовая, 5\";г. Тверь;ТСЖ «Садовая»;2000;0;-32;\r\n"
    "Школа №2;ул. Мира, 1;;12000;7;-35;\r\n"
    "Баня;;;7000;9;-28,5;0\r\n";

class SummaryReport : public FileTest {
  protected:
    // Runs the batch with --report and --output; the summary's text and the batch's output.
    void RunBatch(const std::string& reportName, const std::vector<std::string>& more = {},
                  const std::string& document = kDocument) {
        const std::string input = File("квартал.csv", document);
        std::vector<std::string> args{"--batch", input, "--output", Path("results.csv"),
                                      "--jobs",  "2",   "--report", Path(reportName)};
        args.insert(args.end(), more.begin(), more.end());
        Child child(args, Streams());
        ASSERT_EQ(child.Wait(), kExitRunFailed) << child.Err();
        text_ = ReportText(Path(reportName));
        results_ = Read(Path("results.csv"));
        ASSERT_FALSE(text_.empty());
    }

    // The batch's "Итого" row, cell by cell under its header's keys.
    std::vector<std::pair<std::string, std::string>> BatchTotals() const {
        const auto cells = [](const std::string& line) {
            std::vector<std::string> cells;
            std::stringstream stream(line);
            for (std::string cell; std::getline(stream, cell, ';');) cells.push_back(cell);
            return cells;
        };
        std::istringstream lines(results_);
        std::string header, line, totals;
        std::getline(lines, header);
        while (std::getline(lines, line)) totals = line;
        const std::vector<std::string> keys = cells(header.substr(header.find("name")));
        const std::vector<std::string> sums = cells(totals);
        std::vector<std::pair<std::string, std::string>> results;
        for (std::size_t c = 0; c < keys.size() && c < sums.size(); ++c) {
            std::string key = keys[c];
            if (!key.empty() && key.back() == '\r') key.pop_back();
            const std::optional<Field> field = FieldFromKey(key);
            if (field && IsResult(*field)) results.emplace_back(key, sums[c]);
        }
        return results;
    }

    std::string text_, results_;
};

// The exact totals stand in the summary as the batch writes them, in the order of its columns.
TEST_F(SummaryReport, TotalsAreTheBatchsTotalsRow) {
    RunBatch("сводка.pdf");
    const std::vector<std::pair<std::string, std::string>> totals = BatchTotals();
    ASSERT_EQ(totals.size(), kResultCount);
    std::size_t at = text_.find("точные значения");
    ASSERT_NE(at, std::string::npos);
    for (const auto& [key, figure] : totals) {
        ASSERT_FALSE(figure.empty()) << key;
        const std::regex standalone("(^|\\s)" + figure + "(\\s|$)");  // digits and a comma
        std::smatch match;
        const std::string rest = text_.substr(at);
        ASSERT_TRUE(std::regex_search(rest, match, standalone)) << key << " " << figure;
        at += static_cast<std::size_t>(match.position(0)) + match.length(0);
    }
}

// After the table, each building's own report on pages of its own, its title block naming it.
TEST_F(SummaryReport, ListsEachBuildingsSection) {
    RunBatch("сводка.odt");
    const std::string kHeadingEnd = "</text:span></text:h>";
    const std::vector<std::pair<std::string, std::string>> sections{
        {"Здание 1 из 3", "ул. Садовая, 5"},
        {"Здание 2 из 3", "Школа №2"},
        {"Здание 3 из 3", "Баня"}};
    const std::size_t table = text_.find(">1 Сводная таблица зданий<");
    ASSERT_NE(table, std::string::npos);
    std::size_t at = table;
    for (const auto& [heading, object] : sections) {
        const std::size_t section = text_.find(heading + kHeadingEnd, at);
        ASSERT_NE(section, std::string::npos) << heading;
        const std::size_t named = text_.find(">Объект<", section);
        ASSERT_NE(named, std::string::npos) << heading;
        EXPECT_LT(text_.find(">" + object + "<", named), text_.find(">Дата расчета<", named))
            << heading << " names " << object;
        at = section + 1;
    }
    // The summary's own title block: the document's name and the first building's customer.
    EXPECT_LT(text_.find(">квартал<"), table);
    EXPECT_LT(text_.find(">ТСЖ «Садовая»<"), table);
    EXPECT_NE(text_.find(">Не рассчитано зданий: 1<"), std::string::npos);
    EXPECT_NE(text_.find(" Расчет остановлен<", at), std::string::npos)
        << "the stopped run's section";
}

// `--set name=… --set address=…` with a batch names the summary in its title block in place of
// the document's name; a field's key stays refused, since the batch's inputs are its columns.
TEST_F(SummaryReport, TheCommandLineNamesTheSummary) {
    RunBatch("сводка.odt",
             {"--set", "name=Квартал «Садовый»", "--set", "address=г. Тверь, мкр. Южный"});
    const std::size_t table = text_.find(">1 Сводная таблица зданий<");
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(text_.find(">Квартал «Садовый»<"), table);
    EXPECT_LT(text_.find(">г. Тверь, мкр. Южный<"), table);
    EXPECT_GT(text_.find(">квартал<"), table);
    Child field(
        {"--batch", File("в.csv", kDocument), "--report", Path("с.pdf"), "--set", "main.Edit2=1"},
        Streams());
    EXPECT_EQ(field.Wait(), kExitUsage);
    EXPECT_NE(field.Err().find("не сочетается с --batch"), std::string::npos) << field.Err();
}

// The document's own columns title its summary as the windows' "Сведения о документе…" do,
// each of them given way to by `--set`; the result file is the same as without them.
TEST_F(SummaryReport, TheDocumentsOwnColumnsNameTheSummary) {
    RunBatch("сводка.odt");
    const std::string plain = results_;
    const std::string document =
        "name;address;customer;main.Edit3;main.ComboBox1;main.Edit2;settings.Edit10;"
        "document_name;document_designation\r\n"
        "\"ул. Садовая, 5\";г. Тверь;ТСЖ «Садовая»;2000;0;-32;;Квартал «Садовый»;ТС-01\r\n"
        "Школа №2;ул. Мира, 1;;12000;7;-35;;;\r\n"
        "Баня;;;7000;9;-28,5;0;;\r\n";
    RunBatch("сводка.odt", {}, document);
    EXPECT_EQ(results_, plain);
    std::size_t table = text_.find(">1 Сводная таблица зданий<");
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(text_.find(">Квартал «Садовый»<"), table);
    EXPECT_LT(text_.find(">ТС-01<"), table);
    EXPECT_GT(text_.find(">квартал<"), table);
    RunBatch("сводка.odt", {"--set", "name=Квартал «Южный»"}, document);
    table = text_.find(">1 Сводная таблица зданий<");
    EXPECT_LT(text_.find(">Квартал «Южный»<"), table);
    EXPECT_EQ(text_.find(">Квартал «Садовый»<"), std::string::npos);
    EXPECT_LT(text_.find(">ТС-01<"), table);
}

// A batch past the buildings a summary can take stops as its input passes them, before the
// summary is calculated, with the number it takes; neither file is written.
TEST_F(SummaryReport, TooManyBuildingsAreRefusedWithTheNumberItTakes) {
    std::string many = "name\r\n";
    for (int i = 0; i <= 13184; ++i) many += "Дом\r\n";
    Child child({"--batch", File("много.csv", many), "--output", Path("results.csv"), "--report",
                 Path("сводка.odt")},
                Streams());
    EXPECT_EQ(child.Wait(), kExitUsage);
    EXPECT_NE(
        child.Err().find("строка 13186: сводный отчет вмещает не более 13\u00a0184 зданий, а в "
                         "файле их больше; сводный отчет не составлен"),
        std::string::npos)
        << child.Err();
    EXPECT_FALSE(std::filesystem::exists(Path("сводка.odt")));
    EXPECT_FALSE(std::filesystem::exists(Path("results.csv")));
}

}  // namespace
}  // namespace heatload
