#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

using Expected = std::map<Field, std::string>;

class CalculationRun : public testing::Test {
protected:
    // Runs once; returns the failure's error-box text, or the empty text when it completed.
    std::string Run() {
        try {
            engine.Button1Click();
        } catch (const Failure& failure) {
            return ErrorBoxText(failure);
        }
        return {};
    }

    void ExpectFields(const Expected& expected) {
        for (const auto& [field, text] : expected) {
            EXPECT_EQ(fields.FieldText(field), text) << FieldKey(field);
        }
    }

    std::vector<std::string> SheetValues() const {
        std::vector<std::string> values;
        const auto& lines = sheet.Lines();
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            const std::string_view label = AllCoefficients()[i / 2].label;
            EXPECT_TRUE(lines[i].starts_with(label)) << lines[i];
            EXPECT_EQ(lines[i + 1], "");
            values.push_back(lines[i].substr(label.size()));
        }
        return values;
    }

    static constexpr Field kResults[] = {
        Field::MainEdit1,  Field::MainEdit8,  Field::MainEdit9,  Field::MainEdit10,
        Field::MainEdit19, Field::MainEdit13, Field::MainEdit14, Field::MainEdit15,
        Field::MainEdit21, Field::MainEdit16, Field::MainEdit17, Field::MainEdit18,
        Field::MainEdit20, Field::MainEdit22, Field::MainEdit23, Field::MainEdit24,
        Field::MainEdit25};

    // Marks every field a run writes, so that a test sees which ones a stopped run reached.
    void MarkResults() {
        for (Field field : kResults) fields.SetFieldText(field, "previous");
    }

    std::vector<Field> WrittenResults() const {
        std::vector<Field> written;
        for (Field field : kResults) {
            if (fields.FieldText(field) != "previous") written.push_back(field);
        }
        return written;
    }

    ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    SheetLines sheet;
    Engine engine{grids, fields, sheet};
};

TEST_F(CalculationRun, DefaultResidentialBuilding) {
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(SheetValues(), (std::vector<std::string>{"0,98", "0,53", "0", "0,0766233255648602",
                                                       "0,25", "0,8"}));
    ExpectFields({{Field::MainEdit1, "18"},
                  {Field::MainEdit8, "0,0650844519638958"},
                  {Field::MainEdit9, "для ж/д не считается"},
                  {Field::MainEdit10, "0,0363715277777778"},
                  {Field::MainEdit19, "0,0211616161616162"},
                  {Field::MainEdit13, "131,210255159214"},
                  {Field::MainEdit14, "0"},
                  {Field::MainEdit15, "232,513257575758"},
                  {Field::MainEdit21, "363,723512734972"},
                  {Field::MainEdit16, "15657,5483483549"},
                  {Field::MainEdit17, "0"},
                  {Field::MainEdit18, "27746,2121212122"},
                  {Field::MainEdit20, "43403,7604695671"},
                  {Field::MainEdit22, "7,76664104581095"},
                  {Field::MainEdit23, "0"},
                  {Field::MainEdit24, "6,86553030303031"},
                  {Field::MainEdit25, "14,6321713488413"}});
}

TEST_F(CalculationRun, AdministrativeBuildingOf12000) {
    fields.Select(Field::MainComboBox1, 1);
    fields.SetFieldText(Field::MainEdit3, "12000");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(SheetValues(), (std::vector<std::string>{"0,98", "0,368", "0,076",
                                                       "0,0773436990424557", "0,25", "0,8"}));
    ExpectFields({{Field::MainEdit1, "20"},
                  {Field::MainEdit8, "0,282178735019825"},
                  {Field::MainEdit9, "0,0540923413333333"},
                  {Field::MainEdit13, "586,063526579636"},
                  {Field::MainEdit14, "112,345632"},
                  {Field::MainEdit21, "930,922416155394"},
                  {Field::MainEdit22, "33,6728800739648"},
                  {Field::MainEdit23, "6,45493333333333"},
                  {Field::MainEdit25, "46,9933437103284"}});
}

TEST_F(CalculationRun, PublicBuildingWithoutVentilationCharacteristicShowsZero) {
    fields.SetFieldText(Field::MainEdit3, "2000");
    fields.Select(Field::MainComboBox1, 1);
    fields.SetFieldText(Field::MainEdit2, "-32");
    ASSERT_EQ(Run(), "");
    EXPECT_NE(fields.FieldText(Field::MainEdit9), "0");  // table C gives q_v for every purpose
}

TEST_F(CalculationRun, RepeatedRunsAgree) {
    fields.Select(Field::MainComboBox1, 8);
    ASSERT_EQ(Run(), "");
    const std::vector<std::string> firstSheet = sheet.Lines();
    std::vector<std::string> firstFields;
    for (Field field : kResults) firstFields.emplace_back(fields.FieldText(field));
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(sheet.Lines(), firstSheet);
    for (std::size_t i = 0; i < std::size(kResults); ++i) {
        EXPECT_EQ(fields.FieldText(kResults[i]), firstFields[i]);
    }
}

