// The steps of the calculation run: what the error box says of each when the run stops there,
// and how the report shows it, formula by formula, with the source of each formula and table.
#include "engine/steps.h"

#include <stdexcept>
#include <utility>

#include "engine/failure.h"
#include "engine/loads.h"
#include "engine/number_text.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

using Applies = CalculationStep::Applies;
using Kind = CalculationStep::Kind;
using C = Coefficient;
using I = Intermediate;

// clang-format off
// Parts that several formulas share.
#define HEATLOAD_TO_MW "·10^{−6}·4190/3600"
// Divides a load by the useful heat of a cubic metre of gas and scales by 3600. For example,
// "Q_{o}" followed by this becomes "Q_{o}/(Q_{н}·η/100)·3600".
#define HEATLOAD_GAS "/(Q_{н}·η/100)·3600"
// The same tail with the field texts put in: settings.Edit10 and Edit11 are qty::Q_n and qty::eta,
// which is why every gas step lists both in its reads.
#define HEATLOAD_GAS_NUMBERS "/({settings.Edit10}·{settings.Edit11}/100)·3600"
// The degree-day factor that turns an hourly load into an annual one: the hours of the heating
// period scaled by the ratio of its mean temperature difference to the design difference.
#define HEATLOAD_DEGREE_DAYS "·24·z·(t_{j} − t_{m})/(t_{j} − t_{o})"
// Field counterpart of the factor above: main.Edit11 is z, Edit1 is t_j, Edit12 is t_m and Edit2
// is t_o, matching the reads of both annual load steps that use it.
#define HEATLOAD_DEGREE_DAY_NUMBERS \
    "·24·{main.Edit11}·({main.Edit1} − {main.Edit12})/({main.Edit1} − {main.Edit2})"
// The method of specific indicators; its formulas and tables are cited by the quantity they
// give, since the report names no number of the method it cannot vouch for.
#define HEATLOAD_METHOD "МДК 4-05.2004, приложение 3: "
// Adjacent string literals join at compile time, so every gas step cites the method prefix
// followed by one shared description.
#define HEATLOAD_GAS_SOURCE \
    HEATLOAD_METHOD "расход газа по тепловой нагрузке, низшей теплоте сгорания газа и КПД установки"
// Placed between a number placeholder and its unit so that the rendered report never breaks the
// line between them.
#define NBSP "\u00a0"

// A step's formulas as its record keeps them: from a list of one to three.
template <std::size_t count, std::size_t... index>
constexpr ShownSteps StepsOf(const CalculationStep (&steps)[count], std::index_sequence<index...>) {
    // Expands to {steps[0], …, steps[count-1]}; the array slots past count stay
    // default-initialized and are never visited, because ShownSteps::end stops at count.
    return {{steps[index]...}, count};
}
template <std::size_t count>
constexpr ShownSteps Steps(const CalculationStep (&steps)[count]) {
    // A step written with more than kMost formulas fails to build instead of having its extra
    // formulas cut off.
    static_assert(count <= ShownSteps::kMost);
    // For count 2 the sequence is 0, 1, giving the two formulas in the order they were written.
    return StepsOf(steps, std::make_index_sequence<count>());
}

