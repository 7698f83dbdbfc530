// Tests of the checks of the inputs: each flags the fields it names with its exact message,
// and the default building and a text that is no number flag nothing.
#include "engine/input_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace heatload {
namespace {

constexpr int kYear = 2026;

struct CheckCase {
    const char* name;
    std::vector<std::pair<Field, const char*>> inputs;  // changed from the defaults
    std::vector<std::string> messages;                 // every warning, in order
    std::vector<Field> flagged;                        // the fields the warnings flag
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

class InputChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputChecks, FlagWithTheirMessages) {
    const CheckCase& c = GetParam();
    FieldSet fields;
    for (const auto& [field, text] : c.inputs) {
        if (IsChoice(field)) {
            fields.Select(field, std::stoi(text));
        } else {
            fields.SetFieldText(field, text);
        }
    }
    InputWarnings warnings;
    warnings.Check(fields, kYear);
    std::vector<std::string> messages;
    std::vector<Field> flagged;
    for (const InputWarning& warning : warnings.All()) {
        messages.push_back(warning.message);
        flagged.insert(flagged.end(), warning.fields.begin(), warning.fields.end());
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(flagged, c.flagged);
    for (Field field : c.flagged) EXPECT_TRUE(warnings.Flags(field)) << FieldKey(field);
}

using F = Field;

INSTANTIATE_TEST_SUITE_P(
    Cases, InputChecks,
    ::testing::Values(
        CheckCase{"DefaultsFlagNothing", {}, {}, {}},
        CheckCase{"TextsThatAreNoNumbersAreTheRunsToReport",
                  {{F::MainEdit4, "abc"}, {F::MainEdit2, "-"}, {F::SettingsEdit10, ""}}, {}, {}},
        CheckCase{"YearTypedInTwoDigits", {{F::MainEdit4, "75"}},
                  {"Год постройки здания «75» не является годом от 1800 до 2026"}, {F::MainEdit4}},
        CheckCase{"YearInTheFuture", {{F::MainEdit4, "2027"}},
                  {"Год постройки здания «2027» не является годом от 1800 до 2026"}, {F::MainEdit4}},
        CheckCase{"YearNotWhole", {{F::MainEdit4, "1999,5"}},
                  {"Год постройки здания «1999,5» не является годом от 1800 до 2026"}, {F::MainEdit4}},
        CheckCase{"YearsOnTheEdgesArePlausible", {{F::MainEdit4, "1800"}}, {}, {}},
        CheckCase{"ConsumersNotWhole", {{F::MainEdit7, "100,5"}},
                  {"Количество потребителей «100,5» не является целым числом"}, {F::MainEdit7}},
        CheckCase{"NegativeConsumers", {{F::MainEdit7, "-5"}},
                  {"Количество потребителей «-5» меньше 1"}, {F::MainEdit7}},
        CheckCase{"NoVolumeNoHeight", {{F::MainEdit3, "0"}, {F::MainEdit5, "-1"}},
                  {"Объем здания по наружному обмеру «0» не больше нуля",
                   "Свободная высота здания «-1» не больше нуля"},
                  {F::MainEdit3, F::MainEdit5}},
        CheckCase{"HeightAboveFiveHundred", {{F::MainEdit5, "500,5"}},
                  {"Свободная высота здания «500,5» больше 500 м"}, {F::MainEdit5}},
        CheckCase{"DurationsAboveAYear",
                  {{F::MainEdit11, "366"}, {F::SettingsEdit8, "366"}, {F::SettingsEdit9, "400"}},
                  {"Продолжительность отопительного периода «366» больше 365 сут",
                   "Продолжительность горячего водоснабжения в отопительный период «366» больше 365 сут",
                   "Продолжительность горячего водоснабжения в неотопительный период «400» больше 365 сут",
                   "Продолжительности горячего водоснабжения в отопительный («366») и неотопительный "
                   "(«400») периоды в сумме больше 365 сут"},
                  {F::MainEdit11, F::SettingsEdit8, F::SettingsEdit9, F::SettingsEdit8, F::SettingsEdit9}},
        CheckCase{"HotWaterDaysAddUpToMoreThanAYear", {{F::SettingsEdit9, "216"}},
                  {"Продолжительности горячего водоснабжения в отопительный («150») и неотопительный "
                   "(«216») периоды в сумме больше 365 сут"},
                  {F::SettingsEdit8, F::SettingsEdit9}},
        CheckCase{"HotWaterOutOfStepWithHeating", {{F::MainEdit11, "214"}},
                  {"Продолжительность горячего водоснабжения в отопительный период «150» отличается от "
                   "продолжительности отопительного периода «214»: обычно горячее водоснабжение работает "
                   "весь отопительный период"},
                  {F::SettingsEdit8}},
        CheckCase{"MeanColderThanTheDesignTemperature", {{F::MainEdit12, "-32"}},
                  {"Средняя температура наружного воздуха за отопительный период «-32» не выше расчетной "
                   "температуры наружного воздуха «-32»"},
                  {F::MainEdit12}},
        CheckCase{"MeanTooWarmForAHeatingPeriod", {{F::MainEdit12, "8"}},
                  {"Средняя температура наружного воздуха за отопительный период «8» не ниже 8 °С, а "
                   "отопительный период определяется среднесуточной температурой наружного воздуха не "
                   "выше 8 °С"},
                  {F::MainEdit12}},
        CheckCase{"DesignTemperatureAboveZero", {{F::MainEdit2, "3"}, {F::MainEdit12, "5"}},
                  {"Расчетная температура наружного воздуха «3» выше 0 °С"}, {F::MainEdit2}},
        CheckCase{"ColdWaterNotColderThanHot", {{F::SettingsEdit2, "60"}, {F::SettingsEdit7, "70"}},
                  {"Температура водопроводной воды в отопительный период «60» не ниже температуры горячей "
                   "воды «60»",
                   "Температура водопроводной воды в неотопительный период «70» не ниже температуры "
                   "горячей воды «65»"},
                  {F::SettingsEdit2, F::SettingsEdit7}},
        CheckCase{"GasAndEfficiencyOutsideTheirRanges", {{F::SettingsEdit10, "24,9"}, {F::SettingsEdit11, "101"}},
                  {"Низшая теплота сгорания газа «24,9» вне диапазона от 25 до 45 МДж/нм³",
                   "КПД теплогенерирующей установки «101» вне диапазона от 50 до 100 %"},
                  {F::SettingsEdit10, F::SettingsEdit11}},
        CheckCase{"ResidentialNormLeftForABathHouse", {{F::MainComboBox1, "9"}},
                  {"Норма расхода воды на горячее водоснабжение «120» — норма для жилого здания: проверьте "
                   "норму расхода горячей воды для назначения «Баня»"},
                  {F::SettingsEdit1}},
        CheckCase{"ExponentLetterWithoutDigits", {{F::MainEdit3, "2000e"}},
                  {"Значение «2000e» прочитано как 2000"}, {F::MainEdit3}},
        CheckCase{"LenientTextsOfEveryKind",
                  {{F::MainEdit4, "2000E"}, {F::MainEdit12, "-,"}, {F::SettingsEdit3, "5e+"},
                   {F::SettingsEdit10, "33,5e-"}},
                  {"Значение «-,» прочитано как 0", "Значение «2000E» прочитано как 2000",
                   "Значение «5e+» прочитано как 5", "Значение «33,5e-» прочитано как 33,5"},
                  {F::MainEdit12, F::MainEdit4, F::SettingsEdit3, F::SettingsEdit10}},
        // A lone comma is read as 0, which the volume's own check flags as well.
        CheckCase{"LoneCommaAndWhatItIsReadAs", {{F::MainEdit3, ","}},
                  {"Значение «,» прочитано как 0", "Объем здания по наружному обмеру «,» не больше нуля"},
                  {F::MainEdit3, F::MainEdit3}},
        CheckCase{"OnlyTheLenientTextAmongOthers",
                  {{F::MainEdit3, "2E3"}, {F::MainEdit5, "10,"}, {F::SettingsEdit10, "3,352e1"},
                   {F::MainEdit2, "-32e"}, {F::MainEdit12, "-32"}},
                  {"Значение «-32e» прочитано как -32",
                   "Средняя температура наружного воздуха за отопительный период «-32» не выше "
                   "расчетной температуры наружного воздуха «-32e»"},
                  {F::MainEdit2, F::MainEdit12}},
        CheckCase{"ResidentialNormKeptForAHome", {{F::MainComboBox1, "0"}, {F::SettingsEdit1, "120,0"}}, {}, {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(InputChecksAgain, ReuseTheirBuffersAndForgetTheWarningsBefore) {
    FieldSet fields;
    fields.SetFieldText(Field::MainEdit4, "75");
    InputWarnings warnings;
    warnings.Check(fields, kYear);
    ASSERT_EQ(warnings.All().size(), 1u);
    fields.SetFieldText(Field::MainEdit4, "1975");
    fields.SetFieldText(Field::MainEdit7, "0");
    warnings.Check(fields, kYear);
    std::string joined;
    warnings.AppendJoined(joined);
    EXPECT_EQ(joined, "Количество потребителей «0» меньше 1");
    EXPECT_FALSE(warnings.Flags(Field::MainEdit4));
    EXPECT_EQ(warnings.MessagesFor(Field::MainEdit7), "Количество потребителей «0» меньше 1");
}

// The check of the texts reads the number as the run read it when the run's engine is given,
// and the same number without it.
TEST(InputChecksAgain, LenientTextsReadTheSameAfterARun) {
    FieldSet fields;
    fields.SetFieldText(Field::SettingsEdit11, "9e1e");
    InputWarnings warnings;
    warnings.Check(fields, kYear);
    EXPECT_TRUE(warnings.Empty());  // no number: the run's to report
    fields.SetFieldText(Field::SettingsEdit11, "9e");
    warnings.Check(fields, kYear);
    std::string joined;
    warnings.AppendJoined(joined);
    EXPECT_EQ(joined, "Значение «9e» прочитано как 9; КПД теплогенерирующей установки «9e» вне диапазона "
                      "от 50 до 100 %");
    EXPECT_EQ(warnings.MessagesFor(Field::SettingsEdit11), joined);
}

}  // namespace
}  // namespace heatload
