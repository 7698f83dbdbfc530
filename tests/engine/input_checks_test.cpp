// Tests of the checks of the inputs: each flags the fields it names with its exact message,
// and the default building and a text that is no number flag nothing.
#include "engine/input_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/quantities.h"

namespace heatload {
namespace {

// The year handed to Check, fixed so that results do not follow the clock; it is the top of the
// "от 1800 до 2026" range in the year messages.
constexpr int kYear = 2026;

// One case of the checks: the texts typed over a default FieldSet, and the exact warnings expected
// from them.
struct CheckCase {
    const char* name;
    std::vector<std::pair<Field, const char*>> inputs;  // changed from the defaults
    std::vector<std::string> messages;                  // every warning, in order
    std::vector<Field> flagged;                         // the fields the warnings flag
};

// Lets gtest print a failing parameter by its name instead of by its raw bytes.
std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }

class InputChecks : public ::testing::TestWithParam<CheckCase> {};

// Every case starts from a default FieldSet, so only the listed inputs differ from the default
// building.
TEST_P(InputChecks, FlagWithTheirMessages) {
    const CheckCase& c = GetParam();
    FieldSet fields;
    for (const auto& [field, text] : c.inputs) {
        // Choice fields carry their entry index as text, parsed with stoi, for example "9" for
        // purpose. Every other field takes the text as typed.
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
    // Flattens the warnings in their order and keeps duplicates, so a field that two warnings name
    // appears twice in flagged, as V does in the lone-comma case.
    for (const InputWarning& warning : warnings.All()) {
        messages.push_back(warning.message);
        flagged.insert(flagged.end(), warning.fields.begin(), warning.fields.end());
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(flagged, c.flagged);
    // Besides the order, each named field must also answer true to Flags.
    for (Field field : c.flagged) EXPECT_TRUE(warnings.Flags(field)) << FieldKey(field);
}

using F = Field;

// Texts that read as no number flag nothing, since the run reports them. Warnings follow the
// checks' own order, not the order of the inputs: t_m's lenient message comes before Y's. Defaults
// feed the sums: z_h 150 plus z_s 216 gives 366, over 365. A z of 214 differs from the default z_h
// of 150. A t_m of -32 equals the default t_o of -32. Where t_o is 3, t_m is set to 5 so that only
// t_o is flagged. "2E3", "10," and "3,352e1" read without a warning, and "120,0" for a home
// matches the residential norm.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputChecks,
    ::testing::Values(
        CheckCase{"DefaultsFlagNothing", {}, {}, {}},
        CheckCase{"TextsThatAreNoNumbersAreTheRunsToReport",
                  {{qty::Y, "abc"}, {qty::t_o, "-"}, {qty::Q_n, ""}},
                  {},
                  {}},
        CheckCase{"YearTypedInTwoDigits",
                  {{qty::Y, "75"}},
                  {"Год постройки здания «75» не является годом от 1800 до 2026"},
                  {qty::Y}},
        CheckCase{"YearInTheFuture",
                  {{qty::Y, "2027"}},
                  {"Год постройки здания «2027» не является годом от 1800 до 2026"},
                  {qty::Y}},
        CheckCase{"YearNotWhole",
                  {{qty::Y, "1999,5"}},
                  {"Год постройки здания «1999,5» не является годом от 1800 до 2026"},
                  {qty::Y}},
        CheckCase{"YearsOnTheEdgesArePlausible", {{qty::Y, "1800"}}, {}, {}},
        CheckCase{"ConsumersNotWhole",
                  {{qty::N, "100,5"}},
                  {"Количество потребителей «100,5» не является целым числом"},
                  {qty::N}},
        CheckCase{"NegativeConsumers",
                  {{qty::N, "-5"}},
                  {"Количество потребителей «-5» меньше 1"},
                  {qty::N}},
        CheckCase{"NoVolumeNoHeight",
                  {{qty::V, "0"}, {qty::L, "-1"}},
                  {"Объем здания по наружному обмеру «0» не больше нуля",
                   "Свободная высота здания «-1» не больше нуля"},
                  {qty::V, qty::L}},
        CheckCase{"HeightAboveFiveHundred",
                  {{qty::L, "500,5"}},
                  {"Свободная высота здания «500,5» больше 500 м"},
                  {qty::L}},
        CheckCase{
            "DurationsAboveAYear",
            {{qty::z, "366"}, {qty::z_h, "366"}, {qty::z_s, "400"}},
            {"Продолжительность отопительного периода «366» больше 365 сут",
             "Продолжительность горячего водоснабжения в отопительный период «366» больше 365 сут",
             "Продолжительность горячего водоснабжения в неотопительный период «400» больше 365 "
             "сут",
             "Продолжительности горячего водоснабжения в отопительный («366») и неотопительный "
             "(«400») периоды в сумме больше 365 сут"},
            {qty::z, qty::z_h, qty::z_s, qty::z_h, qty::z_s}},
        CheckCase{
            "HotWaterDaysAddUpToMoreThanAYear",
            {{qty::z_s, "216"}},
            {"Продолжительности горячего водоснабжения в отопительный («150») и неотопительный "
             "(«216») периоды в сумме больше 365 сут"},
            {qty::z_h, qty::z_s}},
        CheckCase{
            "HotWaterOutOfStepWithHeating",
            {{qty::z, "214"}},
            {"Продолжительность горячего водоснабжения в отопительный период «150» отличается от "
             "продолжительности отопительного периода «214»: обычно горячее водоснабжение работает "
             "весь отопительный период"},
            {qty::z_h}},
        CheckCase{
            "MeanColderThanTheDesignTemperature",
            {{qty::t_m, "-32"}},
            {"Средняя температура наружного воздуха за отопительный период «-32» не выше расчетной "
             "температуры наружного воздуха «-32»"},
            {qty::t_m}},
        CheckCase{
            "MeanTooWarmForAHeatingPeriod",
            {{qty::t_m, "8"}},
            {"Средняя температура наружного воздуха за отопительный период «8» не ниже 8 °С, а "
             "отопительный период определяется среднесуточной температурой наружного воздуха не "
             "выше 8 °С"},
            {qty::t_m}},
        CheckCase{"DesignTemperatureAboveZero",
                  {{qty::t_o, "3"}, {qty::t_m, "5"}},
                  {"Расчетная температура наружного воздуха «3» выше 0 °С"},
                  {qty::t_o}},
        CheckCase{
            "ColdWaterNotColderThanHot",
            {{qty::t_c, "60"}, {qty::t_cs, "70"}},
            {"Температура водопроводной воды в отопительный период «60» не ниже температуры "
             "горячей "
             "воды «60»",
             "Температура водопроводной воды в неотопительный период «70» не ниже температуры "
             "горячей воды «65»"},
            {qty::t_c, qty::t_cs}},
        CheckCase{"GasAndEfficiencyOutsideTheirRanges",
                  {{qty::Q_n, "24,9"}, {qty::eta, "101"}},
                  {"Низшая теплота сгорания газа «24,9» вне диапазона от 25 до 45 МДж/нм³",
                   "КПД теплогенерирующей установки «101» вне диапазона от 50 до 100 %"},
                  {qty::Q_n, qty::eta}},
        CheckCase{"ResidentialNormLeftForABathHouse",
                  {{qty::purpose, "9"}},
                  {"Норма расхода воды на горячее водоснабжение «120» — норма для жилого здания: "
                   "проверьте "
                   "норму расхода горячей воды для назначения «Баня»"},
                  {qty::a}},
        CheckCase{"ExponentLetterWithoutDigits",
                  {{qty::V, "2000e"}},
                  {"Значение «2000e» прочитано как 2000"},
                  {qty::V}},
        CheckCase{"LenientTextsOfEveryKind",
                  {{qty::Y, "2000E"}, {qty::t_m, "-,"}, {qty::T, "5e+"}, {qty::Q_n, "33,5e-"}},
                  {"Значение «-,» прочитано как 0", "Значение «2000E» прочитано как 2000",
                   "Значение «5e+» прочитано как 5", "Значение «33,5e-» прочитано как 33,5"},
                  {qty::t_m, qty::Y, qty::T, qty::Q_n}},
        // A lone comma is read as 0, which the volume's own check flags as well.
        CheckCase{
            "LoneCommaAndWhatItIsReadAs",
            {{qty::V, ","}},
            {"Значение «,» прочитано как 0", "Объем здания по наружному обмеру «,» не больше нуля"},
            {qty::V, qty::V}},
        CheckCase{"OnlyTheLenientTextAmongOthers",
                  {{qty::V, "2E3"},
                   {qty::L, "10,"},
                   {qty::Q_n, "3,352e1"},
                   {qty::t_o, "-32e"},
                   {qty::t_m, "-32"}},
                  {"Значение «-32e» прочитано как -32",
                   "Средняя температура наружного воздуха за отопительный период «-32» не выше "
                   "расчетной температуры наружного воздуха «-32e»"},
                  {qty::t_o, qty::t_m}},
        CheckCase{"ResidentialNormKeptForAHome", {{qty::purpose, "0"}, {qty::a, "120,0"}}, {}, {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A second Check on the same object must drop every earlier warning: after fixing Y and setting N
// to 0, only N's message is left.
TEST(InputChecksAgain, ReuseTheirBuffersAndForgetTheWarningsBefore) {
    FieldSet fields;
    fields.SetFieldText(qty::Y, "75");
    InputWarnings warnings;
    warnings.Check(fields, kYear);
    // One warning proves the first Check saw the two-digit year before the fields change.
    ASSERT_EQ(warnings.All().size(), 1u);
    fields.SetFieldText(qty::Y, "1975");
    fields.SetFieldText(qty::N, "0");
    warnings.Check(fields, kYear);
    std::string joined;
    // AppendJoined adds the messages to the given string; with one warning, no separator appears.
    warnings.AppendJoined(joined);
    EXPECT_EQ(joined, "Количество потребителей «0» меньше 1");
    EXPECT_FALSE(warnings.Flags(qty::Y));
    // MessagesFor gives the text of the warnings that name this field.
    EXPECT_EQ(warnings.MessagesFor(qty::N), "Количество потребителей «0» меньше 1");
}

// The check of the texts reads the number as the run read it when the run's engine is given,
// and the same number without it.
TEST(InputChecksAgain, LenientTextsReadTheSameAfterARun) {
    // The same object is checked twice, first with a text that reads as no number and then with a
    // lenient one.
    FieldSet fields;
    // A second exponent letter after "9e1" makes the text no number, so the checks stay silent and
    // leave it to the run.
    fields.SetFieldText(qty::eta, "9e1e");
    InputWarnings warnings;
    warnings.Check(fields, kYear);
    EXPECT_TRUE(warnings.Empty());  // no number: the run's to report
    // "9e" reads as 9. That gives a lenient-text warning first and then a failed 50 to 100 %
    // efficiency range, joined with "; ".
    fields.SetFieldText(qty::eta, "9e");
    warnings.Check(fields, kYear);
    std::string joined;
    warnings.AppendJoined(joined);
    EXPECT_EQ(joined,
              "Значение «9e» прочитано как 9; КПД теплогенерирующей установки «9e» вне диапазона "
              "от 50 до 100 %");
    // Both warnings name eta, so its own messages equal the whole joined text.
    EXPECT_EQ(warnings.MessagesFor(qty::eta), joined);
}

}  // namespace
}  // namespace heatload
