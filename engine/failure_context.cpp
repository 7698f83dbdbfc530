// Where a stopped calculation run stopped, in words for the error box.
#include "engine/failure_context.h"

#include <initializer_list>

#include "engine/number_text.h"

namespace heatload {
namespace {

using F = Field;

struct StepInfo {
    RunStep step;
    std::string_view during;  // "при …"
    std::initializer_list<Field> fields;
};

constexpr StepInfo kSteps[] = {
    {RunStep::Alpha, "поиске поправочного коэффициента α", {F::MainEdit2}},
    {RunStep::Characteristics,
     "поиске удельных характеристик здания q_o и q_v",
     {F::MainEdit3, F::MainComboBox1, F::MainEdit4}},
    {RunStep::IndoorTemperature,
     "определении расчетной температуры воздуха в здании",
     {F::MainComboBox1, F::MainEdit2}},
    {RunStep::Infiltration,
     "расчете коэффициента инфильтрации",
     {F::MainEdit6, F::MainEdit5, F::MainEdit1, F::MainEdit2}},
    {RunStep::HeatingLoad,
     "расчете часовой нагрузки отопления",
     {F::MainEdit3, F::MainEdit1, F::MainEdit2}},
    {RunStep::VentilationLoad,
     "расчете часовой нагрузки вентиляции",
     {F::MainEdit3, F::MainEdit1, F::MainEdit2}},
    {RunStep::HotWaterLoad,
     "расчете часовой нагрузки горячего водоснабжения",
     {F::MainEdit7, F::SettingsEdit1, F::SettingsEdit2, F::SettingsEdit6, F::SettingsEdit5,
      F::SettingsEdit7, F::SettingsEdit3, F::SettingsComboBox4, F::SettingsComboBox1}},
    {RunStep::AnnualHeating,
     "расчете годовой нагрузки отопления",
     {F::MainEdit8, F::MainEdit1, F::MainEdit2, F::MainEdit12, F::MainEdit11}},
    {RunStep::AnnualVentilation,
     "расчете годовой нагрузки вентиляции",
     {F::MainEdit9, F::MainEdit1, F::MainEdit2, F::MainEdit12, F::MainEdit11}},
    {RunStep::AnnualHotWater,
     "расчете годовой нагрузки горячего водоснабжения",
     {F::MainEdit10, F::MainEdit19, F::SettingsEdit8, F::SettingsEdit9}},
    {RunStep::AnnualGasHeating,
     "расчете годового расхода газа на отопление",
     {F::MainEdit13, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::AnnualGasVentilation,
     "расчете годового расхода газа на вентиляцию",
     {F::MainEdit14, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::AnnualGasHotWater,
     "расчете годового расхода газа на горячее водоснабжение",
     {F::MainEdit15, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::AnnualGasTotal,
     "суммировании годового расхода газа",
     {F::MainEdit16, F::MainEdit17, F::MainEdit18}},
    {RunStep::AnnualLoadTotal,
     "суммировании годовой тепловой нагрузки",
     {F::MainEdit15, F::MainEdit14, F::MainEdit13}},
    {RunStep::HourlyGasHeating,
     "расчете часового расхода газа на отопление",
     {F::MainEdit8, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::HourlyGasVentilation,
     "расчете часового расхода газа на вентиляцию",
     {F::MainEdit9, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::HourlyGasHotWater,
     "расчете часового расхода газа на горячее водоснабжение",
     {F::MainEdit10, F::MainEdit19, F::SettingsEdit10, F::SettingsEdit11}},
    {RunStep::HourlyGasTotal,
     "суммировании часового расхода газа",
     {F::MainEdit22, F::MainEdit23, F::MainEdit24}},
};

constexpr bool StepsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        if (static_cast<std::size_t>(kSteps[i].step) != i) return false;
    }
    return std::size(kSteps) == static_cast<std::size_t>(RunStep::HourlyGasTotal) + 1;
}
static_assert(StepsInEnumOrder(), "a step's words stand at its enum's place");

const StepInfo& InfoOf(RunStep step) { return kSteps[static_cast<std::size_t>(step)]; }

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// "«Name» = text" for a number, "«Name» = «text»" for a choice.
std::string Stated(Field field, const FieldAccess& fields) {
    const std::string_view text = fields.FieldText(field);
    return Quoted(FieldName(field)) + " = " + (IsChoice(field) ? Quoted(text) : std::string(text));
}

// The outdoor temperature below the last row of table A: the lookup read past its edge.
std::optional<std::string> OutsideTableA(const FieldAccess& fields, const ReferenceGrids& grids) {
    const std::string_view warmest = grids.StringGrid1.Cell(0, 1);
    const std::string_view coldest = grids.StringGrid1.Cell(kTableA.LastColumn(), 1);
    try {
        if (ReadNumber(fields.FieldText(F::MainEdit2)) >= ReadNumber(coldest)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return "расчетная температура наружного воздуха " + Quoted(fields.FieldText(F::MainEdit2)) +
           " вне таблицы (от " + std::string(coldest) + " до " + std::string(warmest) + " °С)";
}

std::string Detail(const StepInfo& info, std::optional<Field> unreadable, const FieldAccess& fields,
                   const ReferenceGrids& grids) {
    if (unreadable) {
        const bool integer = *unreadable == F::MainEdit7;
        return "поле " + Quoted(FieldName(*unreadable)) + " = " +
               Quoted(fields.FieldText(*unreadable)) +
               (integer ? " не является целым числом" : " не читается как число");
    }
    if (info.step == RunStep::Alpha) {
        if (std::optional<std::string> outside = OutsideTableA(fields, grids)) return *outside;
    }
    std::string detail;
    for (Field field : info.fields) {
        if (!detail.empty()) detail += ", ";
        detail += Stated(field, fields);
    }
    return detail;
}

}  // namespace

std::string DescribeStop(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                         const ReferenceGrids& grids) {
    const StepInfo& info = InfoOf(step);
    std::string text = "Расчет остановлен при " + std::string(info.during) + ": ";
    try {
        text += Detail(info, unreadable, fields, grids);
    } catch (const std::exception&) {
        text += "исходные данные недоступны";  // a window's field could not be read
    }
    return text + ".";
}

}  // namespace heatload
