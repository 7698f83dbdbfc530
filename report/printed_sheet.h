#pragma once

// The sheets a report is printed on: A4 with the report's margins and a sheet number at the
// foot, or the frame and title block ("основная надпись") of a text document of design
// documentation by ГОСТ Р 21.101-2020: form 5 on the first sheet, form 6 on the following. The
// document carries its sheets' entries, so that the PDF, the printer and the ODT draw the same.

#include <QString>
#include <array>

class QPainter;
class QTextDocument;

namespace heatload {

struct ReportTitle;

// The title block's entries. The sheet numbers are the printer's.
struct SheetStamp {
    bool framed = false;  // the frame and title block; else a sheet number at the foot
    QString designation;  // "Обозначение (шифр)"
    QString object;       // the object's name
    QString document;     // the document's name
    QString stage;        // "П", "Р" or empty
    QString organisation;
    // The signatories in the order of the block's rows: "Разраб.", "Пров.", "Н. контр.", "Утв."
    std::array<QString, 4> names;
    QString date;  // beside each name given: dd.MM.yy
    friend bool operator==(const SheetStamp&, const SheetStamp&) = default;
};
inline constexpr const char* kSignatoryRoles[] = {"Разраб.", "Пров.", "Н. контр.", "Утв."};
// The document's name in the title block.
inline constexpr const char* kStampDocumentName = "Расчет тепловых нагрузок и расхода газа";

SheetStamp StampOf(const ReportTitle& title, bool framed);

// The stamp kept in, and read from, the document's root frame, which a copy of the document
// keeps too. A document without one has plain numbered sheets.
void SetStamp(QTextDocument& document, const SheetStamp& stamp);
SheetStamp StampOf(const QTextDocument& document);

// "Лист 3 из 7".
QString PrintedSheetNumberText(int sheet, int sheets);

// The text area of a sheet in millimetres from its top left corner: without the frame the
// report's margins; in the frame (a line 20 mm from the left edge and 5 mm from the others)
// 5 mm inside it at the sides and 10 mm below its top line and above the title block, which is
// 40 mm high on the first sheet and 15 mm
// on the following.
// A sheet's size in millimetres: A4 upright, or turned for a table too wide for it.
struct SheetSize {
    double width;
    double height;
};
SheetSize SheetSizeOf(bool landscape);

struct TextArea {
    double left;
    double top;
    double width;
    double firstHeight;
    double height;
};
TextArea TextAreaOf(bool framed, bool landscape = false);

// Draws a sheet's frame and title block, or its number, on a painter whose unit is a tenth of a
// millimetre from the sheet's top left corner.
void DrawPrintedSheet(QPainter& painter, const SheetStamp& stamp, int sheet, int sheets,
                      bool landscape = false);

// Whether a document is printed on landscape sheets, kept in its root frame as the stamp is.
void SetLandscape(QTextDocument& document, bool landscape);
bool IsLandscape(const QTextDocument& document);

}  // namespace heatload
