// The results put on the clipboard as text for a spreadsheet and as HTML for a word processor.
#include "report/clipboard.h"

#include "report/field_texts.h"
#include "report/html.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The results are named as the report names them, in correct Russian and with the unit in a
// column of its own: pasted into a document, they read as its tables do. The figures stay the
// window's own, every digit.
QString UnitOf(Field field) { return ReportUnit(field); }
QString NameOf(Field field) { return ReportName(field); }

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
            html += QStringLiteral("<tr>") + HtmlCell(NameOf(field)) +
                    HtmlCell(Text(fields, field)) + HtmlCell(UnitOf(field)) +
                    QStringLiteral("</tr>");
        }
    }
    return html + QStringLiteral("</table>");
}

}  // namespace heatload
