// The report's inputs: both windows' fields in their groups, in the report's own wording, and
// the warnings of their checks.
#include <initializer_list>

#include "engine/steps.h"
#include "report/sections.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The inputs in the groups of the windows.
struct InputGroup {
    // UTF-8 text, converted with FromUtf8 when it is numbered as a table's caption.
    const char* caption;
    // The fields in the order their rows are printed.
    std::initializer_list<Field> fields;
    // Set only for the group whose table is followed by the note that names the climate data's
    // source.
    bool climate;
};
// Each group becomes one numbered table, in this order, so the tables' numbers follow this list.
const InputGroup kInputGroups[] = {
    {"Климатические данные",
     {Field::MainEdit2, Field::MainEdit6, Field::MainEdit11, Field::MainEdit12},
     true},
    {"Данные по зданию",
     {Field::MainEdit3, Field::MainEdit5, Field::MainEdit4, Field::MainComboBox1, Field::MainEdit7},
     false},
    {"Горячее водоснабжение",
     {Field::SettingsComboBox2, Field::SettingsComboBox3, Field::SettingsComboBox4,
      Field::SettingsEdit1, Field::SettingsEdit2, Field::SettingsEdit7, Field::SettingsEdit6,
      Field::SettingsEdit5, Field::SettingsEdit3, Field::SettingsEdit8, Field::SettingsEdit9},
     false},
    {"Общие сведения", {Field::SettingsEdit4, Field::SettingsComboBox1}, false},
    {"Топливо (природный газ) и теплогенерирующая установка",
     {Field::SettingsEdit10, Field::SettingsEdit11},
     false},
};

}  // namespace

// Advances the numbering held in `source`: one section for the whole block, then one table number
// per group, so the tables after it continue from these numbers.
void AppendInputs(QString& html, const ReportSource& source) {
    html += HtmlHeading(source.numbering.Section("Исходные данные"));
    for (const InputGroup& group : kInputGroups) {
        html += HtmlCaption(source.numbering.Table(FromUtf8(group.caption)));
        html += HtmlTableStart(
            {QStringLiteral("Показатель"), QStringLiteral("Значение"), QStringLiteral("Ед. изм.")},
            {62, 26, 12});
        for (Field field : group.fields) {
            const QString value = Shown(source.fields, field);
            // A choice's value goes in a plain cell, which may wrap. A typed value goes in a
            // no-wrap cell, so that a number is not split.
            html += QStringLiteral("<tr>") + HtmlCell(ReportName(field)) +
                    (IsChoice(field) ? HtmlCell(value) : HtmlValue(value)) +
                    HtmlCell(ReportUnit(field)) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        // The source stands under the table it is cited for, in the text's weight, not in the
        // caption.
        if (group.climate)
            html +=
                HtmlNote(QStringLiteral("Источник: ") + source.climateSource + QLatin1Char('.'));
    }
}

// With no warnings nothing is added, so no empty heading appears and no section number is used up.
// Each warning is numbered from 1 in the order All() returns them, and is closed with a full stop.
void AppendInputWarnings(QString& html, const InputWarnings& warnings, Numbering& numbering) {
    if (warnings.Empty()) return;
    html += HtmlHeading(numbering.Section("Замечания к исходным данным"));
    int number = 0;
    for (const InputWarning& warning : warnings.All()) {
        html += HtmlParagraph(QString::number(++number) + QStringLiteral(". ") +
                              FromUtf8(warning.message) + QLatin1Char('.'));
    }
}

}  // namespace heatload
