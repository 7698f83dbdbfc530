// The fields of a run as the report names and shows them.
#include "report/field_texts.h"

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/units.h"
#include "report/figures.h"
#include "report/utf8.h"

namespace heatload {

QString ReportName(Field field) { return FromUtf8(InfoOf(field).reportLabel.text); }
// The annual gas is stated per year in every table, beside the hourly gas's нм³/ч.
QString ReportUnit(Field field) {
    const std::string_view unit = InfoOf(field).reportLabel.unit;
    // A field whose report unit is the bare "нм³" gets the annual "нм³/год"; any other unit passes
    // through unchanged.
    return unit == "нм³" ? QStringLiteral("нм³/год") : FromUtf8(unit);
}
QString ReportCaption(Field field) {
    const QString unit = ReportUnit(field);
    // A field with no unit is captioned by its name alone; otherwise the name and unit are joined
    // by a comma.
    return unit.isEmpty() ? ReportName(field) : ReportName(field) + QStringLiteral(", ") + unit;
}

QString ChoiceText(const FieldAccess& fields, Field field) {
    const auto& entries = InfoOf(field).reportLabel.entries;
    const int index = fields.SelectedIndex(field);
    // Only an index that falls within the report's entries is put into words; any other index
    // falls back to the field's text as it stands.
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
        return FromUtf8(entries[index]);
    return FromUtf8(fields.FieldText(field));
}

QString Shown(const FieldAccess& fields, Field field) {
    return IsChoice(field) ? ChoiceText(fields, field) : DocumentNumber(fields.FieldText(field));
}

std::string InGcal(std::string_view text) {
    // The not-calculated text, and any text that ReadNumber rejects with a Failure, comes back
    // unchanged rather than converted.
    if (text == kNoVentilationText) return std::string(text);
    try {
        return WriteNumber(MegawattsToGcal(ReadNumber(text)));
    } catch (const Failure&) {
        return std::string(text);
    }
}

std::span<const ResultColumns> AllResultColumns() {
    static constexpr ResultColumns kResultColumns[] = {
        {"МВт", &ReportPrecision::megawatts, "Гкал/ч", &ReportPrecision::gcalPerHour},
        {"МВт·ч", &ReportPrecision::megawattHours, "Гкал", &ReportPrecision::gcal},
        {"нм³/год", &ReportPrecision::gasPerYear, nullptr, nullptr},
        {"нм³/ч", &ReportPrecision::gasPerHour, nullptr, nullptr},
    };
    // The table is static, so the returned span stays valid after the call.
    return kResultColumns;
}

int PlacesOf(const ReportPrecision& precision, std::string_view unit) {
    // A step's bare "нм³" takes the annual column's places.
    if (unit == "нм³") unit = "нм³/год";  // a step's annual gas
    for (const ResultColumns& columns : AllResultColumns()) {
        // Each row is matched on its МВт-side unit first, then on its Гкал unit. For example,
        // "Гкал/ч" returns precision.gcalPerHour, and an unmatched unit falls through to 0.
        if (unit == columns.unit) return precision.*columns.places;
        if (columns.gcalUnit != nullptr && unit == columns.gcalUnit)
            return precision.*columns.gcalPlaces;
    }
    return 0;
}

QString TableFigure(std::string_view text, int places) {
    // The not-calculated text becomes a dash; every other text is rounded, given the minus sign
    // and grouped.
    return text == kNoVentilationText ? QStringLiteral("—") : RoundedFigure(text, places);
}

QString NotCalculatedNote() {
    return QStringLiteral(
        "«—»: для жилого здания нагрузка приточной вентиляции и расход газа на нее не считаются.");
}

}  // namespace heatload
