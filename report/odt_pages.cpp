// The ODT's page styles: the report's margins and a sheet number in the footer, or the frame as
// the page's border and the title block as a table in the footer, its sheet numbers as fields.
#include "report/odt_pages.h"

#include <QList>
#include <QMap>
#include <QString>
#include <initializer_list>

#include "report/lettering.h"
#include "report/odt_automatic_styles.h"
#include "report/odt_xml.h"
#include "report/page.h"
#include "report/printed_sheet.h"
#include "report/utf8.h"

namespace heatload::odt {
namespace {

// A cell of the title block's grid, from its top left row and column, and what it holds: a
// text, or the sheet's number or the count of sheets as the word processor counts them.
enum class Field { None, Sheet, Sheets };
struct StampCell {
    int row;
    int column;
    int rows = 1;
    int columns = 1;
    QString text = {};
    Field field = Field::None;
    double largest = kLetteringLarge;  // the largest lettering the entry is given
    bool left = false;                 // a role or a name, on the cell's left as the form has it
};

constexpr double kRowMm = 5;
// The block's table stands inside the frame's line, which is as wide as its thick lines, so its
// first and last columns are narrower by half a line and its inner lines fall where the PDF's do.
constexpr double kHalfLineMm = 0.25;
const QList<double> kFirstColumnsMm{10 - kHalfLineMm, 10, 10, 10, 15, 10, 70, 15, 15,
                                    20 - kHalfLineMm};
const QList<double> kFollowingColumnsMm{10 - kHalfLineMm, 10, 10, 10, 15, 10, 110,
                                        10 - kHalfLineMm};
constexpr double kDesignationSize = 5;
constexpr double kEntrySize = 3.5;
constexpr const char* kChangeCaptions[] = {"Изм.", "Кол.уч.", "Лист", "№ док.", "Подп.", "Дата"};

// The rows of changes: empty but for the captions in the third.
QList<StampCell> ChangeRows() {
    QList<StampCell> cells;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            cells.append(
                {row, column, 1, 1, row == 2 ? FromUtf8(kChangeCaptions[column]) : QString()});
        }
    }
    return cells;
}

// Form 5: the changes, the signatures, the designation, the object, the document's name, the
// stage, the sheet, the count of sheets and the organisation.
QList<StampCell> FirstSheetCells(const SheetStamp& stamp) {
    QList<StampCell> cells = ChangeRows();
    cells.append({0, 6, 3, 4, stamp.designation, Field::None, kDesignationSize});
    const int signatureRows[] = {3, 4, 6, 7};  // the row after "Пров." is left for another role
    for (std::size_t i = 0; i < std::size(signatureRows); ++i) {
        const int row = signatureRows[i];
        const QString& name = stamp.names[i];
        cells.append(
            {row, 0, 1, 2, FromUtf8(kSignatoryRoles[i]), Field::None, kLetteringLarge, true});
        cells.append({row, 2, 1, 2, name, Field::None, kLetteringLarge, true});
        cells.append({row, 4});
        cells.append({row, 5, 1, 1, name.isEmpty() ? QString() : stamp.date});
    }
    for (int column = 0; column < 6; ++column) cells.append({5, column});
    cells.append({3, 6, 2, 1, stamp.object, Field::None, kEntrySize});
    cells.append({3, 7, 1, 1, QStringLiteral("Стадия")});
    cells.append({3, 8, 1, 1, QStringLiteral("Лист")});
    cells.append({3, 9, 1, 1, QStringLiteral("Листов")});
    cells.append({4, 7, 1, 1, stamp.stage, Field::None, kEntrySize});
    cells.append({4, 8, 1, 1, {}, Field::Sheet, kEntrySize});
    cells.append({4, 9, 1, 1, {}, Field::Sheets, kEntrySize});
    cells.append({5, 6, 3, 1, stamp.document, Field::None, kEntrySize});
    cells.append({5, 7, 3, 3, stamp.organisation});
    return cells;
}

// Form 6: the changes, the designation and the sheet.
QList<StampCell> FollowingSheetCells(const SheetStamp& stamp) {
    QList<StampCell> cells = ChangeRows();
    cells.append({0, 6, 3, 1, stamp.designation, Field::None, kDesignationSize});
    cells.append({0, 7, 1, 1, QStringLiteral("Лист")});
    cells.append({1, 7, 2, 1, {}, Field::Sheet, kEntrySize});
    return cells;
}

