// The results put on the clipboard as text for a spreadsheet and as HTML for a word processor.
#include "report/clipboard.h"

#include "report/html.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The clipboard keeps the windows' labels and units: it pastes what the window shows.
QString UnitOf(Field field) { return FromUtf8(InfoOf(field).unit); }

// The label without the unit it ends in, since the unit has a column of its own.
QString NameOf(Field field) { return QString::fromStdString(FieldName(field)); }

QString Text(const FieldAccess& fields, Field field) { return FromUtf8(fields.FieldText(field)); }

}  // namespace

QString ResultsAsText(const FieldAccess& fields) {
    QString text;
    for (const ResultGroup& group : ResultGroups()) {
        for (Field field : group.fields) {
            text += NameOf(field) + QLatin1Char('\t') + Text(fields, field) + QLatin1Char('\t') +
                    UnitOf(field) + QLatin1Char('\n');
        }
    }
    return text;
}

QString ResultsAsHtml(const FieldAccess& fields) {
    QString html = QStringLiteral("<table>");
    for (const ResultGroup& group : ResultGroups()) {
        for (Field field : group.fields) {
            html += QStringLiteral("<tr>") + HtmlCell(NameOf(field)) + HtmlCell(Text(fields, field)) +
                    HtmlCell(UnitOf(field)) + QStringLiteral("</tr>");
        }
    }
    return html + QStringLiteral("</table>");
}

}  // namespace heatload
