// The sheets' frame and title blocks of ГОСТ Р 21.101 drawn as vector lines, or their numbers.
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "report/lettering.h"
#include "report/page.h"
#include "report/printed_sheet.h"
#include "report/shipped_fonts.h"
#include "report/utf8.h"

namespace heatload {
namespace {

constexpr double kUnit = 10;      // the painter's units per millimetre
constexpr double kThickMm = 0.5;  // the frame and the block's main lines
constexpr double kThinMm = 0.18;  // the rows of changes and of signatures
constexpr double kDesignationSize = 5;  // "Обозначение (шифр)", the block's largest lettering
constexpr double kEntrySize = 3.5;  // the object, the document, the stage and the sheet
constexpr int kFontPixels = 100;    // the font's size before it is scaled to its lettering

// The columns of the changes and signatures on the block's left, in millimetres from its left.
constexpr double kChangeColumns[] = {0, 10, 20, 30, 40, 55, 65};
constexpr const char* kChangeCaptions[] = {"Изм.", "Кол.уч.", "Лист", "№ док.", "Подп.", "Дата"};
constexpr double kLeftPartMm = 65;

// Draws on the block whose top left corner is at (x, y) millimetres from the sheet's.
class StampPainter {
  public:
    StampPainter(QPainter& painter, double x, double y) : p_(painter), x_(x), y_(y) {}

    void Line(double x1, double y1, double x2, double y2, double width = kThickMm) {
        p_.setPen(QPen(Qt::black, width * kUnit, Qt::SolidLine, Qt::SquareCap));
        p_.drawLine(QPointF((x_ + x1) * kUnit, (y_ + y1) * kUnit),
                    QPointF((x_ + x2) * kUnit, (y_ + y2) * kUnit));
    }
    void Box(double x1, double y1, double x2, double y2) {
        Line(x1, y1, x2, y1);
        Line(x2, y1, x2, y2);
        Line(x2, y2, x1, y2);
        Line(x1, y2, x1, y1);
    }
    // A cell's entry, centred or on its left, in the lettering that fits the cell (see
    // FitLettering).
    void Text(double x1, double y1, double x2, double y2, const QString& text,
              double largest = kLetteringLarge, Qt::Alignment align = Qt::AlignCenter) {
        const double width = x2 - x1 - 2 * kCellPaddingXMm;
        const double height = y2 - y1 - 2 * kCellPaddingYMm;
        const Lettering lettering = FitLettering(text, width, height, largest);
        if (lettering.lines.isEmpty()) return;
        const double line = lettering.LineMm();
        const double top = y1 + kCellPaddingYMm +
                           (height - line * static_cast<double>(lettering.lines.size())) / 2;
        // The font drawn at a fixed size and scaled to the lettering, so that the capitals are
        // as high as the size says, not a size rounded to the painter's pixels.
        const double factor = lettering.EmMm() * kUnit / kFontPixels;
        p_.save();
        p_.translate((x_ + x1 + kCellPaddingXMm) * kUnit, (y_ + top) * kUnit);
        p_.scale(factor * lettering.scale, factor);
        QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
        font.setPixelSize(kFontPixels);
        p_.setFont(font);
        p_.setPen(Qt::black);
        const double lineUnits = line * kUnit / factor;
        for (qsizetype i = 0; i < lettering.lines.size(); ++i) {
            const QRectF box(0, lineUnits * static_cast<double>(i),
                             width * kUnit / (factor * lettering.scale), lineUnits);
            p_.drawText(box, static_cast<int>(align | Qt::AlignVCenter), lettering.lines.at(i));
        }
        p_.restore();
    }

    // The rows of changes on the block's left, the captions in the last, which ends at `bottom`.
    void ChangeRows(double bottom, double rows) {
        for (double x : kChangeColumns) Line(x, 0, x, bottom);
        for (double row = 1; row < rows; ++row) Line(0, row * 5, kLeftPartMm, row * 5, kThinMm);
        for (std::size_t c = 0; c + 1 < std::size(kChangeColumns); ++c) {
            Text(kChangeColumns[c], bottom - 5, kChangeColumns[c + 1], bottom,
                 FromUtf8(kChangeCaptions[c]));
        }
    }

