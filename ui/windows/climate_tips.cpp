// The climate fields' tooltips.
#include "ui/windows/climate_tips.h"

#include <QWidget>

#include "batch/climate_fill.h"
#include "report/utf8.h"
#include "ui/document/climate_library.h"
#include "ui/widgets/window_fields.h"

namespace heatload {
namespace {

// The tooltip of a field whose text is the row's value of `value`; empty when it is not.
QString TipOf(const ClimateRow& row, ClimateValue value, std::string_view text) {
    // A value the row cannot supply never gets a tip.
    if (!row.Usable(value)) return {};
    const std::string& table = row.Value(value);
    // The tip appears only while the field's text equals the directory's text exactly; for
    // MainEdit6 the comparison is with WindWithMinimum of it. A value the user has edited loses
    // its tip.
    if (text != (FieldOf(value) == Field::MainEdit6 ? WindWithMinimum(table) : table)) return {};
    return QStringLiteral("Из справочника: %1 — %2")
        .arg(FromUtf8(row.Citation()), FromUtf8(InfoOf(value).phrase));
}

}  // namespace

void ShowClimateTips(const WindowFields& fields, const Building& building,
                     const ClimateLibrary& library) {
    // With no row, every one of the four tooltips is set empty, which clears any tips left from a
    // previous building.
    const ClimateRow* row = library.RowOf(building);
    // The values are tried in order and the first match wins: the wind field first checks the
    // period wind, then the January wind.
    const auto tip = [&](std::initializer_list<ClimateValue> values) {
        if (row == nullptr) return QString();
        for (ClimateValue value : values) {
            const QString text = TipOf(*row, value, building.InputText(FieldOf(value)));
            if (!text.isEmpty()) return text;
        }
        return QString();
    };
    fields.Control(Field::MainEdit2)->setToolTip(tip({ClimateValue::DesignTemperature}));
    fields.Control(Field::MainEdit11)->setToolTip(tip({ClimateValue::PeriodDuration}));
    fields.Control(Field::MainEdit12)->setToolTip(tip({ClimateValue::PeriodTemperature}));
    fields.Control(Field::MainEdit6)
        ->setToolTip(tip({ClimateValue::PeriodWind, ClimateValue::JanuaryWind}));
}

}  // namespace heatload