// A cell's lettering, as the PDF's title block letters it; a sheet number as three digits.
Lettering LetteringOf(const StampCell& cell, const QList<double>& columns) {
    double width = -2 * kCellPaddingXMm;
    for (int c = cell.column; c < cell.column + cell.columns; ++c) width += columns.at(c);
    const QString text = cell.field == Field::None ? cell.text : QStringLiteral("999");
    return FitLettering(text, width, cell.rows * kRowMm - 2 * kCellPaddingYMm, cell.largest);
}

// The paragraph style of a lettering: its size, its width and its alignment in the name.
QString LetteringStyle(const Lettering& lettering, bool left) {
    return QStringLiteral("Stamp%1x%2%3")
        .arg(qRound(lettering.size * 10))
        .arg(qRound(lettering.scale * 100))
        .arg(left ? QLatin1Char('L') : QLatin1Char('C'));
}

void CellText(QXmlStreamWriter& xml, const StampCell& cell, const Lettering& lettering) {
    xml.writeStartElement(kText, QStringLiteral("p"));
    xml.writeAttribute(kText, QStringLiteral("style-name"), LetteringStyle(lettering, cell.left));
    if (cell.field == Field::Sheet) {
        xml.writeTextElement(kText, QStringLiteral("page-number"), QStringLiteral("1"));
    } else if (cell.field == Field::Sheets) {
        xml.writeTextElement(kText, QStringLiteral("page-count"), QStringLiteral("1"));
    } else {
        for (qsizetype i = 0; i < lettering.lines.size(); ++i) {
            if (i > 0) xml.writeEmptyElement(kText, QStringLiteral("line-break"));
            xml.writeCharacters(lettering.lines.at(i));
        }
    }
    xml.writeEndElement();
}

// The block as a table of the frame's width, its cells spanning the grid's rows and columns.
void StampTable(QXmlStreamWriter& xml, const QString& name, const QList<double>& columns, int rows,
                const QList<StampCell>& cells) {
    xml.writeStartElement(kTable, QStringLiteral("table"));
    xml.writeAttribute(kTable, QStringLiteral("name"), name);
    xml.writeAttribute(kTable, QStringLiteral("style-name"), name);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        xml.writeEmptyElement(kTable, QStringLiteral("table-column"));
        xml.writeAttribute(kTable, QStringLiteral("style-name"), ColumnStyle(name, c));
    }
    for (int row = 0; row < rows; ++row) {
        xml.writeStartElement(kTable, QStringLiteral("table-row"));
        xml.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("StampRow"));
        for (int column = 0; column < columns.size(); ++column) {
            const StampCell* at = nullptr;
            for (const StampCell& cell : cells) {
                if (cell.row == row && cell.column == column) at = &cell;
            }
            if (at == nullptr) {
                xml.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
                continue;
            }
            xml.writeStartElement(kTable, QStringLiteral("table-cell"));
            xml.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("StampCell"));
            if (at->rows > 1)
                xml.writeAttribute(kTable, QStringLiteral("number-rows-spanned"),
                                   QString::number(at->rows));
            if (at->columns > 1) {
                xml.writeAttribute(kTable, QStringLiteral("number-columns-spanned"),
                                   QString::number(at->columns));
            }
            CellText(xml, *at, LetteringOf(*at, columns));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// A page layout: A4, upright or turned, with its margins and, in the frame, the border 5 mm
