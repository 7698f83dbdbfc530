// The report's PDF, printed a part at a time and saved whole.
#include "report/pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "engine/failure.h"
#include "report/chart.h"
#include "report/page.h"
#include "report/title.h"
#include "report/whole_file.h"

namespace heatload {
namespace {

constexpr std::size_t kBytesPerPart = 32 * 1024;  // a building's report takes some 30 kB
constexpr qsizetype kRoomAhead = 4 * 1024 * 1024;

// Draws every page of a document laid out on the writer's page, as QTextDocument::print does
// for a paginated document (whose page is the writer's, so no scale is needed), after the
// pages drawn before it.
void PrintPages(QTextDocument& document, QPainter& painter, QPdfWriter& pdf, bool& firstPage) {
    const QSizeF page = document.pageSize();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (int p = 0; p < document.pageCount(); ++p) {
        if (!firstPage && !pdf.newPage()) throw Failure("Не удалось начать страницу отчета");
        firstPage = false;
        const QRectF view(0, p * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace

void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path) {
    SaveReportFile(path, PdfParts(count, part));
}

// Lays the parts out on A4 with the report's margins and prints them as PDF, their charts as
// vector graphics.
QByteArray PdfParts(std::size_t count, const ReportPart& part) {
    // The buffer grows by a size exactly as large as each write, copying the file so far every
    // time; room made ahead, doubling, keeps a long file from being copied over and over.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::max<std::size_t>(count, 1) * kBytesPerPart));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);  // lays the text out as on screen, in points
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(kPageMarginsMm, QPageLayout::Millimeter);
        pdf.setCreator(ProgramNameAndVersion());
        std::unique_ptr<QTextDocument> document = count > 0 ? part(0) : nullptr;
        if (document) pdf.setTitle(document->metaInformation(QTextDocument::DocumentTitle));
        QPainter painter(&pdf);
        if (!painter.isActive()) throw Failure("Не удалось начать запись отчета в PDF");
        bool firstPage = true;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) document = part(i);
            if (bytes.capacity() - bytes.size() < kRoomAhead) bytes.reserve(2 * bytes.capacity());
            ChartObjectHandler::InstallOn(*document);
            document->setPageSize(QSizeF(pdf.width(), pdf.height()));
            PrintPages(*document, painter, pdf, firstPage);
            document.reset();
        }
    }
    return bytes;
}

void WritePdf(const QTextDocument& document, const QString& path) {
    // The copy is laid out on the writer's printable area, so the caller's document keeps
    // its own layout.
    WritePdf(std::unique_ptr<QTextDocument>(document.clone()), path);
}

void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path) {
    WritePdfParts(1, [&](std::size_t) { return std::move(document); }, path);
}

}  // namespace heatload
