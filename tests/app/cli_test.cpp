// The single run of heatload-cli: its JSON, its usage errors, its help and its exit statuses.
#include "app/cli.h"

#include <gtest/gtest.h>

#include "app/exit_status.h"
#include "engine/fields.h"
#include "engine/quantities.h"
#include "engine/technical_sheet.h"
#include "tests/app/cli_runner.h"
#include "tests/common/worked_runs.h"

namespace heatload {
namespace {

using testing_cli::Cli;
using testing_cli::CliResult;

// Every result the worked run gives, and the coefficient values at the ends of the sheet's
// lines.
void ExpectWorkedRun(const nlohmann::json& json, std::span<const worked::FieldText> run,
                     std::span<const std::string_view> sheet) {
    // Each expected field of the worked run is looked up in the JSON's "fields" object by its key,
    // and a failure names that key, so a mismatch points at the one field that differs.
    for (const worked::FieldText& expected : run) {
        EXPECT_EQ(json["fields"][FieldKey(expected.field)], expected.text)
            << FieldKey(expected.field);
    }
    // The "sheet" array alternates: index 2*i holds a line whose end must be the i-th expected
    // coefficient text, and index 2*i+1 must be empty. With three expected values, entries 0, 2
    // and 4 are checked by suffix and 1, 3 and 5 must be "".
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const std::string line = json["sheet"][2 * i];
        EXPECT_TRUE(line.ends_with(sheet[i])) << line;
        EXPECT_EQ(json["sheet"][2 * i + 1], "");
    }
}

// A run with no arguments uses every default. It must complete with null "error" and "context",
// one entry per field, two sheet entries per coefficient and an empty warnings array.
TEST(Cli, DefaultsGiveTheFirstWorkedRun) {
    const CliResult result = Cli({});
    // The test stops here when the run did not complete, so the later JSON checks are skipped;
    // stderr is printed with the failure.
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    EXPECT_TRUE(json["error"].is_null());
    EXPECT_TRUE(json["context"].is_null());
    EXPECT_EQ(json["fields"]["main.Edit2"], "-32");
    EXPECT_EQ(json["fields"]["main.ComboBox1"], "0");
    EXPECT_EQ(json["fields"]["settings.Edit10"], "33,520");
    EXPECT_EQ(json["fields"].size(), kFieldCount);
    // Twice kCoefficientCount matches the line-and-blank pairing that ExpectWorkedRun reads.
    ASSERT_EQ(json["sheet"].size(), 2 * kCoefficientCount);
    ExpectWorkedRun(json, worked::kDefaultRun, worked::kDefaultSheet);
    EXPECT_EQ(json["warnings"], nlohmann::json::array());
}

// A year typed in two digits is flagged, and the run computes what it always did for it.
TEST(Cli, ImplausibleYearIsWarnedAndComputed) {
    // "75" for main.Edit4 is the two-digit year; the run still completes with kExitCompleted and
    // exactly one warning.
    const CliResult result = Cli({"--set", "main.Edit4=75"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    ASSERT_EQ(json["warnings"].size(), 1u);
    // Only the start of the warning is compared, so the upper bound of the year range it names is
    // not fixed by this test.
    EXPECT_TRUE(json["warnings"][0].get<std::string>().starts_with(
        "Год постройки здания «75» не является годом от 1800 до "));
    EXPECT_EQ(json["fields"]["main.Edit8"], "0,0552603837429304");  // the series up to 1958
    EXPECT_TRUE(json["error"].is_null());
}

// A text the number format reads leniently is flagged, and computed as it reads: "2000e" is the
// default volume, and the figures are the default building's.
TEST(Cli, LenientTextIsWarnedAndComputedAsItReads) {
    const CliResult result = Cli({"--set", "main.Edit3=2000e"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    // The array is compared whole, so the lenient reading must give this one warning and no other.
    EXPECT_EQ(json["warnings"], nlohmann::json::array({"Значение «2000e» прочитано как 2000"}));
    // The field echoes the text as typed, "2000e", not the value 2000 that the computation used.
    EXPECT_EQ(json["fields"]["main.Edit3"], "2000e");
    ExpectWorkedRun(json, worked::kDefaultRun, worked::kDefaultSheet);
}

TEST(Cli, SetReplacesTextsAndSelections) {
    // Two --set options accumulate in one run; purpose 1 with a volume of 12000 must reproduce the
    // office worked run and its sheet.
    const CliResult result = Cli({"--set", "main.ComboBox1=1", "--set", "main.Edit3=12000"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    EXPECT_EQ(json["fields"]["main.ComboBox1"], "1");
    ExpectWorkedRun(json, worked::kOfficeRun, worked::kOfficeSheet);
}

TEST(Cli, EqualsFormAndCommaText) {
    // Both spellings are accepted in one call: "--set=KEY=TEXT" as a single argument, and "--set"
    // followed by "KEY=TEXT". The comma in "35,5" is kept as typed.
    const CliResult result = Cli({"--set=settings.Edit10=35,5", "--set", "main.Edit2=-35"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    EXPECT_EQ(result.Json()["fields"]["settings.Edit10"], "35,5");
    // main.Edit1, which neither setting touches, reads "20".
    EXPECT_EQ(result.Json()["fields"]["main.Edit1"], "20");
}

TEST(Cli, FailedRunReportsTheMessageAndThePartialFields) {
    // A non-integer count stops the run with kExitRunFailed. JSON is still written to stdout, with
    // the raw message in "error" and the Russian explanation, naming the field and its text, in
    // "context".
    const CliResult result = Cli({"--set", "main.Edit7=100,5"});
    EXPECT_EQ(result.status, kExitRunFailed);
    const nlohmann::json json = result.Json();
    EXPECT_EQ(json["error"], "'100,5' is not a valid integer value.");
    EXPECT_EQ(json["context"],
              "Расчет остановлен при расчете часовой нагрузки горячего водоснабжения: поле "
              "«Количество потребителей (количество жильцов, учащихся и т.д.)» = «100,5» не "
              "является целым числом.");
    // Fields computed before the failing step keep their worked-run values; for example,
    // main.Edit8 equals Q_o of the default run. main.Edit10 reads "0", and the sheet holds only 8
    // entries, that is 4 line-and-blank pairs.
    EXPECT_EQ(json["fields"]["main.Edit8"], worked::TextOf(worked::kDefaultRun, qty::Q_o));
    EXPECT_EQ(json["fields"]["main.Edit10"], "0");
    EXPECT_EQ(json["sheet"].size(), 8u);
}

TEST(Cli, FreeTextPurpose) {
    // Index -1 on the purpose list is accepted as an argument but stops the run, so the status is
    // kExitRunFailed rather than kExitUsage. For the zone list, settings.ComboBox1=-1 is a usage
    // error instead.
    const CliResult result = Cli({"--set", "main.ComboBox1=-1"});
    EXPECT_EQ(result.status, kExitRunFailed);
    EXPECT_EQ(result.Json()["error"], "Назначение здания не выбрано из списка.");
}

// name becomes the test's name through the suite's lambda; mentions is a substring that stderr
// must contain.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

class CliUsage : public testing::TestWithParam<UsageCase> {};

// Every usage error must exit with kExitUsage, leave stdout empty and write exactly one line to
// stderr.
TEST_P(CliUsage, ExitsWithTwoAndOneLine) {
    const CliResult result = Cli(GetParam().args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    // Counting newlines checks that cases such as NewlineInKey echo a newline as "\n" in the
    // message instead of breaking the line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// The lambda turns each case's name into the test's suffix, so names within an instantiation must
// be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsage,
    testing::Values(
        UsageCase{"UnknownField", {"--set", "main.Edit99=1"}, "main.Edit99"},
        UsageCase{"UnknownWindow", {"--set", "other.Edit2=1"}, "other.Edit2"},
        UsageCase{"NoEquals", {"--set", "main.Edit2"}, "main.Edit2"},
        UsageCase{"ChoiceNotAnIndex", {"--set", "main.ComboBox1=Баня"}, "Баня"},
        UsageCase{"ChoiceOutOfRange", {"--set", "main.ComboBox1=15"}, "ComboBox1"},
        UsageCase{"ZoneHasNoFreeText", {"--set", "settings.ComboBox1=-1"}, "ComboBox1"},
        UsageCase{"InvalidUtf8", {"--set", "main.Edit2=\xff"}, "UTF-8"},
        UsageCase{"UnknownOption", {"--frobnicate"}, "frobnicate"},
        UsageCase{"StrayArgument", {"main.Edit2=1"}, "main.Edit2=1"},
        UsageCase{"NewlineInKey", {"--set", "main.Edit2\n=1"}, "неизвестное поле «main.Edit2\\n»"},
        UsageCase{"EscapeInChoiceText", {"--set", "main.ComboBox1=\x1B[2J"}, "а не «\\x1B[2J»"},
        UsageCase{"NewlineInStrayArgument", {"a\nb"}, "a\\nb"},
        UsageCase{"FrameWithoutReport", {"--frame"}, "--frame действует только вместе с --report"},
        UsageCase{"ReportWithoutTheWindows", {"--report", "out.pdf"}, "HEATLOAD_BUILD_UI=ON"},
        UsageCase{"TitleEntryInvalidUtf8", {"--set", "name=\xff"}, "name"}),
    [](const auto& info) { return std::string(info.param.name); });

// The locality of the climate directory and its options.
INSTANTIATE_TEST_SUITE_P(
    Climate, CliUsage,
    testing::Values(
        UsageCase{
            "Unknown",
            {"--locality", "Тверъ"},
            "нет в справочнике климатических данных; ближайшие: «Тверь» (Тверская область), "},
        UsageCase{"InSeveralRegions",
                  {"--locality", "Троицкое"},
                  "в нескольких субъектах РФ: «Троицкое» (Красноярский край), «Троицкое» "
                  "(Хабаровский край) — укажите --region"},
        UsageCase{"NotInTheRegion",
                  {"--locality", "Тверь", "--region", "Московская область"},
                  "нет в справочнике"},
        UsageCase{"RegionAlone", {"--region", "Тверская область"}, "--region"},
        UsageCase{"Wind", {"--locality", "Тверь", "--wind", "max"}, "--wind ждет jan или period"},
        UsageCase{
            "NoFile", {"--climate-file", "/nonexistent/c.csv"}, "не удалось открыть справочник"},
        UsageCase{
            "WithBatch", {"--batch", "/dev/null", "--locality", "Тверь"}, "climate_locality"}),
    [](const auto& info) { return std::string(info.param.name); });

// message is the whole expected stderr text between the "heatload-cli: " prefix and the final
// newline.
struct EchoCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class CliEchoes : public testing::TestWithParam<EchoCase> {};

// A huge text the arguments carry is echoed in 80 characters, not printed whole on one line.
TEST_P(CliEchoes, HugeTextsShortened) {
    // Unlike CliUsage, the whole stderr is compared exactly, so the cut text, the ellipsis and the
    // surrounding words must all match.
    const CliResult result = Cli(GetParam().args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_EQ(result.err, "heatload-cli: " + GetParam().message + "\n");
}

// An echo of 80 characters is these 79 'x' characters followed by "…"; each case feeds a mebibyte
// (1 << 20) of 'x'.
const std::string kShown79(79, 'x');

// The four places an argument is echoed: an unknown key, a choice text, a setting without '=', and
// a stray argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliEchoes,
    testing::Values(EchoCase{"MegabyteKey",
                             {"--set", std::string(1 << 20, 'x') + "=1"},
                             "неизвестное поле «" + kShown79 + "…» (ключи полей — в --help)"},
                    EchoCase{"MegabyteChoiceText",
                             {"--set", "main.ComboBox1=" + std::string(1 << 20, 'x')},
                             "main.ComboBox1 — номер пункта списка от -1 до 14, а не «" + kShown79 +
                                 "…»"},
                    EchoCase{"MegabyteSettingWithoutEquals",
                             {"--set", std::string(1 << 20, 'x')},
                             "--set ждет WINDOW.FIELD=TEXT, а не «" + kShown79 + "…»"},
                    EchoCase{"MegabyteStrayArgument",
                             {std::string(1 << 20, 'x')},
                             "лишний аргумент «" + kShown79 + "…» (см. --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The title block's entries are no fields: the run and its JSON are the default ones.
TEST(Cli, TitleEntriesAreNoFields) {
    // The plain run is the reference; the titled run sets all five title entries, including texts
    // with commas and spaces.
    const CliResult plain = Cli({});
    const CliResult titled =
        Cli({"--set", "name=Жилой дом", "--set", "address=ул. Садовая, 5", "--set", "customer=ТСЖ",
             "--set", "organisation=ООО", "--set", "author=Иванов"});
    EXPECT_EQ(titled.status, kExitCompleted);
    // Byte-equal stdout shows that the title entries add nothing to the JSON: no field, warning or
    // sheet line.
    EXPECT_EQ(titled.out, plain.out);
}

TEST(Cli, HelpListsEveryFieldWithItsDefault) {
    // --help completes with kExitCompleted and prints to stdout. Each field appears as its key,
    // its label and its default, quoted and in brackets.
    const CliResult result = Cli({"--help"});
    EXPECT_EQ(result.status, kExitCompleted);
    EXPECT_NE(
        result.out.find("settings.Edit10: Низшая теплота сгорания газа, МДж/нм³ [\"33,520\"]"),
        std::string::npos);
    EXPECT_NE(result.out.find("Показать эту справку и выйти"), std::string::npos);
    EXPECT_NE(result.out.find("\"33,520\""), std::string::npos);
    EXPECT_NE(result.out.find("main.Edit25"), std::string::npos);
    // The entries of a list are shown with their indexes, starting with "0: Жилое здание" for the
    // purpose list.
    EXPECT_NE(result.out.find("0: Жилое здание"), std::string::npos);
}

TEST(Cli, HelpNamesEveryExitStatusAndTheMessagesLanguage) {
    const std::string help = Cli({"--help"}).out;
    // The single-run statuses are matched together with their line break, so rewrapping this
    // paragraph of the help fails the test.
    EXPECT_NE(help.find("Код завершения: 0 — расчет выполнен, 1 — расчет остановлен на ошибке, 2 — "
                        "неверные\nаргументы или вывод не записан.\n"),
              std::string::npos);
    // The batch statuses follow, with the shared ones (3 and 128+N) and the promise that the
    // result file and the report are kept on 2, 3 and 128+N. The streamed output is printed on
    // failure to show the whole text.
    EXPECT_NE(
        help.find("Код завершения: 0 — все\nстроки рассчитаны, 1 — часть строк не рассчитана "
                  "или итог переполнился, 2 — файл\nнеправилен (поле больше 1 МиБ, запись "
                  "больше 16 МиБ), не читается или не\nзаписывается (в том числе нет "
                  "доступа), или не составлен сводный отчет.\nВ обоих случаях: 3 — внутренний "
                  "сбой (например, не хватило памяти); 128+N — работа\nпрервана сигналом N "
                  "(130 SIGINT, 143 SIGTERM, 129 SIGHUP); при 2, 3 и 128+N файл\nрезультатов "
                  "и отчет остаются прежними.\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("Сообщения в стандартном потоке ошибок — на русском языке"),
              std::string::npos);
    // The parser's own words too.
    EXPECT_NE(help.find("Запуск: heatload-cli [ПАРАМЕТРЫ]\n"), std::string::npos);
    // The English words "Options" and "Needs" must be absent, which checks that the parser prints
    // its own texts in Russian.
    EXPECT_EQ(help.find("Options"), std::string::npos);
    EXPECT_EQ(help.find("Needs"), std::string::npos);
}

}  // namespace
}  // namespace heatload