// inside which the text stands above the footer, which holds the sheet's number or its title
// block.
void PageLayout(QXmlStreamWriter& xml, const QString& name, bool framed, double footerMm,
                bool landscape) {
    const SheetSize size = SheetSizeOf(landscape);
    xml.writeStartElement(kStyle, QStringLiteral("page-layout"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeEmptyElement(kStyle, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(kFo, QStringLiteral("page-width"), Mm(size.width));
    xml.writeAttribute(kFo, QStringLiteral("page-height"), Mm(size.height));
    xml.writeAttribute(kStyle, QStringLiteral("print-orientation"),
                       landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    // The frame's line, half a line's width either side of where the PDF draws it, begins half a
    // line before the frame's distance from the edge.
    const double inset = framed ? kHalfLineMm : 0;
    xml.writeAttribute(kFo, QStringLiteral("margin-left"),
                       Mm((framed ? kFrameLeftMm : kMarginLeftMm) - inset));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"),
                       Mm((framed ? kFrameOtherMm : kMarginOtherMm) - inset));
    xml.writeAttribute(kFo, QStringLiteral("margin-right"),
                       Mm((framed ? kFrameOtherMm : kMarginOtherMm) - inset));
    // Without the frame the number stands in the bottom margin, below the text as in the PDF.
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"),
                       Mm(framed ? kFrameOtherMm - inset : kMarginOtherMm - footerMm));
    if (framed) {
        xml.writeAttribute(kFo, QStringLiteral("border"), QStringLiteral("0.5mm solid #000000"));
        for (const char* side : {"padding-left", "padding-right"}) {
            xml.writeAttribute(kFo, QString::fromLatin1(side), Mm(kFrameGapMm - kHalfLineMm));
        }
        xml.writeAttribute(kFo, QStringLiteral("padding-top"), Mm(kFrameTextGapMm - kHalfLineMm));
        xml.writeAttribute(kFo, QStringLiteral("padding-bottom"), Mm(0));
    }
    xml.writeStartElement(kStyle, QStringLiteral("footer-style"));
    xml.writeEmptyElement(kStyle, QStringLiteral("header-footer-properties"));
    xml.writeAttribute(kFo, QStringLiteral("min-height"),
                       Mm(footerMm - (framed ? kHalfLineMm : 0)));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(framed ? kFrameTextGapMm : 0));
    xml.writeEndElement();
    xml.writeEndElement();
}

// The lettering styles of every cell of both forms.
void LetteringStyles(QXmlStreamWriter& xml, const SheetStamp& stamp) {
    QMap<QString, std::pair<Lettering, bool>> looks;
    const auto collect = [&looks](const QList<StampCell>& cells, const QList<double>& columns) {
        for (const StampCell& cell : cells) {
            const Lettering lettering = LetteringOf(cell, columns);
            looks.insert(LetteringStyle(lettering, cell.left), {lettering, cell.left});
        }
    };
    collect(FirstSheetCells(stamp), kFirstColumnsMm);
    collect(FollowingSheetCells(stamp), kFollowingColumnsMm);
    for (auto it = looks.begin(); it != looks.end(); ++it) {
        const auto& [lettering, left] = it.value();
        StartStyle(xml, it.key(), QStringLiteral("paragraph"), QStringLiteral("Standard"));
        xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        xml.writeAttribute(kFo, QStringLiteral("text-align"),
                           left ? QStringLiteral("start") : QStringLiteral("center"));
        xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(0));
        xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(lettering.EmMm() * 72 / 25.4));
        if (lettering.scale < 1) {
            xml.writeAttribute(kStyle, QStringLiteral("text-scale"),
                               QString::number(qRound(lettering.scale * 100)) + QLatin1Char('%'));
        }
        xml.writeEndElement();
    }
}

void ParagraphStyle(QXmlStreamWriter& xml, const QString& name, const QString& align,
                    double points) {
    StartStyle(xml, name, QStringLiteral("paragraph"), QStringLiteral("Standard"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("text-align"), align);
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(0));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(points));
    xml.writeEndElement();
}