// One record per RunStep, in report order: the error-box phrase that completes "Расчет остановлен
// при …", the fields the step reads, and its shown formulas. AnnualLoadTotal stands after
// AnnualHotWater here although the enum places it after AnnualGasTotal. Steps whose formulas
// differ for residential and public buildings carry one entry per Applies value; Characteristics,
// for instance, shows q_o alone for a residential building and both q_o and q_v for a public one.
constexpr RunStepRecord kRunSteps[] = {
    {RunStep::Alpha, "поиске поправочного коэффициента α",
     {qty::t_o},
     Steps({
      {Applies::Always, Kind::Formula,
       "Поправочный коэффициент α (по таблице, t_{o} = {main.Edit2}" NBSP "°С)", "α", "", C::Alpha, "",
       HEATLOAD_METHOD "таблица поправочного коэффициента α к удельной отопительной характеристике",
       true},
     })},
    {RunStep::Characteristics, "поиске удельных характеристик здания q_o и q_v",
     {qty::V, qty::purpose, qty::Y},
     Steps({
      {Applies::Residential, Kind::Formula,
       "Удельная отопительная характеристика здания (по таблице, V = {main.Edit3}" NBSP "м³, год "
       "постройки {main.Edit4}, «{main.ComboBox1}»)",
       "q_{o}", "", C::Qo, "ккал/(м³·ч·°С)",
       HEATLOAD_METHOD "таблица удельных отопительных характеристик жилых зданий", false},
      {Applies::Public, Kind::Formula,
       "Удельная отопительная характеристика здания (по таблице, V = {main.Edit3}" NBSP "м³, "
       "«{main.ComboBox1}»)",
       "q_{o}", "", C::Qo, "ккал/(м³·ч·°С)",
       HEATLOAD_METHOD "таблица удельных тепловых характеристик общественных зданий", false},
      {Applies::Public, Kind::Formula,
       "Удельная вентиляционная характеристика здания (по таблице, V = {main.Edit3}" NBSP "м³, "
       "«{main.ComboBox1}»)",
       "q_{v}", "", C::Qv, "ккал/(м³·ч·°С)",
       HEATLOAD_METHOD "таблица удельных тепловых характеристик общественных зданий", false},
     })},
    {RunStep::IndoorTemperature, "определении расчетной температуры воздуха в здании",
     {qty::purpose, qty::t_o},
     Steps({
      {Applies::Always, Kind::Formula,
       "Расчетная температура воздуха в отапливаемом здании («{main.ComboBox1}», t_{o} = "
       "{main.Edit2}" NBSP "°С)",
       "t_{j}", "", qty::t_j, "°С",
       HEATLOAD_METHOD "расчетная температура воздуха в здании по его назначению", true},
     })},
    {RunStep::Infiltration, "расчете коэффициента инфильтрации",
     {qty::w, qty::L, qty::t_j, qty::t_o},
     Steps({
      {Applies::Always, Kind::Formula, "Расчетный коэффициент инфильтрации",
       "K_{и.р} = 10^{−2}·[2·g·L·(1 − (273 + t_{o})/(273 + t_{j})) + w^{2}]^{½}",
       "10^{−2}·[19,62·{main.Edit5}·(1 − (273 + {main.Edit2})/(273 + {main.Edit1})) + "
       "{main.Edit6}^{2}]^{½}",
       C::Kir, "", HEATLOAD_METHOD "формула расчетного коэффициента инфильтрации", true},
     })},
    {RunStep::HeatingLoad, "расчете часовой нагрузки отопления",
     {qty::V, qty::t_j, qty::t_o},
     Steps({
      {Applies::Always, Kind::Formula, "Расчетная часовая тепловая нагрузка отопления",
       "Q_{o} = (t_{j} − t_{o})·(1 + K_{и.р})·q_{o}·V·α" HEATLOAD_TO_MW,
       "({main.Edit1} − {main.Edit2})·(1 + {K_ir})·{q_o}·{main.Edit3}·{alpha}" HEATLOAD_TO_MW,
       qty::Q_o, "МВт", HEATLOAD_METHOD "формула расчетной часовой тепловой нагрузки отопления",
       true},
     })},
    {RunStep::VentilationLoad, "расчете часовой нагрузки вентиляции",
     {qty::V, qty::t_j, qty::t_o},
     Steps({
      {Applies::Residential, Kind::Statement,
       "Расчетная часовая тепловая нагрузка приточной вентиляции", "Q_{v}", "", qty::Q_v, "",
       HEATLOAD_METHOD "для жилых зданий нагрузка приточной вентиляции не определяется", false},
      {Applies::Public, Kind::Formula, "Расчетная часовая тепловая нагрузка приточной вентиляции",
       "Q_{v} = α·V·q_{v}·(t_{j} − t_{o})" HEATLOAD_TO_MW,
       "{alpha}·{main.Edit3}·{q_v}·({main.Edit1} − {main.Edit2})" HEATLOAD_TO_MW, qty::Q_v,
       "МВт", HEATLOAD_METHOD "формула расчетной часовой тепловой нагрузки приточной вентиляции",
       true},
     })},
    {RunStep::HotWaterLoad, "расчете часовой нагрузки горячего водоснабжения",
     {qty::N, qty::a, qty::t_c, qty::t_h, qty::t_hs,
      qty::t_cs, qty::T, qty::risers, qty::zone},
     Steps({
      {Applies::Always, Kind::Formula,
       "Средняя часовая нагрузка горячего водоснабжения в отопительный период без потерь "
       "трубопроводами",
       "Q_{hm} = N·a·(55 − t_{c})/T·10^{−6}",
       "{main.Edit7}·{settings.Edit1}·(55 − {settings.Edit2})/{settings.Edit3}·10^{−6}",
       I::HotWaterBaseLoad, "Гкал/ч",
       HEATLOAD_METHOD "формула средней часовой нагрузки горячего водоснабжения; норма a — по "
                       "СНиП 2.04.01-85, приложение 3, или по норме органа местного самоуправления",
       false},
      {Applies::Always, Kind::Formula,
       "Расчетная часовая нагрузка горячего водоснабжения в отопительный период",
       "Q_{hw} = (1 + K_{тп})·Q_{hm}·4190/3600", "(1 + {K_tp})·{Q_hm}·4190/3600", qty::Q_hw,
       "МВт",
       HEATLOAD_METHOD "формула нагрузки горячего водоснабжения с потерями теплоты "
                       "трубопроводами; коэффициент K_{тп} — по типу системы, стояков и "
                       "полотенцесушителей",
       false},
      {Applies::Always, Kind::Formula,
       "Часовая нагрузка горячего водоснабжения в неотопительный период",
       "Q_{hws} = Q_{hm}·β·(t_{hs} − t_{cs})/(t_{h} − t_{c})·4190/3600",
       "{Q_hm}·{beta}·({settings.Edit5} − {settings.Edit7})/({settings.Edit6} − {settings.Edit2})"
       "·4190/3600",
       qty::Q_hws, "МВт",
       HEATLOAD_METHOD "формула нагрузки горячего водоснабжения в неотопительный период; "
                       "коэффициент β — по зоне расположения здания",
       false},
     })},
    {RunStep::AnnualHeating, "расчете годовой нагрузки отопления",
     {qty::Q_o, qty::t_j, qty::t_o, qty::t_m, qty::z},
     Steps({
      {Applies::Always, Kind::Formula, "Годовая тепловая нагрузка отопления",
       "Q_{o}^{год} = Q_{o}" HEATLOAD_DEGREE_DAYS, "{main.Edit8}" HEATLOAD_DEGREE_DAY_NUMBERS,
       qty::Q_o_year, "МВт·ч", HEATLOAD_METHOD "формула годовой тепловой нагрузки отопления", true},
     })},
    {RunStep::AnnualVentilation, "расчете годовой нагрузки вентиляции",
     {qty::Q_v, qty::t_j, qty::t_o, qty::t_m, qty::z},
     Steps({
      {Applies::Residential, Kind::Formula,
       "Годовая тепловая нагрузка приточной вентиляции (для жилого здания не определяется)",
       "Q_{v}^{год}", "", qty::Q_v_year, "МВт·ч",
       HEATLOAD_METHOD "для жилых зданий нагрузка приточной вентиляции не определяется", false},
      {Applies::Public, Kind::Formula, "Годовая тепловая нагрузка приточной вентиляции",
       "Q_{v}^{год} = Q_{v}" HEATLOAD_DEGREE_DAYS, "{main.Edit9}" HEATLOAD_DEGREE_DAY_NUMBERS,
       qty::Q_v_year, "МВт·ч",
       HEATLOAD_METHOD "формула годовой тепловой нагрузки приточной вентиляции", true},
     })},
    {RunStep::AnnualHotWater, "расчете годовой нагрузки горячего водоснабжения",
     {qty::Q_hw, qty::Q_hws, qty::z_h, qty::z_s},
     Steps({
      {Applies::Always, Kind::Formula, "Годовая тепловая нагрузка горячего водоснабжения",
       "Q_{hw}^{год} = Q_{hw}·24·z_{h} + Q_{hws}·24·z_{s}",
       "{main.Edit10}·24·{settings.Edit8} + {main.Edit19}·24·{settings.Edit9}", qty::Q_hw_year,
       "МВт·ч", HEATLOAD_METHOD "формула годовой тепловой нагрузки горячего водоснабжения", false},
     })},
    {RunStep::AnnualLoadTotal, "суммировании годовой тепловой нагрузки",
     {qty::Q_hw_year, qty::Q_v_year, qty::Q_o_year},
     Steps({
      {Applies::Always, Kind::Formula, "Общая годовая тепловая нагрузка",
       "Q^{год} = Q_{hw}^{год} + Q_{v}^{год} + Q_{o}^{год}",
       "{main.Edit15} + {main.Edit14} + {main.Edit13}", qty::Q_year, "МВт·ч",
       HEATLOAD_METHOD "сумма годовых тепловых нагрузок", false},
     })},
    {RunStep::AnnualGasHeating, "расчете годового расхода газа на отопление",
     {qty::Q_o_year, qty::Q_n, qty::eta},
     Steps({
      {Applies::Always, Kind::Formula, "Годовой расход газа на отопление",
       "B_{o}^{год} = Q_{o}^{год}" HEATLOAD_GAS, "{main.Edit13}" HEATLOAD_GAS_NUMBERS, qty::B_o_year,
       "нм³", HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::AnnualGasVentilation, "расчете годового расхода газа на вентиляцию",
     {qty::Q_v_year, qty::Q_n, qty::eta},
     Steps({
      {Applies::Always, Kind::Formula, "Годовой расход газа на приточную вентиляцию",
       "B_{v}^{год} = Q_{v}^{год}" HEATLOAD_GAS, "{main.Edit14}" HEATLOAD_GAS_NUMBERS, qty::B_v_year,
       "нм³", HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::AnnualGasHotWater, "расчете годового расхода газа на горячее водоснабжение",
     {qty::Q_hw_year, qty::Q_n, qty::eta},
     Steps({
      {Applies::Always, Kind::Formula, "Годовой расход газа на горячее водоснабжение",
       "B_{hw}^{год} = Q_{hw}^{год}" HEATLOAD_GAS, "{main.Edit15}" HEATLOAD_GAS_NUMBERS,
       qty::B_hw_year, "нм³", HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::AnnualGasTotal, "суммировании годового расхода газа",
     {qty::B_o_year, qty::B_v_year, qty::B_hw_year},
     Steps({
      {Applies::Always, Kind::Formula, "Общий годовой расход газа",
       "B^{год} = B_{o}^{год} + B_{v}^{год} + B_{hw}^{год}",
       "{main.Edit16} + {main.Edit17} + {main.Edit18}", qty::B_year, "нм³",
       HEATLOAD_METHOD "сумма годовых расходов газа", false},
     })},
    {RunStep::HourlyGasHeating, "расчете часового расхода газа на отопление",
     {qty::Q_o, qty::Q_n, qty::eta},
     Steps({
      {Applies::Always, Kind::Formula, "Часовой расход газа на отопление",
       "B_{o} = Q_{o}" HEATLOAD_GAS, "{main.Edit8}" HEATLOAD_GAS_NUMBERS, qty::B_o, "нм³/ч",
       HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::HourlyGasVentilation, "расчете часового расхода газа на вентиляцию",
     {qty::Q_v, qty::Q_n, qty::eta},
     Steps({
      {Applies::Residential, Kind::Formula,
       "Часовой расход газа на приточную вентиляцию (для жилого здания не определяется)", "B_{v}",
       "", qty::B_v, "нм³/ч",
       HEATLOAD_METHOD "для жилых зданий нагрузка приточной вентиляции не определяется", false},
      {Applies::Public, Kind::Formula, "Часовой расход газа на приточную вентиляцию",
       "B_{v} = Q_{v}" HEATLOAD_GAS, "{main.Edit9}" HEATLOAD_GAS_NUMBERS, qty::B_v, "нм³/ч",
       HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::HourlyGasHotWater, "расчете часового расхода газа на горячее водоснабжение",
     {qty::Q_hw, qty::Q_hws, qty::Q_n, qty::eta},
     Steps({
      {Applies::Always, Kind::Formula, "Часовой расход газа на горячее водоснабжение",
       "B_{hw} = (Q_{hw} + Q_{hws})" HEATLOAD_GAS,
       "({main.Edit10} + {main.Edit19})" HEATLOAD_GAS_NUMBERS, qty::B_hw, "нм³/ч",
       HEATLOAD_GAS_SOURCE, false},
     })},
    {RunStep::HourlyGasTotal, "суммировании часового расхода газа",
     {qty::B_o, qty::B_v, qty::B_hw},
     Steps({
      {Applies::Always, Kind::Formula, "Общий часовой расход газа", "B = B_{o} + B_{v} + B_{hw}",
       "{main.Edit22} + {main.Edit23} + {main.Edit24}", qty::B, "нм³/ч",
       HEATLOAD_METHOD "сумма часовых расходов газа", false},
     })},
};

#undef HEATLOAD_TO_MW
#undef HEATLOAD_GAS
#undef HEATLOAD_GAS_NUMBERS
#undef HEATLOAD_DEGREE_DAYS
#undef HEATLOAD_DEGREE_DAY_NUMBERS
#undef HEATLOAD_METHOD
#undef HEATLOAD_GAS_SOURCE
#undef NBSP
// clang-format on

// Q_hm as the run forms it, from the fields it was formed from.
double BaseLoadOf(const FieldAccess& fields) {
    // Reads the four inputs from their current text, N as an integer and the others as doubles,
    // and passes them in the order the Q_hm formula of the hot-water step uses them.
    return HotWaterBaseLoad(
        ReadInteger(fields.FieldText(qty::N)), ReadDouble(fields.FieldText(qty::a)),
        ReadDouble(fields.FieldText(qty::t_c)), ReadDouble(fields.FieldText(qty::T)));
}

// Counts the records of each enumerator by its numeric value from Alpha through HourlyGasTotal, so
// a missing step and a duplicated one both give a count other than one. The bound assumes
// HourlyGasTotal stays the last enumerator; a step added after it would go unchecked unless the
// bound moves too.
constexpr bool EveryStepHasItsRecord() {
    for (std::size_t step = 0; step <= static_cast<std::size_t>(RunStep::HourlyGasTotal); ++step) {
        int records = 0;
        for (const RunStepRecord& record : kRunSteps) {
            // Records may appear in any order; only the number of matches per value matters.
            records += static_cast<std::size_t>(record.step) == step ? 1 : 0;
        }
        // Stops at the first step with no record or with two, failing the static_assert below.
        if (records != 1) return false;
    }
    return true;
}
// Checked at compile time, so RecordOf finds a record for every enumerator and RunSteps lists each
// step exactly once.
static_assert(EveryStepHasItsRecord(), "each step of the run has one record");

}  // namespace

// A view of the static table itself, so the span stays valid for the whole program and keeps the
// report order of kRunSteps.
std::span<const RunStepRecord> RunSteps() { return kRunSteps; }

// Linear search over the table; the returned reference points into static storage and never
// dangles.
const RunStepRecord& RecordOf(RunStep step) {
    for (const RunStepRecord& record : kRunSteps) {
        if (record.step == step) return record;
    }
    // Reached only for a RunStep value outside the enumerators, since the static_assert gives each
    // enumerator a record.
    throw std::logic_error("no record of a step of the run");
}

// The key is the name a formula uses in braces, as in "{Q_hm}" in the hot-water steps, so the
// report can find the quantity it stands for.
std::string_view IntermediateKey(Intermediate quantity) {
    switch (quantity) {
        case Intermediate::HotWaterBaseLoad:
            return "Q_hm";
    }
    // Reached only for a value outside the enumerators; the empty view matches no placeholder.
    return {};
}

// Compares against IntermediateKey rather than a second literal, so renaming the key in one place
// keeps both directions in step; any other key gives nullopt.
std::optional<Intermediate> IntermediateFromKey(std::string_view key) {
    if (key == IntermediateKey(Intermediate::HotWaterBaseLoad))
        return Intermediate::HotWaterBaseLoad;
    return std::nullopt;
}

// Recomputes the figure from the fields instead of storing it during the run, which is why it
// depends on the fields still holding the run's inputs.
std::string IntermediateText(Intermediate quantity, const FieldAccess& fields) {
    try {
        switch (quantity) {
            case Intermediate::HotWaterBaseLoad:
                // BaseLoadOf reads and computes inside the try, so a Failure raised by a read or
                // by HotWaterBaseLoad lands in the handler below.
                return WriteNumber(BaseLoadOf(fields));
        }
    } catch (const Failure&) {
        // Inputs that stopped the run have no intermediate figure to show.
    }
    // Reached both after a caught Failure and for a value outside the enumerators; the caller then
    // has no number to put in.
    return {};
}

}  // namespace heatload
