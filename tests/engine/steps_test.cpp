// Tests of the calculation steps the report renders.
#include "engine/steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/quantities.h"

namespace heatload {
namespace {

// The report's steps, in the order it shows them.
std::vector<CalculationStep> ShownSteps() {
    std::vector<CalculationStep> steps;
    for (const RunStepRecord& record : RunSteps())
        steps.insert(steps.end(), record.shown.begin(), record.shown.end());
    return steps;
}

// The values a text of the steps' notation puts in: "{main.Edit2}" and the like, not scripts.
std::vector<std::string_view> PutIn(std::string_view text) {
    std::vector<std::string_view> keys;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) return keys;
        const bool script = open > 0 && (text[open - 1] == '_' || text[open - 1] == '^');
        if (!script) keys.push_back(text.substr(open + 1, close - open - 1));
    }
    return keys;
}

bool NamesAValue(std::string_view key) {
    if (FieldFromKey(key)) return true;
    for (const CoefficientInfo& info : AllCoefficients()) {
        if (info.key == key) return true;
    }
    return IntermediateFromKey(key).has_value();
}

// Every value a step's text puts in names a field, a coefficient or an intermediate quantity,
// and every brace closes.
TEST(CalculationSteps, PutInOnlyFieldsAndCoefficients) {
    for (const CalculationStep& step : ShownSteps()) {
        for (std::string_view text : {step.title, step.formula, step.numbers, step.source}) {
            EXPECT_EQ(std::count(text.begin(), text.end(), '{'),
                      std::count(text.begin(), text.end(), '}'))
                << text;
            for (std::string_view key : PutIn(text))
                EXPECT_TRUE(NamesAValue(key)) << key << " in " << text;
        }
    }
}

// A stopped run's error box lists the fields its step reads; every field the step's formulas
// put in is among them, so that the box names what the report would show.
TEST(CalculationSteps, StopNamesEveryFieldTheFormulasPutIn) {
    for (const RunStepRecord& record : RunSteps()) {
        const std::set<Field> reads(record.reads.begin(), record.reads.end());
        for (const CalculationStep& step : record.shown) {
            for (std::string_view text : {step.title, step.formula, step.numbers}) {
                for (std::string_view key : PutIn(text)) {
                    if (const std::optional<Field> field = FieldFromKey(key)) {
                        EXPECT_TRUE(reads.contains(*field))
                            << FieldKey(*field) << " in " << record.during;
                    }
                }
            }
        }
    }
}

// Each result field is the outcome of exactly one step for a residential and one for a
// public building, so that the report shows every figure of the run once.
TEST(CalculationSteps, ShowEveryResultOncePerBuilding) {
    for (const auto excluded :
         {CalculationStep::Applies::Public, CalculationStep::Applies::Residential}) {
        std::multiset<Field> shown;
        for (const CalculationStep& step : ShownSteps()) {
            if (step.applies == excluded) continue;
            if (const auto* field = std::get_if<Field>(&step.result)) shown.insert(*field);
        }
        for (Field result : ResultFields()) EXPECT_EQ(shown.count(result), 1u) << FieldKey(result);
    }
}

// The quantities' names in the code against the symbols the report's formulas give the fields:
// Q_{o}^{год} is qty::Q_o_year, t_{j} qty::t_j, so that a line of the run reads as its formula.
TEST(CalculationSteps, QuantityNamesAreTheFormulasSymbols) {
    const std::map<Field, std::string_view> names = {
        {qty::t_j, "t_j"},
        {qty::Q_o, "Q_o"},
        {qty::Q_v, "Q_v"},
        {qty::Q_hw, "Q_hw"},
        {qty::Q_hws, "Q_hws"},
        {qty::Q_o_year, "Q_o_year"},
        {qty::Q_v_year, "Q_v_year"},
        {qty::Q_hw_year, "Q_hw_year"},
        {qty::Q_year, "Q_year"},
        {qty::B_o_year, "B_o_year"},
        {qty::B_v_year, "B_v_year"},
        {qty::B_hw_year, "B_hw_year"},
        {qty::B_year, "B_year"},
        {qty::B_o, "B_o"},
        {qty::B_v, "B_v"},
        {qty::B_hw, "B_hw"},
        {qty::B, "B"},
    };
    for (const CalculationStep& step : ShownSteps()) {
        const auto* field = std::get_if<Field>(&step.result);
        if (field == nullptr) continue;
        std::string symbol(step.formula.substr(0, step.formula.find(" = ")));
        std::erase(symbol, '{');
        std::erase(symbol, '}');
        if (const std::size_t annual = symbol.find("^год"); annual != std::string::npos) {
            symbol.replace(annual, std::string_view("^год").size(), "_year");
        }
        ASSERT_TRUE(names.contains(*field)) << FieldKey(*field);
        EXPECT_EQ(symbol, names.at(*field)) << FieldKey(*field);
    }
}

// The inputs' names in the code against the symbols their fields' meanings give them.
TEST(CalculationSteps, InputNamesAreTheirFieldsSymbols) {
    const std::map<Field, std::string_view> symbols = {
        {qty::t_o, "t_o"},   {qty::w, "w"},     {qty::z, "z"},       {qty::t_m, "t_m"},
        {qty::V, "V"},       {qty::L, "L"},     {qty::Y, "Y"},       {qty::t_j, "t_j"},
        {qty::N, "N"},       {qty::a, "a"},     {qty::t_c, "t_c"},   {qty::T, "T"},
        {qty::t_hs, "t_hs"}, {qty::t_h, "t_h"}, {qty::t_cs, "t_cs"}, {qty::z_h, "z_h"},
        {qty::z_s, "z_s"},   {qty::Q_n, "Q_n"}, {qty::eta, "η"},
    };
    for (const auto& [field, symbol] : symbols) {
        // Appended rather than concatenated: GCC 12 warns falsely of overlapping copies in
        // `" " + std::string(...)`.
        std::string meaning(1, ' ');
        meaning.append(InfoOf(field).meaning).push_back(' ');
        std::string word(1, ' ');
        word.append(symbol);
        bool named = false;
        for (std::size_t at = meaning.find(word); at != std::string::npos;
             at = meaning.find(word, at + 1)) {
            const char after = meaning[at + word.size()];
            named = named || after == ',' || after == ' ';
        }
        EXPECT_TRUE(named) << FieldKey(field) << ": " << meaning;
    }
}

}  // namespace
}  // namespace heatload
