// The report's HTML as a document: font, charts in place, and the frames of long documents.
#include "report/report_document.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include "report/chart.h"
#include "report/page.h"
#include "report/pagination.h"
#include "report/shipped_fonts.h"

namespace heatload {
namespace {

// Puts each chart object where its mark stands, the first mark after the cursor.
void PlaceCharts(QTextDocument& document, const QList<BarChart>& charts, QTextCursor cursor) {
    for (const BarChart& chart : charts) {
        cursor = document.find(QString(kChartMark), cursor);
        if (cursor.isNull()) return;
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), ChartFormat(chart));
    }
}

}  // namespace

std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report, const QString& heading) {
    LoadShippedFonts();
    auto document = std::make_unique<QTextDocument>();
    QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
    font.setPointSize(static_cast<int>(kDocumentPoints));
    document->setDefaultFont(font);
    // Paragraphs spaced as the ODT's are, 1,5 mm below each, rather than a line's height.
    document->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 6px; }"));
    document->setHtml(QStringLiteral("<html><body>") + report.html +
                      QStringLiteral("</body></html>"));
    PlaceCharts(*document, report.charts, QTextCursor(document.get()));
    document->setMetaInformation(QTextDocument::DocumentTitle, heading);
    return document;
}

namespace {

// Sections gathered in frames of this many, so that no frame holds more than a few dozen
// frames: the layout and the printer walk a frame's content for each page they lay out or
// draw, and the document looks a new frame's place up among its parent's frames one by one.
constexpr int kSectionsPerGroup = 32;

QTextFrameFormat PlainFrame() {
    QTextFrameFormat plain;
    plain.setBorder(0);
    plain.setMargin(0);
    plain.setPadding(0);
    return plain;
}

}  // namespace

std::unique_ptr<QTextDocument> LongReportDocument(const ReportHtml& report,
                                                  const QString& heading) {
    std::unique_ptr<QTextDocument> document = ReportDocument(report, heading);
    // Russian and Latin text needs no shaping rules; looking the glyphs up directly takes a
    // fifth off the time a long document takes to lay out and print.
    QFont font = document->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    return document;
}

std::unique_ptr<QTextDocument> ReportDocument(const ReportHtml& report,
                                              const QList<ReportHtml>& sections,
                                              const QString& heading) {
    std::unique_ptr<QTextDocument> document = LongReportDocument(report, heading);
    const QTextFrameFormat group = PlainFrame();
    QTextFrameFormat section = PlainFrame();
    section.setProperty(kFlowingSection, true);
    // A section goes on below the one before with a heading like the document's own; the HTML
    // put into the frame's first paragraph keeps that paragraph's format, so the heading's is
    // set on it again.
    const QTextBlockFormat sectionHeading = document->firstBlock().blockFormat();
    // One edit without undo: the document scans its frames anew after every edit, which a
    // section at a time would make a thousand scans of the whole.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    QTextFrame* sectionsGroup = nullptr;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (i % kSectionsPerGroup == 0) {
            cursor.movePosition(QTextCursor::End);
            sectionsGroup = cursor.insertFrame(group);
        }
        cursor = sectionsGroup->lastCursorPosition();
        const int start = cursor.insertFrame(section)->firstPosition();
        cursor.insertHtml(sections[i].html);
        QTextCursor first(document.get());
        first.setPosition(start);
        first.setBlockFormat(sectionHeading);
        PlaceCharts(*document, sections[i].charts, first);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    return document;
}

}  // namespace heatload