// The block's table: the frame's width, reaching over the page's padding to the frame's lines;
// on a landscape sheet, wider than the block by the sheet's turn, it stands that much farther
// right, in the frame's bottom right corner (a word processor keeps a right-aligned table off
// the frame's line by the padding).
void TableStyles(QXmlStreamWriter& xml, const QString& name, const QList<double>& columns,
                 bool landscape = false) {
    StartStyle(xml, name, QStringLiteral("table"));
    xml.writeEmptyElement(kStyle, QStringLiteral("table-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("width"), Mm(kStampWidthMm - 2 * kHalfLineMm));
    xml.writeAttribute(kTable, QStringLiteral("align"), QStringLiteral("left"));
    const double turn = landscape ? kPageHeightMm - kPageWidthMm : 0;
    xml.writeAttribute(kFo, QStringLiteral("margin-left"), Mm(turn - (kFrameGapMm - kHalfLineMm)));
    xml.writeEndElement();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        StartStyle(xml, ColumnStyle(name, c), QStringLiteral("table-column"));
        xml.writeEmptyElement(kStyle, QStringLiteral("table-column-properties"));
        xml.writeAttribute(kStyle, QStringLiteral("column-width"), Mm(columns[c]));
        xml.writeEndElement();
    }
}

void StampStyles(QXmlStreamWriter& xml, bool landscape) {
    TableStyles(xml, QStringLiteral("Stamp5"), kFirstColumnsMm);
    TableStyles(xml, QStringLiteral("Stamp6"), kFollowingColumnsMm);
    if (landscape) {
        TableStyles(xml, QStringLiteral("Stamp5Landscape"), kFirstColumnsMm, true);
        TableStyles(xml, QStringLiteral("Stamp6Landscape"), kFollowingColumnsMm, true);
    }
    StartStyle(xml, QStringLiteral("StampRow"), QStringLiteral("table-row"));
    xml.writeEmptyElement(kStyle, QStringLiteral("table-row-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("row-height"), Mm(kRowMm));
    xml.writeEndElement();
    StartStyle(xml, QStringLiteral("StampCell"), QStringLiteral("table-cell"));
    xml.writeEmptyElement(kStyle, QStringLiteral("table-cell-properties"));
    xml.writeAttribute(kFo, QStringLiteral("padding-left"), Mm(kCellPaddingXMm));
    xml.writeAttribute(kFo, QStringLiteral("padding-right"), Mm(kCellPaddingXMm));
    xml.writeAttribute(kFo, QStringLiteral("padding-top"), Mm(kCellPaddingYMm));
    xml.writeAttribute(kFo, QStringLiteral("padding-bottom"), Mm(kCellPaddingYMm));
    xml.writeAttribute(kFo, QStringLiteral("border"), QStringLiteral("0.5pt solid #000000"));
    xml.writeAttribute(kStyle, QStringLiteral("vertical-align"), QStringLiteral("middle"));
    xml.writeEndElement();
}

void MasterPage(QXmlStreamWriter& xml, const QString& name, const QString& layout,
                const QString& next) {
    xml.writeStartElement(kStyle, QStringLiteral("master-page"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kStyle, QStringLiteral("page-layout-name"), layout);
    if (!next.isEmpty()) xml.writeAttribute(kStyle, QStringLiteral("next-style-name"), next);
    xml.writeStartElement(kStyle, QStringLiteral("footer"));
}

// A master page's footer: the title block, form 5 on the first sheet and form 6 on the
// following, or the sheet's number.
void Footer(QXmlStreamWriter& xml, const SheetStamp& stamp, bool first, const QString& turned) {
    if (stamp.framed) {
        if (first) {
            StampTable(xml, QStringLiteral("Stamp5") + turned, kFirstColumnsMm, 8,
                       FirstSheetCells(stamp));
        } else {
            StampTable(xml, QStringLiteral("Stamp6") + turned, kFollowingColumnsMm, 3,
                       FollowingSheetCells(stamp));
        }
        return;
    }
    xml.writeStartElement(kText, QStringLiteral("p"));
    xml.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("MP1"));
    xml.writeCharacters(QStringLiteral("Лист "));
    xml.writeTextElement(kText, QStringLiteral("page-number"), QStringLiteral("1"));
    xml.writeCharacters(QStringLiteral(" из "));
    xml.writeTextElement(kText, QStringLiteral("page-count"), QStringLiteral("1"));
    xml.writeEndElement();
}

}  // namespace

// The upright pages "First" and "Standard", and for a document with a table too wide for them
// the same turned: "FirstLandscape" and "StandardLandscape".
void WritePages(QXmlStreamWriter& xml, const SheetStamp& stamp, bool landscape) {
    QList<QString> orientations{QString()};
    if (landscape) orientations.append(QStringLiteral("Landscape"));
    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    const double numberMm = 5;
    for (const QString& turned : orientations) {
        PageLayout(xml, QStringLiteral("A4First") + turned, stamp.framed,
                   stamp.framed ? kFirstStampHeightMm : numberMm, !turned.isEmpty());
        PageLayout(xml, QStringLiteral("A4") + turned, stamp.framed,
                   stamp.framed ? kStampHeightMm : numberMm, !turned.isEmpty());
    }
    ParagraphStyle(xml, QStringLiteral("MP1"), QStringLiteral("end"), kDocumentPoints);
    if (stamp.framed) LetteringStyles(xml, stamp);
    StampStyles(xml, landscape);
    xml.writeEndElement();

    xml.writeStartElement(kOffice, QStringLiteral("master-styles"));
    for (const QString& turned : orientations) {
        for (const bool first : {true, false}) {
            MasterPage(xml, (first ? QStringLiteral("First") : QStringLiteral("Standard")) + turned,
                       (first ? QStringLiteral("A4First") : QStringLiteral("A4")) + turned,
                       first ? QStringLiteral("Standard") + turned : QString());
            Footer(xml, stamp, first, turned);
            xml.writeEndElement();  // footer
            xml.writeEndElement();  // master-page
        }
    }
    xml.writeEndElement();
}

}  // namespace heatload::odt