TEST_F(CalculationRun, AnnualGasTotalAddsTheDisplayedFigures) {
    fields.Select(Field::MainComboBox1, 9);
    ASSERT_EQ(Run(), "");
    const long double sum = (ReadNumber(fields.FieldText(Field::MainEdit16)) +
                             ReadNumber(fields.FieldText(Field::MainEdit17))) +
                            ReadNumber(fields.FieldText(Field::MainEdit18));
    EXPECT_EQ(fields.FieldText(Field::MainEdit20), WriteNumber(sum));
}

// A stopped run: its message, the sheet lines logged so far and the result fields it reached.
struct StopCase {
    const char* name;
    std::vector<std::pair<Field, std::string>> texts;
    std::vector<std::pair<Field, int>> selections;
    std::string message;
    std::size_t sheetLines;
    std::vector<Field> written;
};

class StoppedRun : public CalculationRun, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedRun, LeavesItsPartialWrites) {
    const StopCase& c = GetParam();
    for (const auto& [field, text] : c.texts) fields.SetFieldText(field, text);
    for (const auto& [field, index] : c.selections) fields.Select(field, index);
    MarkResults();
    sheet.Append("typed by the user");
    EXPECT_EQ(Run(), c.message);
    EXPECT_EQ(sheet.Lines().size(), c.sheetLines);
    EXPECT_EQ(WrittenResults(), c.written);
}

using F = Field;
const std::vector<Field> kUpToVentilation = {F::MainEdit1, F::MainEdit8, F::MainEdit9};
const std::vector<Field> kUpToHotWater = {F::MainEdit1,  F::MainEdit8, F::MainEdit9,
                                          F::MainEdit10, F::MainEdit19};
const std::vector<Field> kUpToAnnualLoads = {F::MainEdit1,  F::MainEdit8,  F::MainEdit9,
                                             F::MainEdit10, F::MainEdit19, F::MainEdit13,
                                             F::MainEdit14, F::MainEdit15};

INSTANTIATE_TEST_SUITE_P(
    Failures, StoppedRun,
    testing::Values(
        StopCase{"OutdoorBelowTable", {{F::MainEdit2, "-56"}}, {},
                 "'' is not a valid floating point value.", 0, {}},
        StopCase{"OutdoorNotANumber", {{F::MainEdit2, "-"}}, {},
                 "'-' is not a valid floating point value.", 0, {}},
        StopCase{"VolumeOverflow", {{F::MainEdit3, "1E400"}}, {}, "Floating point overflow.", 2, {}},
        StopCase{"ResidentialVolumeAboveTable", {{F::MainEdit3, "60000"}}, {},
                 "Объем жилого здания вне диапазона таблицы (от 100 до 50000 м3).", 6, {}},
        StopCase{"ResidentialVolumeBelowTable", {{F::MainEdit3, "99,9"}}, {},
                 "Объем жилого здания вне диапазона таблицы (от 100 до 50000 м3).", 6, {}},
        StopCase{"PurposeFreeText", {}, {{F::MainComboBox1, -1}},
                 "Назначение здания не выбрано из списка.", 6, {}},
        StopCase{"ConsumersNotInteger", {{F::MainEdit7, "100,5"}}, {},
                 "'100,5' is not a valid integer value.", 8, kUpToVentilation},
        StopCase{"WaterNormNotANumber", {{F::SettingsEdit1, "12O"}}, {},
                 "'12O' is not a valid floating point value.", 8, kUpToVentilation},
        StopCase{"RisersFreeText", {}, {{F::SettingsComboBox4, -1}},
                 "Изоляция стояков не выбрана из списка.", 8, kUpToVentilation},
        StopCase{"NoHoursOfSupply", {{F::SettingsEdit3, "0"}}, {},
                 "Floating point division by zero.", 8, kUpToVentilation},
        StopCase{"NoConsumersNoHours", {{F::SettingsEdit3, "0"}, {F::MainEdit7, "0"}}, {},
                 "Invalid floating point operation.", 8, kUpToVentilation},
        StopCase{"HotEqualsColdWater", {{F::SettingsEdit6, "5"}}, {},
                 "Floating point division by zero.", 12, kUpToVentilation},
        StopCase{"IndoorEqualsOutdoor", {{F::MainEdit2, "18"}}, {},
                 "Invalid floating point operation.", 12, kUpToHotWater},
        StopCase{"NoCalorificValue", {{F::SettingsEdit10, "0"}}, {},
                 "Floating point division by zero.", 12, kUpToAnnualLoads},
        StopCase{"NoCalorificValueNoLoad", {{F::SettingsEdit10, "0"}, {F::MainEdit11, "0"}}, {},
                 "Invalid floating point operation.", 12, kUpToAnnualLoads},
        StopCase{"IndoorColderThanOutdoor",
                 {{F::MainEdit2, "20"}, {F::MainEdit6, "1"}, {F::MainEdit5, "100"}},
                 {{F::MainComboBox1, 3}},
                 "Invalid floating point operation.", 6, {F::MainEdit1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
