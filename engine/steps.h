#pragma once

// The steps of the calculation run as a stopped run names them and as the report shows them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/fields.h"
#include "engine/technical_sheet.h"

namespace heatload {

// A quantity a step determines that no field displays and the sheet does not log, but a
// later step puts in: the hot-water base load of the heating period.
enum class Intermediate { HotWaterBaseLoad };

// The steps of the calculation run as a checker reads them in the report: what each step
// determines, its formula in symbols, the same formula with the numbers put in, the figure
// it gives and where the formula or table comes from.
//
// The texts use a small notation that the report renders:
//   _{o}         a subscript,          ^{год}          a superscript,
//   {main.Edit2} the text of a field,  {alpha}, {q_o} … the logged value of a coefficient,
//   {Q_hm}       an intermediate quantity of an earlier step,
//   a line break  "\n" between two formulas of one step.
// A field, coefficient or intermediate put into a formula is bracketed when it is negative.
// A unit follows its number after a non-breaking space, so that the two never part.
struct CalculationStep {
    // Which buildings the step is shown for.
    enum class Applies { Always, Residential, Public };
    // A formula with its result, or a plain statement "symbol: result" (the ventilation of a
    // residential building, which is not calculated).
    enum class Kind { Formula, Statement };

    Applies applies;
    Kind kind;
    std::string_view title;    // what the step determines
    std::string_view formula;  // in symbols
    std::string_view numbers;  // with the numbers put in; empty when read from a table
    std::variant<Field, Coefficient, Intermediate> result;
    std::string_view unit;    // the unit after the result; empty for a pure number
    std::string_view source;  // where the formula or table comes from
    bool climate;             // the step takes climate data the user entered
};

// The steps of the calculation run, as a stopped run names the one it stopped at.
enum class RunStep {
    Alpha,
    Characteristics,
    IndoorTemperature,
    Infiltration,
    HeatingLoad,
    VentilationLoad,
    HotWaterLoad,
    AnnualHeating,
    AnnualVentilation,
    AnnualHotWater,
    AnnualGasHeating,
    AnnualGasVentilation,
    AnnualGasHotWater,
    AnnualGasTotal,
    AnnualLoadTotal,
    HourlyGasHeating,
    HourlyGasVentilation,
    HourlyGasHotWater,
    HourlyGasTotal,
};

// The formulas the report shows for a step of the run, one to three.
struct ShownSteps {
    static constexpr std::size_t kMost = 3;
    std::array<CalculationStep, kMost> steps;
    std::size_t count;
    constexpr const CalculationStep* begin() const { return steps.data(); }
    constexpr const CalculationStep* end() const { return steps.data() + count; }
};

// One step of the run, its one record: what the error box says when the run stops there
// ("Расчет остановлен при …" and the fields the step reads, in the order it reads them), and
// the formulas the report shows for it (each field they put in is one the step reads).
struct RunStepRecord {
    RunStep step;
    std::string_view during;  // "расчете годового расхода газа на отопление"
    std::initializer_list<Field> reads;
    ShownSteps shown;
};

// The steps in the order the report shows them: the run's order, but for the total annual
// load, which the report puts after the annual loads it adds up.
std::span<const RunStepRecord> RunSteps();
const RunStepRecord& RecordOf(RunStep step);

// The source of the climate data, as the steps that use them cite it.
inline constexpr std::string_view kClimateSource =
    "климатические данные — по СНиП 23-01-99 / СП 131.13330, введены пользователем";

// The key an intermediate quantity is put in by ("Q_hm"), and the quantity a key names.
std::string_view IntermediateKey(Intermediate quantity);
std::optional<Intermediate> IntermediateFromKey(std::string_view key);

// The number text of an intermediate quantity, computed from the fields of a completed run
// exactly as the run computes it; empty when the fields do not hold a valid input.
std::string IntermediateText(Intermediate quantity, const FieldAccess& fields);

}  // namespace heatload
