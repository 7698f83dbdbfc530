// Tests of the calculation steps the report renders.
#include "engine/steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace heatload {
namespace {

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
    for (const CalculationStep& step : CalculationSteps()) {
        for (std::string_view text : {step.title, step.formula, step.numbers, step.source}) {
            for (std::size_t open = text.find('{'); open != std::string_view::npos;
                 open = text.find('{', open + 1)) {
                const std::size_t close = text.find('}', open);
                ASSERT_NE(close, std::string_view::npos) << text;
                const bool script = open > 0 && (text[open - 1] == '_' || text[open - 1] == '^');
                const std::string_view key = text.substr(open + 1, close - open - 1);
                if (!script) {
                    EXPECT_TRUE(NamesAValue(key)) << key << " in " << text;
                }
            }
        }
    }
}

// Each result field is the outcome of exactly one step for a residential and one for a
// public building, so that the report shows every figure of the run once.
TEST(CalculationSteps, ShowEveryResultOncePerBuilding) {
    for (const auto excluded : {CalculationStep::Applies::Public, CalculationStep::Applies::Residential}) {
        std::multiset<Field> shown;
        for (const CalculationStep& step : CalculationSteps()) {
            if (step.applies == excluded) continue;
            if (const auto* field = std::get_if<Field>(&step.result)) shown.insert(*field);
        }
        for (Field result : ResultFields()) EXPECT_EQ(shown.count(result), 1u) << FieldKey(result);
    }
}

}  // namespace
}  // namespace heatload
