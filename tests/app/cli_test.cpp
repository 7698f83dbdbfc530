#include "app/cli.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace heatload {
namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
    nlohmann::json Json() const { return nlohmann::json::parse(out); }
};

CliResult Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Cli, DefaultsGiveTheFirstWorkedRun) {
    const CliResult result = Cli({});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    EXPECT_TRUE(json["error"].is_null());
    EXPECT_EQ(json["fields"]["main.Edit2"], "-32");
    EXPECT_EQ(json["fields"]["main.ComboBox1"], "0");
    EXPECT_EQ(json["fields"]["settings.Edit10"], "33,520");
    EXPECT_EQ(json["fields"]["main.Edit8"], "0,0650844519638958");
    EXPECT_EQ(json["fields"]["main.Edit9"], "для ж/д не считается");
    EXPECT_EQ(json["fields"]["main.Edit25"], "14,6321713488413");
    EXPECT_EQ(json["fields"].size(), 41u);
    ASSERT_EQ(json["sheet"].size(), 12u);
    EXPECT_TRUE(json["sheet"][0].get<std::string>().ends_with("      0,98"));
    EXPECT_EQ(json["sheet"][1], "");
}

TEST(Cli, SetReplacesTextsAndSelections) {
    const CliResult result = Cli({"--set", "main.ComboBox1=1", "--set", "main.Edit3=12000"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    const nlohmann::json json = result.Json();
    EXPECT_EQ(json["fields"]["main.ComboBox1"], "1");
    EXPECT_EQ(json["fields"]["main.Edit1"], "20");
    EXPECT_EQ(json["fields"]["main.Edit25"], "46,9933437103284");
}

TEST(Cli, EqualsFormAndCommaText) {
    const CliResult result = Cli({"--set=settings.Edit10=35,5", "--set", "main.Edit2=-35"});
    ASSERT_EQ(result.status, kExitCompleted) << result.err;
    EXPECT_EQ(result.Json()["fields"]["settings.Edit10"], "35,5");
    EXPECT_EQ(result.Json()["fields"]["main.Edit1"], "20");
}

TEST(Cli, FailedRunReportsTheMessageAndThePartialFields) {
    const CliResult result = Cli({"--set", "main.Edit7=100,5"});
    EXPECT_EQ(result.status, kExitRunFailed);
    const nlohmann::json json = result.Json();
    EXPECT_EQ(json["error"], "'100,5' is not a valid integer value.");
    EXPECT_EQ(json["fields"]["main.Edit8"], "0,0650844519638958");
    EXPECT_EQ(json["fields"]["main.Edit10"], "0");
    EXPECT_EQ(json["sheet"].size(), 8u);
}

TEST(Cli, FreeTextPurpose) {
    const CliResult result = Cli({"--set", "main.ComboBox1=-1"});
    EXPECT_EQ(result.status, kExitRunFailed);
    EXPECT_EQ(result.Json()["error"], "Назначение здания не выбрано из списка.");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

class CliUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndOneLine) {
    const CliResult result = Cli(GetParam().args);
    EXPECT_EQ(result.status, kExitUsage);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsage,
    testing::Values(UsageCase{"UnknownField", {"--set", "main.Edit99=1"}, "main.Edit99"},
                    UsageCase{"UnknownWindow", {"--set", "other.Edit2=1"}, "other.Edit2"},
                    UsageCase{"NoEquals", {"--set", "main.Edit2"}, "main.Edit2"},
                    UsageCase{"ChoiceNotAnIndex", {"--set", "main.ComboBox1=Баня"}, "Баня"},
                    UsageCase{"ChoiceOutOfRange", {"--set", "main.ComboBox1=15"}, "ComboBox1"},
                    UsageCase{"ZoneHasNoFreeText", {"--set", "settings.ComboBox1=-1"}, "ComboBox1"},
                    UsageCase{"InvalidUtf8", {"--set", "main.Edit2=\xff"}, "UTF-8"},
                    UsageCase{"UnknownOption", {"--frobnicate"}, "frobnicate"},
                    UsageCase{"StrayArgument", {"main.Edit2=1"}, "main.Edit2=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, HelpListsEveryFieldWithItsDefault) {
    const CliResult result = Cli({"--help"});
    EXPECT_EQ(result.status, kExitCompleted);
    EXPECT_NE(result.out.find("settings.Edit10: lower calorific value"), std::string::npos);
    EXPECT_NE(result.out.find("\"33,520\""), std::string::npos);
    EXPECT_NE(result.out.find("main.Edit25"), std::string::npos);
    EXPECT_NE(result.out.find("0: Жилое здание"), std::string::npos);
}

}  // namespace
}  // namespace heatload
