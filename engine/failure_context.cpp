// Where a stopped calculation run stopped, in words for the error box.
#include "engine/failure_context.h"

#include "engine/number_text.h"

namespace heatload {
namespace {

using F = Field;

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

std::string Detail(const RunStepRecord& info, std::optional<Field> unreadable, const FieldAccess& fields,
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
    for (Field field : info.reads) {
        if (!detail.empty()) detail += ", ";
        detail += Stated(field, fields);
    }
    return detail;
}

}  // namespace

std::string DescribeStop(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                         const ReferenceGrids& grids) {
    const RunStepRecord& info = RecordOf(step);
    std::string text = "Расчет остановлен при " + std::string(info.during) + ": ";
    try {
        text += Detail(info, unreadable, fields, grids);
    } catch (const std::exception&) {
        text += "исходные данные недоступны";  // a window's field could not be read
    }
    return text + ".";
}

}  // namespace heatload
