#pragma once

// The report on a paged device, the PDF writer or a printer: A4 sheets, each with its number
// or its frame and title block, the document's bands drawn in the text area as vector graphics.

#include <QList>
#include <QPainter>
#include <QRectF>

#include "report/pagination.h"
#include "report/printed_sheet.h"

class QPagedPaintDevice;
class QTextDocument;

namespace heatload {

// Lays a document out at the width of the sheets' text area, upright or turned as the document
// says, as one long page, with its charts as vector drawings; the sheets it fills.
QList<SheetBands> LayOutOnSheets(QTextDocument& document, bool framed, bool firstSheet);
// The same layout's pieces, for a part of a longer document whose sheets depend on the parts
// before it.
PageFlow LaidOutFlow(QTextDocument& document, bool framed);

// A part's sheets, the first of them the last sheet of the parts before it when the part goes
// on below their content.
struct PlacedSheets {
    QList<SheetBands> sheets;
    bool onLastSheet = false;
};

// The parts of a longer document placed on sheets one after another, counted: each part
// begins a sheet, or, a flowing section turned as the last sheet is, goes on below its content.
class SheetPlacement {
  public:
    explicit SheetPlacement(bool framed) : framed_(framed) {}
    PlacedSheets Place(const PageFlow& part, bool landscape);
    int Sheets() const { return sheets_; }

  private:
    bool framed_;
    int sheets_ = 0;
    bool landscape_ = false;
    double fill_ = 0;  // the last sheet's content's bottom below its text area's top
};

// Draws documents one after another on the device's sheets, numbered from 1 of `sheets`.
class SheetPrinter {
  public:
    // Sets the device up for A4 drawn in full, to the edges, its first sheet upright or turned.
    SheetPrinter(QPagedPaintDevice& device, const SheetStamp& stamp, int sheets,
                 bool landscape = false);
    // The document's sheets after those printed before, upright or turned as the document says;
    // raises Failure when the device refuses a sheet.
    void Print(const QTextDocument& document, const QList<SheetBands>& sheets);
    // The same for sheets placed, the first of them on the last sheet printed when so placed.
    void Print(const QTextDocument& document, const PlacedSheets& placed);
    // Finishes the last sheet, which a PDF writer then writes out; raises Failure if it cannot.
    void End();

  private:
    void NewSheet(bool landscape);
    void DrawBands(const QTextDocument& document, const SheetBands& sheet, bool landscape);
    void DrawContinued(const QTextDocument& document, const QString& text, const QRectF& band);

    QPagedPaintDevice& device_;
    QPainter painter_;
    SheetStamp stamp_;
    int sheets_;
    int printed_ = 0;
};

// The whole document on a printer, as its PDF has it.
void PrintReport(const QTextDocument& document, QPagedPaintDevice& printer);

}  // namespace heatload
