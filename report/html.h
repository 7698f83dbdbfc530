#pragma once

// The pieces the documents are made of, as HTML, so that the report of one run and the
// summary of many buildings print their tables and figures alike.

#include <QChar>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

#include "report/chart.h"
#include "report/utf8.h"

namespace heatload {

// A document's body as HTML and its charts, in the order their marks stand in the HTML.
struct ReportHtml {
    QString html;
    QList<BarChart> charts;
};

// Marks the place of a chart in the HTML until the chart object takes it.
inline constexpr QChar kChartMark(0xe000);

// The numbers of a document's sections, tables and figures in the order they come, each
// numbered through the document or, in a section of a longer one, within it ("3.2").
class Numbering {
  public:
    explicit Numbering(QString prefix = {}) : prefix_(std::move(prefix)) {}
    QString Section(const char* title) {
        return prefix_ + QString::number(++section_) + QLatin1Char(' ') + FromUtf8(title);
    }
    QString Table(const QString& title) { return Numbered("Таблица ", ++table_, title); }
    QString Figure(const QString& title) { return Numbered("Рисунок ", ++figure_, title); }

  private:
    QString Numbered(const char* kind, int number, const QString& title) const {
        return FromUtf8(kind) + prefix_ + QString::number(number) + QStringLiteral(" — ") + title;
    }
    QString prefix_;
    int section_ = 0;
    int table_ = 0;
    int figure_ = 0;
};

// A section heading, and a paragraph of plain text; the calculation, the results, the charts
// and the appendix each begin a page of their own in a report of one building.
QString HtmlHeading(const QString& text, bool newPage = false);
QString HtmlParagraph(const QString& text);
// A table's caption, a heading of its own that the sheets keep with the table.
QString HtmlCaption(const QString& text);
// A note under a table or a chart: its source, or how its figures were made.
QString HtmlNote(const QString& text);

// Table pieces: a bordered table with its header row (widths in per cent), which repeats on
// each sheet the table continues on, a cell of text, a
// figure's cell, right-aligned so that the digits of a column stand under each other, and an
// input's value as typed, left as the words it shares a column with. Figures are kept on one
// line, since a break after a decimal comma or between groups of digits would misread.
// A table's rules as a text document draws them: single black lines, the cells' borders
// collapsed into one.
inline constexpr const char* kTableRules =
    "border-collapse:collapse;border-style:solid;border-color:#000000";
QString HtmlTableStart(std::initializer_list<QString> headings, std::initializer_list<int> widths);
QString HtmlCell(const QString& text);
QString HtmlFigure(const QString& text);
QString HtmlValue(const QString& text);

}  // namespace heatload