  private:
    QPainter& p_;
    double x_;
    double y_;
};

// Form 5, 185 × 40 mm: the changes and the signatures on the left; the designation, the object
// and the document's name, the stage, the sheet, the count of sheets and the organisation.
void FirstSheetStamp(QPainter& painter, const SheetStamp& stamp, int sheet, int sheets,
                     const SheetSize& size) {
    StampPainter block(painter, size.width - kFrameOtherMm - kStampWidthMm,
                       size.height - kFrameOtherMm - kFirstStampHeightMm);
    block.ChangeRows(15, 3);
    block.Line(0, 15, kStampWidthMm, 15);
    for (double x : {20.0, 40.0, 55.0}) block.Line(x, 15, x, 40);
    for (std::size_t row = 0; row < stamp.names.size(); ++row) {
        // The third row of signatures is left free for another role, as the form has it.
        const double top = 15 + 5 * static_cast<double>(row < 2 ? row : row + 1);
        block.Text(0, top, 20, top + 5, FromUtf8(kSignatoryRoles[row]), kLetteringLarge,
                   Qt::AlignLeft);
        block.Text(20, top, 40, top + 5, stamp.names[row], kLetteringLarge, Qt::AlignLeft);
        if (!stamp.names[row].isEmpty()) block.Text(55, top, 65, top + 5, stamp.date);
    }
    for (double row = 20; row < 40; row += 5) block.Line(0, row, kLeftPartMm, row, kThinMm);
    block.Line(kLeftPartMm, 0, kLeftPartMm, 40);
    block.Text(kLeftPartMm, 0, kStampWidthMm, 15, stamp.designation, kDesignationSize);
    block.Line(135, 15, 135, 40);
    block.Line(kLeftPartMm, 25, kStampWidthMm, 25);
    block.Text(kLeftPartMm, 15, 135, 25, stamp.object, kEntrySize);
    block.Text(kLeftPartMm, 25, 135, 40, stamp.document, kEntrySize);
    block.Line(135, 20, kStampWidthMm, 20, kThinMm);
    block.Line(150, 15, 150, 25);
    block.Line(165, 15, 165, 25);
    block.Text(135, 15, 150, 20, QStringLiteral("Стадия"));
    block.Text(150, 15, 165, 20, QStringLiteral("Лист"));
    block.Text(165, 15, kStampWidthMm, 20, QStringLiteral("Листов"));
    block.Text(135, 20, 150, 25, stamp.stage, kEntrySize);
    block.Text(150, 20, 165, 25, QString::number(sheet), kEntrySize);
    block.Text(165, 20, kStampWidthMm, 25, QString::number(sheets), kEntrySize);
    block.Text(135, 25, kStampWidthMm, 40, stamp.organisation);
    block.Box(0, 0, kStampWidthMm, kFirstStampHeightMm);
}

// Form 6, 185 × 15 mm: the changes, the designation and the sheet.
void FollowingSheetStamp(QPainter& painter, const SheetStamp& stamp, int sheet,
                         const SheetSize& size) {
    StampPainter block(painter, size.width - kFrameOtherMm - kStampWidthMm,
                       size.height - kFrameOtherMm - kStampHeightMm);
    block.ChangeRows(15, 3);
    block.Text(kLeftPartMm, 0, 175, 15, stamp.designation, kDesignationSize);
    block.Line(175, 0, 175, 15);
    block.Line(175, 7, kStampWidthMm, 7);
    block.Text(175, 0, kStampWidthMm, 7, QStringLiteral("Лист"));
    block.Text(175, 7, kStampWidthMm, 15, QString::number(sheet), kEntrySize);
    block.Box(0, 0, kStampWidthMm, kStampHeightMm);
}

}  // namespace

// The title block stands in the frame's bottom right corner on an upright sheet and on a turned
// one alike.
void DrawPrintedSheet(QPainter& painter, const SheetStamp& stamp, int sheet, int sheets,
                      bool landscape) {
    const SheetSize size = SheetSizeOf(landscape);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!stamp.framed) {
        const TextArea area = TextAreaOf(false, landscape);
        StampPainter foot(painter, area.left, size.height - kMarginOtherMm + 4);
        foot.Text(0, 0, area.width, 5, PrintedSheetNumberText(sheet, sheets), kLetteringLarge,
                  Qt::AlignRight);
    } else {
        StampPainter frame(painter, kFrameLeftMm, kFrameOtherMm);
        frame.Box(0, 0, size.width - kFrameLeftMm - kFrameOtherMm, size.height - 2 * kFrameOtherMm);
        if (sheet == 1) {
            FirstSheetStamp(painter, stamp, sheet, sheets, size);
        } else {
            FollowingSheetStamp(painter, stamp, sheet, size);
        }
    }
    painter.restore();
}

}  // namespace heatload
