// The report's HTML pieces: tables, cells and figures.
#include "report/html.h"

namespace heatload {

// Escapes the text so that any markup characters in a title print as written; `newPage` adds a CSS
// page break so that the heading opens a sheet of its own.
QString HtmlHeading(const QString& text, bool newPage) {
    return (newPage ? QStringLiteral("<h3 style=\"page-break-before:always\">")
                    : QStringLiteral("<h3>")) +
           text.toHtmlEscaped() + QStringLiteral("</h3>");
}

// The caption is an h4 of its own, escaped like every other piece, so that the sheets keep it with
// the table that follows.
QString HtmlCaption(const QString& text) {
    return QStringLiteral("<h4>") + text.toHtmlEscaped() + QStringLiteral("</h4>");
}

QString HtmlNote(const QString& text) {
    return QStringLiteral("<p style=\"font-size:8pt\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString HtmlParagraph(const QString& text) {
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString HtmlCell(const QString& text) {
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// A figure's cell: right-aligned so that the digits of a column line up, and no-wrap so that a
// number never breaks across lines.
QString HtmlFigure(const QString& text) {
    return QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\">") +
           text.toHtmlEscaped() + QStringLiteral("</td>");
}

QString HtmlValue(const QString& text) {
    return QStringLiteral("<td style=\"white-space:nowrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</td>");
}

// Each heading takes the next entry of `widths` as its percentage width, so `widths` needs at
// least as many entries as `headings`. The result ends after the header row; the caller adds the
// rows and closes the table with "</table>", as AppendInputs does.
QString HtmlTableStart(std::initializer_list<QString> headings, std::initializer_list<int> widths) {
    QString html =
        QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" style=\"") +
        QLatin1String(kTableRules) + QStringLiteral("\"><thead><tr>");
    auto width = widths.begin();
    for (const QString& heading : headings) {
        html += QStringLiteral("<th width=\"") + QString::number(*width++) +
                QStringLiteral("%\">") + heading.toHtmlEscaped() + QStringLiteral("</th>");
    }
    return html + QStringLiteral("</tr></thead>");
}

}  // namespace heatload
