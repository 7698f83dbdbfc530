// Where a stopped calculation run stopped, in words for the error box.
#include "engine/failure_context.h"

#include "engine/number_text.h"
#include "engine/quantities.h"

namespace heatload {
namespace {

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// "«Name» = «text»": the field's text as it stood, a number's too, so that a blank or a lone
// comma shows.
std::string Stated(Field field, const FieldAccess& fields) {
    return Quoted(FieldName(field)) + " = " + Quoted(fields.FieldText(field));
}

// The outdoor temperature below the last row of table A: the lookup read past its edge.
std::optional<std::string> OutsideTableA(const FieldAccess& fields, const ReferenceGrids& grids) {
    const std::string_view warmest = grids.StringGrid1.Cell(0, 1);
    const std::string_view coldest = grids.StringGrid1.Cell(kTableA.LastColumn(), 1);
    try {
        if (ReadNumber(fields.FieldText(qty::t_o)) >= ReadNumber(coldest)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return "расчетная температура наружного воздуха " + Quoted(fields.FieldText(qty::t_o)) +
           " вне таблицы (от " + std::string(coldest) + " до " + std::string(warmest) + " °С)";
}

// What the error box's informative line says after the step: why the run stopped, when a
// field or the table explains it, else the fields the step reads with their texts.
struct StopDetail {
    std::string text;
    bool explains = false;  // the text is the reason itself
};

StopDetail Detail(const RunStepRecord& info, std::optional<Field> unreadable,
                  const FieldAccess& fields, const ReferenceGrids& grids) {
    if (unreadable) {
        const bool integer = *unreadable == qty::N;
        return {"поле " + Quoted(FieldName(*unreadable)) + " = " +
                    Quoted(fields.FieldText(*unreadable)) +
                    (integer ? " не является целым числом" : " не читается как число"),
                true};
    }
    if (info.step == RunStep::Alpha) {
        if (std::optional<std::string> outside = OutsideTableA(fields, grids))
            return {*outside, true};
    }
    StopDetail detail;
    for (Field field : info.reads) {
        if (!detail.text.empty()) detail.text += ", ";
        detail.text += Stated(field, fields);
    }
    return detail;
}

StopDetail SafeDetail(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                      const ReferenceGrids& grids) {
    try {
        return Detail(RecordOf(step), unreadable, fields, grids);
    } catch (const std::exception&) {
        return {"исходные данные недоступны", false};  // a window's field could not be read
    }
}

// The engine's own messages are Russian; the conversion and floating-point ones are not.
bool IsRussian(std::string_view message) {
    return !message.empty() && static_cast<unsigned char>(message.front()) >= 0xD0;
}

// A Russian sentence continued after a colon: its first letter in lower case (А–Я, Ё).
std::string Continued(std::string_view sentence) {
    std::string text(sentence);
    if (text.size() < 2) return text;
    auto first = static_cast<unsigned char>(text[0]), second = static_cast<unsigned char>(text[1]);
    if (first == 0xD0 && second >= 0x90 && second <= 0x9F) {
        text[1] = static_cast<char>(second + 0x20);  // А–П
    } else if (first == 0xD0 && second >= 0xA0 && second <= 0xAF) {
        text[0] = static_cast<char>(0xD1);  // Р–Я
        text[1] = static_cast<char>(second - 0x20);
    } else if (first == 0xD0 && second == 0x81) {
        text[0] = static_cast<char>(0xD1);  // Ё
        text[1] = static_cast<char>(0x91);
    }
    return text;
}

}  // namespace

std::string DescribeStop(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                         const ReferenceGrids& grids) {
    const RunStepRecord& info = RecordOf(step);
    return "Расчет остановлен при " + std::string(info.during) + ": " +
           SafeDetail(step, unreadable, fields, grids).text + ".";
}

std::string StopReason(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                       const ReferenceGrids& grids, std::string_view message) {
    const StopDetail detail = SafeDetail(step, unreadable, fields, grids);
    if (detail.explains) return "Расчет остановлен: " + detail.text;
    if (IsRussian(message)) return "Расчет остановлен: " + Continued(message);
    return "Расчет остановлен при " + std::string(RecordOf(step).during) + ": " + detail.text;
}

}  // namespace heatload
