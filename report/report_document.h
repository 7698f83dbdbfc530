#pragma once

// The report's HTML made a document: the report's font, the charts put in place of their
// marks, the heading as its title, and the long documents of many sections.

#include <QList>
#include <QString>
#include <memory>

#include "report/html.h"

class QTextDocument;

namespace heatload {

// The document of the body. It has no layout yet: a layout present while the charts go in
// would lay the document out anew at each of them, and one present when WritePdf copies the
// document would lay it out in full once more, so a long document stays without one.
// ChartObjectHandler::InstallOn gives it its layout for the printer.
std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QString& heading);
// The same set without shaping rules, as the parts of a long document are.
std::unique_ptr<QTextDocument> LongReportDocument(const ReportHtml& report, const QString& heading);
// The same followed by sections, each going on below the one before in a frame of its own: the
// layout and the printer walk a frame's content in full for every page they lay out or draw, so
// a document of a thousand reports keeps each one's tables and paragraphs out of the flow of
// the whole.
std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report,
                                              const QList<ReportHtml>& sections,
                                              const QString& heading);

}  // namespace heatload
