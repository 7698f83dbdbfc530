// The report's sheets drawn on a PDF writer or a printer: each sheet's number or frame, then
// the bands of the document's long page in the text area.
#include "report/print.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "engine/failure.h"
#include "report/chart.h"

namespace heatload {
namespace {

constexpr double kLayoutDpi = 96;  // the document's layout unit is a pixel of a 96 dpi screen
constexpr double kMillimetresPerInch = 25.4;
constexpr double kSheetUnitsPerInch = 254;  // DrawPrintedSheet's unit: a tenth of a millimetre
// A band's drawing stops this short of its edges: the layout draws every paragraph the clip
// touches, and with it the last line above the clip, so a paragraph that ends where a band
// begins would be printed on both sheets.
constexpr double kBandInset = 0.01;

double LayoutUnits(double millimetres) { return millimetres * kLayoutDpi / kMillimetresPerInch; }

}  // namespace

PageFlow LaidOutFlow(QTextDocument& document, bool framed) {
    const TextArea area = TextAreaOf(framed, IsLandscape(document));
    ChartObjectHandler::InstallOn(document);
    document.setTextWidth(LayoutUnits(area.width));
    return PageFlow(document, LayoutUnits(std::min(area.firstHeight, area.height)));
}

QList<SheetBands> LayOutOnSheets(QTextDocument& document, bool framed, bool firstSheet) {
    const TextArea area = TextAreaOf(framed, IsLandscape(document));
    return LaidOutFlow(document, framed)
        .Sheets(LayoutUnits(firstSheet ? area.firstHeight : area.height), LayoutUnits(area.height));
}

PlacedSheets SheetPlacement::Place(const PageFlow& part, bool landscape) {
    const TextArea area = TextAreaOf(framed_, landscape);
    const double firstHeight = LayoutUnits(area.firstHeight);
    const double height = LayoutUnits(area.height);
    PlacedSheets placed;
    placed.onLastSheet = sheets_ > 0 && part.FlowsOn() && landscape == landscape_;
    if (placed.onLastSheet) {
        placed.sheets =
            part.Sheets(sheets_ == 1 ? firstHeight : height, height, fill_ + part.Gap());
    } else {
        placed.sheets = part.Sheets(sheets_ == 0 ? firstHeight : height, height);
    }
    sheets_ += static_cast<int>(placed.sheets.size()) - (placed.onLastSheet ? 1 : 0);
    landscape_ = landscape;
    const SheetBands& last = placed.sheets.constLast();
    if (!last.isEmpty()) {
        fill_ = FilledHeight(last);
    } else if (!placed.onLastSheet || placed.sheets.size() > 1) {
        fill_ = 0;
    }
    return placed;
}

SheetPrinter::SheetPrinter(QPagedPaintDevice& device, const SheetStamp& stamp, int sheets,
                           bool landscape)
    : device_(device), stamp_(stamp), sheets_(sheets) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (landscape) device.setPageOrientation(QPageLayout::Landscape);
    if (!painter_.begin(&device)) throw Failure("Не удалось начать запись отчета");
}

// A sheet turned otherwise than the last is set before the new page begins, which takes it.
void SheetPrinter::NewSheet(bool landscape) {
    const QPageLayout::Orientation orientation =
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (printed_ > 0 && device_.pageLayout().orientation() != orientation &&
        !device_.setPageOrientation(orientation))
        throw Failure("Не удалось повернуть лист отчета");
    if (printed_ > 0 && !device_.newPage()) throw Failure("Не удалось начать страницу отчета");
    ++printed_;
}

void SheetPrinter::Print(const QTextDocument& document, const QList<SheetBands>& sheets) {
    Print(document, PlacedSheets{sheets, false});
}

void SheetPrinter::Print(const QTextDocument& document, const PlacedSheets& placed) {
    const bool landscape = IsLandscape(document);
    const double dpi = device_.logicalDpiX();
    for (qsizetype i = 0; i < placed.sheets.size(); ++i) {
        if (i > 0 || !placed.onLastSheet) {
            NewSheet(landscape);
            // The painter starts at the corner of the printable area, which a printer may keep
            // from the edges.
            const QPointF origin =
                device_.pageLayout().paintRectPixels(static_cast<int>(dpi)).topLeft();
            painter_.save();
            painter_.translate(-origin);
            painter_.scale(dpi / kSheetUnitsPerInch, dpi / kSheetUnitsPerInch);
            DrawPrintedSheet(painter_, stamp_, printed_, sheets_, landscape);
            painter_.restore();
        }
        DrawBands(document, placed.sheets[i], landscape);
    }
}

// The bands of the document's long page in the sheet's text area.
void SheetPrinter::DrawBands(const QTextDocument& document, const SheetBands& sheet,
                             bool landscape) {
    const TextArea area = TextAreaOf(stamp_.framed, landscape);
    const double dpi = device_.logicalDpiX();
    const QPointF origin = device_.pageLayout().paintRectPixels(static_cast<int>(dpi)).topLeft();
    const QRectF text(LayoutUnits(area.left), LayoutUnits(area.top), LayoutUnits(area.width), 0);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (const PageBand& band : sheet) {
        const QRectF target(text.left(), text.top() + band.at, text.width(),
                            band.bottom - band.top);
        if (!band.continued.isEmpty()) {
            DrawContinued(document, band.continued, target);
            continue;
        }
        painter_.save();
        painter_.translate(-origin);
        painter_.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
        painter_.setClipRect(target);
        painter_.translate(target.left(), target.top() - band.top);
        context.clip =
            QRectF(0, band.top + kBandInset, target.width(), target.height() - 2 * kBandInset);
        document.documentLayout()->draw(&painter_, context);
        painter_.restore();
    }
}

// "Продолжение таблицы N" in the text's font on the left of its band, where the caption stood.
void SheetPrinter::DrawContinued(const QTextDocument& document, const QString& text,
                                 const QRectF& band) {
    const double dpi = device_.logicalDpiX();
    const QPointF origin = device_.pageLayout().paintRectPixels(static_cast<int>(dpi)).topLeft();
    painter_.save();
    painter_.translate(-origin);
    painter_.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
    painter_.setFont(document.defaultFont());
    painter_.setPen(Qt::black);
    painter_.drawText(band, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), text);
    painter_.restore();
}

void SheetPrinter::End() {
    if (!painter_.end()) throw Failure("Не удалось завершить запись отчета");
}

void PrintReport(const QTextDocument& document, QPagedPaintDevice& printer) {
    // A copy is laid out for the sheets, so that the caller's document keeps its own layout.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    const SheetStamp stamp = StampOf(*copy);
    const QList<SheetBands> sheets = LayOutOnSheets(*copy, stamp.framed, true);
    SheetPrinter sheetPrinter(printer, stamp, static_cast<int>(sheets.size()), IsLandscape(*copy));
    sheetPrinter.Print(*copy, sheets);
    sheetPrinter.End();
}

}  // namespace heatload
