#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "engine/fields.h"
#include "engine/sheet.h"
#include "ui/report.h"
#include "ui/report_chart.h"
#include "ui/report_figures.h"

class QTextDocument;

namespace heatload {

// The pieces the documents are made of, so that the report of one run and the summary of
// many buildings print their title blocks, tables and figures alike.

// A document's body as HTML and its charts, in the order their marks stand in the HTML.
struct ReportHtml {
    QString html;
    QList<BarChart> charts;
};

// The heading, the title block (empty entries left out), the method and the sources.
void AppendTitleBlock(QString& html, const ReportTitle& title);

// One building's report as BuildReport makes it: the title block, the inputs and either the
// steps, results, charts and exact figures or, when `failure` is not empty, that message.
void AppendReport(ReportHtml& report, const FieldAccess& fields, const CoefficientValues& coefficients,
                  const ReportTitle& title, const ReportPrecision& precision, const QString& failure);

// The document of the body: the report's font, the charts put in place of their marks, the
// heading as its title. It has no layout yet: a layout present while the charts go in would
// lay the document out anew at each of them, and one present when WritePdf copies the
// document would lay it out in full once more, so a long document stays without one.
// ChartObjectHandler::InstallOn gives it its layout for the printer.
std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QString& heading);
// The same set without shaping rules, as the parts of a long document are.
std::unique_ptr<QTextDocument> LongReportDocument(const ReportHtml& report, const QString& heading);
// The same followed by sections, each beginning a page in a frame of its own: the layout and
// the printer walk a frame's content in full for every page they lay out or draw, so a
// document of a thousand reports keeps each one's tables and paragraphs out of the flow of
// the whole.
std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QList<ReportHtml>& sections,
                                              const QString& heading);

// Table pieces: a bordered table with its header row (widths in per cent), a cell of text,
// and a figure's cell, kept on one line since a break after its decimal comma would misread.
QString HtmlTableStart(std::initializer_list<QString> headings, std::initializer_list<int> widths);
QString HtmlCell(const QString& text);
QString HtmlFigure(const QString& text);

// A displayed figure rounded for the document, with the minus sign.
QString RoundedFigure(std::string_view text, int places);

}  // namespace heatload
