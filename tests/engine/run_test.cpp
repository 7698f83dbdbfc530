// Tests of the calculation run: worked buildings, repeated runs and where a failure stops it.
#include <gtest/gtest.h>

#include <map>
#include <span>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "tests/common/worked_runs.h"

namespace heatload {
namespace {

using Expected = std::map<Field, std::string>;

class CalculationRun : public testing::Test {
  protected:
    // Runs once; returns the failure's error-box text, or the empty text when it completed.
    std::string Run() {
        // Button1Click performs one whole calculation. A Failure becomes the error-box text, which
        // ends in a period, unlike what().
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

    // Reads the sheet in pairs: a coefficient label plus its value, then an empty line. Pair i/2
    // must carry the label of the (i/2)-th entry of AllCoefficients, so the sheet has to follow
    // that order.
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

    // Every result field a run writes. The order matters: WrittenResults reports fields in this
    // order, and the kUpTo lists are compared against it.
    static constexpr Field kResults[] = {
        qty::t_j,      qty::Q_o,       qty::Q_v,    qty::Q_hw,     qty::Q_hws,    qty::Q_o_year,
        qty::Q_v_year, qty::Q_hw_year, qty::Q_year, qty::B_o_year, qty::B_v_year, qty::B_hw_year,
        qty::B_year,   qty::B_o,       qty::B_v,    qty::B_hw,     qty::B};

    // Marks every field a run writes, so that a test sees which ones a stopped run reached.
    void MarkResults() {
        for (Field field : kResults) fields.SetFieldText(field, "previous");
    }

    // A field still reading "previous" counts as not written, so a run that writes that exact text
    // would look as if it stopped early.
    std::vector<Field> WrittenResults() const {
        std::vector<Field> written;
        for (Field field : kResults) {
            if (fields.FieldText(field) != "previous") written.push_back(field);
        }
        return written;
    }

    // The tests edit grids and fields after the engine is built, and the engine must see those
    // edits.
    ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    SheetLines sheet;
    Engine engine{grids, fields, sheet};
};

// Copies the worked-run string_views into strings so they compare directly with SheetValues.
std::vector<std::string> Texts(std::span<const std::string_view> values) {
    return {values.begin(), values.end()};
}

TEST_F(CalculationRun, DefaultResidentialBuilding) {
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(SheetValues(), Texts(worked::kDefaultSheet));
    for (const worked::FieldText& expected : worked::kDefaultRun) {
        EXPECT_EQ(fields.FieldText(expected.field), expected.text) << FieldKey(expected.field);
    }
}

// Purpose 1 at 12000 m³ is the OfficeSecondRun lookup case, where q_o is 0,368 and q_v is 0,076.
TEST_F(CalculationRun, AdministrativeBuildingOf12000) {
    fields.Select(qty::purpose, 1);
    fields.SetFieldText(qty::V, "12000");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(SheetValues(), Texts(worked::kOfficeSheet));
    for (const worked::FieldText& expected : worked::kOfficeRun) {
        EXPECT_EQ(fields.FieldText(expected.field), expected.text) << FieldKey(expected.field);
    }
}

// Table C gives every public purpose a ventilation characteristic; with a table whose q_v is
// 0 the ventilation figures of a public building are computed from it and show "0".
TEST_F(CalculationRun, PublicBuildingWithoutVentilationCharacteristicShowsZero) {
    // Row 3 of StringGrid3 holds q_v for the columns PublicPurposeColumns gives to purpose 1 (the
    // OfficeQv table edit changes the same row). Zeroing every column from first to over covers
    // any volume.
    const PurposeColumns office = PublicPurposeColumns(1);
    for (int column = office.first; column <= office.over; ++column) {
        grids.StringGrid3.Assign(column, 3, "0");
    }
    fields.Select(qty::purpose, 1);
    fields.SetFieldText(qty::V, "12000");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(SheetValues()[2], "0");
    for (Field ventilation : {qty::Q_v, qty::Q_v_year, qty::B_v_year, qty::B_v}) {
        EXPECT_EQ(fields.FieldText(ventilation), "0") << FieldKey(ventilation);
    }
    EXPECT_EQ(fields.FieldText(qty::Q_o), worked::TextOf(worked::kOfficeRun, qty::Q_o));
}

// Both runs use the same engine. The sheet after the second run equals the first, so a run
// replaces the sheet's lines instead of appending to them.
TEST_F(CalculationRun, RepeatedRunsAgree) {
    fields.Select(qty::purpose, 8);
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

// The bath-house of 7000 m³ at −28,5 °C: the totals are the sums of the figures as displayed,
// 36226,8054393354 + 122931,2 + 27746,2121212122 and 1566,25734315739 + … , to 15 digits.
TEST_F(CalculationRun, TotalsAddTheDisplayedFigures) {
    fields.Select(qty::purpose, 9);
    fields.SetFieldText(qty::V, "7000");
    fields.SetFieldText(qty::t_o, "-28,5");
    ASSERT_EQ(Run(), "");
    // The same holds for the other totals: 303,580629581631 + 1030,163456 + 232,513257575758 =
    // 1566,257343157389, written as 1566,25734315739; and 15,3820165952734 + 52,1969777777778 +
    // 6,86553030303031 gives 74,4445246760815.
    ExpectFields({{qty::B_o_year, "36226,8054393354"},
                  {qty::B_v_year, "122931,2"},
                  {qty::B_hw_year, "27746,2121212122"},
                  {qty::B_year, "186904,217560548"},
                  {qty::Q_o_year, "303,580629581631"},
                  {qty::Q_v_year, "1030,163456"},
                  {qty::Q_hw_year, "232,513257575758"},
                  {qty::Q_year, "1566,25734315739"},
                  {qty::B_o, "15,3820165952734"},
                  {qty::B_v, "52,1969777777778"},
                  {qty::B_hw, "6,86553030303031"},
                  {qty::B, "74,4445246760815"}});
}

// A stopped run: its message, the sheet lines logged so far and the result fields it reached.
struct StopCase {
    // texts and selections change the default fields. sheetLines counts the sheet lines after the
    // failure, and written lists the result fields reached, in kResults order.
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
    // Texts are set before selections; selections are made after all texts are in place.
    for (const auto& [field, text] : c.texts) fields.SetFieldText(field, text);
    for (const auto& [field, index] : c.selections) fields.Select(field, index);
    MarkResults();
    // Cases expecting 0 lines show that the run clears this line before it fails, even when it
    // fails first.
    sheet.Append("typed by the user");
    EXPECT_EQ(Run(), c.message);
    EXPECT_EQ(sheet.Lines().size(), c.sheetLines);
    EXPECT_EQ(WrittenResults(), c.written);
}

using F = Field;
// Each kUpTo list is a prefix of kResults in the same order, since WrittenResults reports in that
// order.
const std::vector<Field> kUpToVentilation = {qty::t_j, qty::Q_o, qty::Q_v};
const std::vector<Field> kUpToHotWater = {qty::t_j, qty::Q_o, qty::Q_v, qty::Q_hw, qty::Q_hws};
const std::vector<Field> kUpToAnnualLoads = {qty::t_j,      qty::Q_o,      qty::Q_v,
                                             qty::Q_hw,     qty::Q_hws,    qty::Q_o_year,
                                             qty::Q_v_year, qty::Q_hw_year};

// Each logged coefficient takes two lines, so the counts 0, 2, 6, 8 and 12 show how far logging
// got before the stop. Every message carries the error-box period. An outdoor -56 fails exactly as
// in PoiskAlva. The last case writes t_j but then fails with 6 lines.
INSTANTIATE_TEST_SUITE_P(
    Failures, StoppedRun,
    testing::Values(
        StopCase{"OutdoorBelowTable",
                 {{qty::t_o, "-56"}},
                 {},
                 "'' is not a valid floating point value.",
                 0,
                 {}},
        StopCase{"OutdoorNotANumber",
                 {{qty::t_o, "-"}},
                 {},
                 "'-' is not a valid floating point value.",
                 0,
                 {}},
        StopCase{"VolumeOverflow", {{qty::V, "1E400"}}, {}, "Floating point overflow.", 2, {}},
        StopCase{"ResidentialVolumeAboveTable",
                 {{qty::V, "60000"}},
                 {},
                 "Объем жилого здания вне диапазона таблицы (от 100 до 50000 м3).",
                 6,
                 {}},
        StopCase{"ResidentialVolumeBelowTable",
                 {{qty::V, "99,9"}},
                 {},
                 "Объем жилого здания вне диапазона таблицы (от 100 до 50000 м3).",
                 6,
                 {}},
        StopCase{"PurposeFreeText",
                 {},
                 {{qty::purpose, -1}},
                 "Назначение здания не выбрано из списка.",
                 6,
                 {}},
        StopCase{"ConsumersNotInteger",
                 {{qty::N, "100,5"}},
                 {},
                 "'100,5' is not a valid integer value.",
                 8,
                 kUpToVentilation},
        StopCase{"WaterNormNotANumber",
                 {{qty::a, "12O"}},
                 {},
                 "'12O' is not a valid floating point value.",
                 8,
                 kUpToVentilation},
        StopCase{"RisersFreeText",
                 {},
                 {{qty::risers, -1}},
                 "Изоляция стояков не выбрана из списка.",
                 8,
                 kUpToVentilation},
        StopCase{"NoHoursOfSupply",
                 {{qty::T, "0"}},
                 {},
                 "Floating point division by zero.",
                 8,
                 kUpToVentilation},
        StopCase{"NoConsumersNoHours",
                 {{qty::T, "0"}, {qty::N, "0"}},
                 {},
                 "Invalid floating point operation.",
                 8,
                 kUpToVentilation},
        StopCase{"HotEqualsColdWater",
                 {{qty::t_h, "5"}},
                 {},
                 "Floating point division by zero.",
                 12,
                 kUpToVentilation},
        StopCase{"IndoorEqualsOutdoor",
                 {{qty::t_o, "18"}},
                 {},
                 "Invalid floating point operation.",
                 12,
                 kUpToHotWater},
        StopCase{"NoCalorificValue",
                 {{qty::Q_n, "0"}},
                 {},
                 "Floating point division by zero.",
                 12,
                 kUpToAnnualLoads},
        StopCase{"NoCalorificValueNoLoad",
                 {{qty::Q_n, "0"}, {qty::z, "0"}},
                 {},
                 "Invalid floating point operation.",
                 12,
                 kUpToAnnualLoads},
        StopCase{"IndoorColderThanOutdoor",
                 {{qty::t_o, "20"}, {qty::w, "1"}, {qty::L, "100"}},
                 {{qty::purpose, 3}},
                 "Invalid floating point operation.",
                 6,
                 {qty::t_j}}),
    [](const auto& info) { return std::string(info.param.name); });

// A table cell edited between two runs: the engine that ran before reads the new text, as an
// engine made after the edit does, whatever the text (longer than usual, no number, beyond
// the double range).
struct TableEdit {
    const char* name;
    // The index is 1-based.
    int grid;  // 1, 2, 3: StringGrid1 …
    int column, row;
    const char* text;
    int purpose;
    const char* volume;
};

class EditedTable : public CalculationRun, public testing::WithParamInterface<TableEdit> {
  protected:
    // Maps 1, 2 and 3 to the three grids; any other value indexes outside the array.
    TextGrid& Grid(ReferenceGrids& of) const {
        TextGrid* grid[] = {&of.StringGrid1, &of.StringGrid2, &of.StringGrid3};
        return *grid[GetParam().grid - 1];
    }
    // Collects the error-box text (if the run failed), then every field in AllFields order, then
    // every sheet line, so any difference anywhere makes two outcomes unequal.
    static std::vector<std::string> Outcome(Engine& engine, const FieldSet& fields,
                                            const SheetLines& sheet) {
        std::vector<std::string> outcome;
        try {
            engine.Button1Click();
        } catch (const Failure& failure) {
            outcome.push_back(ErrorBoxText(failure));
        }
        for (const FieldInfo& info : AllFields())
            outcome.emplace_back(fields.FieldText(info.field));
        for (const std::string& line : sheet.Lines()) outcome.push_back(line);
        return outcome;
    }
};

TEST_P(EditedTable, IsReadAgainByAnEngineThatRanBefore) {
    const TableEdit& edit = GetParam();
    // Resets the field set before each run so outputs of an earlier run cannot leak into the next
    // one.
    auto building = [&](FieldSet& of) -> FieldSet& {
        of.Reset();
        of.Select(qty::purpose, edit.purpose);
        of.SetFieldText(qty::V, edit.volume);
        return of;
    };
    const std::vector<std::string> before = Outcome(engine, building(fields), sheet);
    // The edit lands between two runs of the same engine over the same grids.
    Grid(grids).Assign(edit.column, edit.row, edit.text);
    const std::vector<std::string> after = Outcome(engine, building(fields), sheet);

    FieldSet freshFields;
    SheetLines freshSheet;
    // A second engine built after the edit gives the reference outcome for the reused engine.
    Engine fresh(grids, freshFields, freshSheet);
    EXPECT_EQ(after, Outcome(fresh, building(freshFields), freshSheet));
    EXPECT_NE(after, before);  // the edited cell is one the run reads
}

// Edits cover a value with more digits than a long double holds, text that is no number, an
// emptied cell, and a value beyond the double range. The outcome may be a failure; it is compared
// either way.
INSTANTIATE_TEST_SUITE_P(
    Cells, EditedTable,
    testing::Values(TableEdit{"AlphaAtMinus30", 1, 6, 2, "1,1", 0, "2000"},
                    TableEdit{"TemperatureMinus35", 1, 7, 1, "-34,0", 0, "2000"},
                    TableEdit{"TemperatureBeyondDoubles", 1, 6, 1, "1E400", 0, "2000"},
                    TableEdit{"ResidentialQoLongText", 2, 16, 3, "0,5412345678901234567", 0,
                              "2000"},
                    TableEdit{"ResidentialQoNoNumber", 2, 16, 3, "x", 0, "2000"},
                    TableEdit{"ResidentialVolumeEmptied", 2, 17, 1, "", 0, "2000"},
                    TableEdit{"OfficeQv", 3, 1, 3, "0,2", 1, "12000"},
                    TableEdit{"OfficeVolume", 3, 1, 1, "11000", 1, "12000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
