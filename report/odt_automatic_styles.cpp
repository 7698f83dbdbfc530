// content.xml's automatic styles: collected from the document, named in order of appearance.
#include "report/odt_automatic_styles.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "report/chart.h"
#include "report/lettering.h"
#include "report/odt_xml.h"
#include "report/page.h"
#include "report/printed_sheet.h"

namespace heatload::odt {
namespace {

// 96 layout pixels to the inch and 25,4 mm to the inch, so one pixel is about 0,265 mm. Fixed
// column widths are converted with this.
constexpr double kMillimetresPerPixel = 25.4 / 96;  // the document's layout unit
// Written as every cell's padding, and counted on both sides when a cell's needed width is
// measured.
constexpr double kCellPaddingMm = 0.8;

// The parent style is the heading's level, else "Table_20_Contents" inside a cell, else
// "Standard". Only the first block of a part outside a table is its opening block. That block
// carries the part's master page, and it takes a page break when the part starts a new page. Any
// block whose format asks for a break before it also gets one.
AutomaticStyles::ParagraphLook ParagraphLookOf(const QTextBlock& block, bool inCell,
                                               PartStart start, const QString& master) {
    const QTextBlockFormat format = block.blockFormat();
    const bool opening = !inCell && block == block.document()->firstBlock();
    const int level = format.headingLevel();
    AutomaticStyles::ParagraphLook look;
    look.parent = level > 0 ? QStringLiteral("Heading_20_") + QString::number(level)
                  : inCell  ? QStringLiteral("Table_20_Contents")
                            : QStringLiteral("Standard");
    look.pageBreak = (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0 ||
                     (opening && start == PartStart::NewPage);
    look.centred = (format.alignment() & Qt::AlignHCenter) != 0;
    look.right = (format.alignment() & Qt::AlignRight) != 0;
    if (opening) look.master = master;
    // A figure's cell has a named style of its own, as a word processor's table of figures does.
    if (inCell && look.right && !look.pageBreak && !look.centred) {
        look.parent = QStringLiteral("Table_20_Figures");
        look.right = false;
    }
    return look;
}

// Bold counts from DemiBold upwards. A size is kept only when it is set and differs from the
// document's size, so 0 means the document's own size and Plain() can treat it as default.
AutomaticStyles::TextLook TextLookOf(const QTextCharFormat& format) {
    AutomaticStyles::TextLook look;
    look.bold = format.fontWeight() >= QFont::DemiBold;
    look.italic = format.fontItalic();
    look.position = format.verticalAlignment();
    if (format.hasProperty(QTextFormat::FontPointSize) &&
        format.fontPointSize() != kDocumentPoints) {
        look.points = format.fontPointSize();
    }
    return look;
}

// A paragraph's text, or its widest word, in its fonts, in millimetres.
double BlockWidthMm(const QTextBlock& block, bool widestWord) {
    double whole = 0;
    double widest = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat chars = it.fragment().charFormat();
        const double points =
            chars.hasProperty(QTextFormat::FontPointSize) ? chars.fontPointSize() : kDocumentPoints;
        const bool bold = chars.fontWeight() >= QFont::DemiBold;
        const QString text = it.fragment().text();
        whole += TextWidthMm(text, points * 25.4 / 72, bold);
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, TextWidthMm(word, points * 25.4 / 72, bold));
        }
    }
    return widestWord ? widest : whole;
}

// The width a cell's paragraph needs, its padding and a little to spare for the word
// processor's rounding included: a figure, or a text kept whole, on one line; any other text
// its widest word, since a word processor breaks a word that does not fit without a hyphen.
double NeededWidthMm(const QTextBlock& block, bool& unbroken) {
    // A paragraph counts as unbroken when its lines are marked non-breakable or when it is
    // right-aligned. It then needs its whole width; any other paragraph needs only its widest
    // word. Both padding sides and 1 mm of spare are added, so text 20 mm wide needs 20 + 1,6 + 1
    // = 23,6 mm. An empty paragraph needs nothing.
    const QTextBlockFormat format = block.blockFormat();
    unbroken = format.nonBreakableLines() || (format.alignment() & Qt::AlignRight) != 0;
    const double text = BlockWidthMm(block, !unbroken);
    return text > 0 ? text + 2 * kCellPaddingMm + 1 : 0;
}

// Widens the columns whose figures would not fit on one line, taking the width from the
// columns of words, each down to its widest word, in proportion to what they have to spare: a
// word processor breaks a figure that does not fit anywhere, which would misread ("533 12"
// over "3").
void WidenForFigures(const QTextTable& table, QList<double>& columns) {
    // figures[c] holds the widest unbroken paragraph in column c, and words[c] the widest word of
    // its other paragraphs. Covered positions of merged cells and cells that span several columns
    // are skipped, so a spanning cell never sets one column's width alone.
    QList<double> figures(columns.size(), 0);
    QList<double> words(columns.size(), 0);
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c || cell.columnSpan() > 1) continue;
            ForEachInCell(cell, [&](const QTextBlock& block) {
                bool unbroken = false;
                const double needed = NeededWidthMm(block, unbroken);
                double& widest = unbroken ? figures[c] : words[c];
                widest = std::max(widest, needed);
            });
        }
    }
    // `wanting` is the total shortfall of the figure columns. `spare` is what the columns without
    // figures have above their widest word, so no column shrinks below its widest word.
    double wanting = 0;
    double spare = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        wanting += std::max(figures[c] - columns[c], 0.0);
        if (figures[c] == 0) spare += std::max(columns[c] - words[c], 0.0);
    }
    if (wanting == 0 || spare == 0) return;
    // Example: columns of 30 and 20 mm, where column 0 has a figure needing 35 and column 1 has
    // words needing 10. Then wanting is 5, spare is 10 and taken is 5. Column 0 becomes 35 and
    // column 1 becomes 20 − 5·10/10 = 15, keeping the total of 50.
    const double taken = std::min(wanting, spare);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (figures[c] > columns[c]) {
            columns[c] = figures[c];
        } else if (figures[c] == 0) {
            columns[c] -= taken * std::max(columns[c] - words[c], 0.0) / spare;
        }
    }
}

// Column widths as lengths: a share of the text width, a fixed width converted, and what
// is left divided among the columns without a width of their own.
QList<double> ColumnWidthsMm(const QTextTable& table, double textWidthMm) {
    // A percentage table width is taken of the text width; any other table width counts as the
    // whole text width. Example: with a text width of 170 mm and a 100% table with columns of 62,
    // 26 and 12%, the columns are 105,4, 44,2 and 20,4 mm before widening.
    const QTextTableFormat format = table.format();
    const QTextLength tableWidth = format.width();
    const double width = tableWidth.type() == QTextLength::PercentageLength
                             ? textWidthMm * tableWidth.rawValue() / 100
                             : textWidthMm;
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    QList<double> columns(table.columns(), -1);
    double taken = 0;
    int free = 0;
    for (int c = 0; c < table.columns(); ++c) {
        // A column beyond the listed constraints gets a default length, which is neither a
        // percentage nor fixed, so it counts as free.
        const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
        if (length.type() == QTextLength::PercentageLength) {
            columns[c] = width * length.rawValue() / 100;
        } else if (length.type() == QTextLength::FixedLength) {
            columns[c] = length.rawValue() * kMillimetresPerPixel;
        } else {
            ++free;
            continue;
        }
        taken += columns[c];
    }
    for (double& column : columns) {
        // Only free columns are still negative here, so `free` is at least 1 whenever this
        // divides. The remainder never goes below zero.
        if (column < 0) column = std::max(width - taken, 0.0) / free;
    }
    WidenForFigures(table, columns);
    return columns;
}

// The name a look gets the first time it appears: its letter and its number among its kind.
template <typename Look>
void Name(QMap<Look, QString>& styles, const Look& look, QChar letter) {
    // A look gets its name the first time it is seen: its letter and the count of that kind so far
    // plus one (P1, P2…). A repeated look keeps its first name, so the names depend on the order
    // in which blocks are added.
    if (!styles.contains(look)) styles.insert(look, letter + QString::number(styles.size() + 1));
}

}  // namespace

// The table's name, a dot and a column letter counted from 'A': column 2 of Table1 is "Table1.C".
QString ColumnStyle(const QString& table, qsizetype column) {
    return table + QLatin1Char('.') + QChar(static_cast<char16_t>(u'A' + column));
}

// Tables are numbered from 1 in the order their columns were collected, which is the order
// WriteTableStyles writes them.
QString TableName(qsizetype number) { return QStringLiteral("Table") + QString::number(number); }

// A plain run needs no style of its own; Text returns an empty name for it.
bool AutomaticStyles::TextLook::Plain() const {
    return !bold && !italic && position == QTextCharFormat::AlignNormal && points == 0;
}

// A single document is styled as the first and only part.
AutomaticStyles::AutomaticStyles(const QTextDocument& document) { Add(document, PartStart::First); }

// The look depends on the part currently open (`start_` and `master_`), so a block must be looked
// up after the same BeginPart that was in effect when it was added.
AutomaticStyles::ParagraphLook AutomaticStyles::LookOf(const QTextBlock& block, bool inCell) const {
    return ParagraphLookOf(block, inCell, start_, master_);
}

// The document's first part opens the first sheet's page style, upright or landscape; a later
// part turned otherwise than the one before it opens the following sheets' style it needs.
void AutomaticStyles::BeginPart(const QTextDocument& part, PartStart start) {
    // The first part takes "First" or "FirstLandscape". A later part with the same orientation as
    // the one before needs no master of its own. A turned part takes "Standard" or
    // "StandardLandscape". `landscape_` keeps this part's orientation so the next part can compare
    // with it.
    const bool landscape = IsLandscape(part);
    const QString turned = landscape ? QStringLiteral("Landscape") : QString();
    if (start == PartStart::First) {
        master_ = QStringLiteral("First") + turned;
    } else {
        master_ = landscape == landscape_ ? QString() : QStringLiteral("Standard") + turned;
    }
    start_ = start;
    landscape_ = landscape;
}

void AutomaticStyles::Add(const QTextDocument& document, PartStart start) {
    BeginPart(document, start);
    const double textWidthMm = TextAreaOf(false, landscape_).width;
    ForEachIn(
        *document.rootFrame(), [this](const QTextBlock& block) { Add(block, false); },
        [this, textWidthMm](const QTextTable& table) {
            // One list of column widths per table, in the order the tables are met. Its index plus
            // one becomes the table's number.
            tableColumnsMm_.append(ColumnWidthsMm(table, textWidthMm));
            for (int r = 0; r < table.rows(); ++r) {
                for (int c = 0; c < table.columns(); ++c) {
                    const QTextTableCell cell = table.cellAt(r, c);
                    // Covered positions of a merged cell return the cell that spans them, so each
                    // cell's paragraphs are added only once.
                    if (cell.row() != r || cell.column() != c) continue;
                    ForEachInCell(cell, [this](const QTextBlock& block) { Add(block, true); });
                }
            }
        });
}

void AutomaticStyles::Add(const QTextBlock& block, bool inCell) {
    const ParagraphLook paragraph = LookOf(block, inCell);
    if (paragraph.Own()) Name(paragraphStyles_, paragraph, QLatin1Char('P'));
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Chart objects are pictures, not text, so they get no text style.
        if (!fragment.isValid() || fragment.charFormat().objectType() == kChartObjectType) continue;
        const TextLook text = TextLookOf(fragment.charFormat());
        if (!text.Plain()) Name(textStyles_, text, QLatin1Char('T'));
    }
}

// Returns the registered name, or the parent style when the look needs no style of its own. A look
// never added yields an empty name, as QMap::value gives a default-constructed value.
QString AutomaticStyles::Paragraph(const QTextBlock& block, bool inCell) const {
    const ParagraphLook look = LookOf(block, inCell);
    return look.Own() ? paragraphStyles_.value(look) : look.parent;
}

QString AutomaticStyles::Text(const QTextCharFormat& format) const {
    const TextLook look = TextLookOf(format);
    return look.Plain() ? QString() : textStyles_.value(look);
}

// Paragraph, text and table styles come first. Two cell styles follow: "CellBordered" with a 0,5
// pt black border and "CellPlain" with none, both padded by kCellPaddingMm.
void AutomaticStyles::Write(QXmlStreamWriter& xml) const {
    WriteParagraphStyles(xml);
    WriteTextStyles(xml);
    WriteTableStyles(xml);
    for (const bool bordered : {true, false}) {
        StartStyle(xml, bordered ? QStringLiteral("CellBordered") : QStringLiteral("CellPlain"),
                   QStringLiteral("table-cell"));
        xml.writeEmptyElement(kStyle, QStringLiteral("table-cell-properties"));
        xml.writeAttribute(kFo, QStringLiteral("padding"), Mm(kCellPaddingMm));
        xml.writeAttribute(
            kFo, QStringLiteral("border"),
            bordered ? QStringLiteral("0.5pt solid #000000") : QStringLiteral("none"));
        xml.writeEndElement();
    }
}

// Styles are written in the QMap's key order, not in the order of their names. Each one carries
// its master page, a page break before it, and centred or end alignment only when its look asks
// for them.
void AutomaticStyles::WriteParagraphStyles(QXmlStreamWriter& xml) const {
    for (auto it = paragraphStyles_.begin(); it != paragraphStyles_.end(); ++it) {
        StartStyle(xml, it.value(), QStringLiteral("paragraph"), it.key().parent);
        if (!it.key().master.isEmpty())
            xml.writeAttribute(kStyle, QStringLiteral("master-page-name"), it.key().master);
        xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        if (it.key().pageBreak)
            xml.writeAttribute(kFo, QStringLiteral("break-before"), QStringLiteral("page"));
        if (it.key().centred)
            xml.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("center"));
        if (it.key().right)
            xml.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("end"));
        xml.writeEndElement();
    }
}

// Superscript and subscript are raised or lowered to 58% size. A font size is written only when
// the look set one.
void AutomaticStyles::WriteTextStyles(QXmlStreamWriter& xml) const {
    for (auto it = textStyles_.begin(); it != textStyles_.end(); ++it) {
        StartStyle(xml, it.value(), QStringLiteral("text"));
        xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        const TextLook& look = it.key();
        if (look.bold)
            xml.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
        if (look.italic)
            xml.writeAttribute(kFo, QStringLiteral("font-style"), QStringLiteral("italic"));
        if (look.position == QTextCharFormat::AlignSuperScript) {
            xml.writeAttribute(kStyle, QStringLiteral("text-position"),
                               QStringLiteral("super 58%"));
        } else if (look.position == QTextCharFormat::AlignSubScript) {
            xml.writeAttribute(kStyle, QStringLiteral("text-position"), QStringLiteral("sub 58%"));
        }
        if (look.points > 0) xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(look.points));
        xml.writeEndElement();
    }
}

// A table's width is the sum of its columns after widening. It is aligned left with margins of 1
// mm above and 2 mm below, and each column gets its own named style with its width.
void AutomaticStyles::WriteTableStyles(QXmlStreamWriter& xml) const {
    for (qsizetype t = 0; t < tableColumnsMm_.size(); ++t) {
        const QString name = TableName(t + 1);
        double width = 0;
        for (double column : tableColumnsMm_[t]) width += column;
        StartStyle(xml, name, QStringLiteral("table"));
        xml.writeEmptyElement(kStyle, QStringLiteral("table-properties"));
        xml.writeAttribute(kStyle, QStringLiteral("width"), Mm(width));
        xml.writeAttribute(kTable, QStringLiteral("align"), QStringLiteral("left"));
        xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(1));
        xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(2));
        xml.writeEndElement();
        for (qsizetype c = 0; c < tableColumnsMm_[t].size(); ++c) {
            StartStyle(xml, ColumnStyle(name, c), QStringLiteral("table-column"));
            xml.writeEmptyElement(kStyle, QStringLiteral("table-column-properties"));
            xml.writeAttribute(kStyle, QStringLiteral("column-width"), Mm(tableColumnsMm_[t][c]));
            xml.writeEndElement();
        }
    }
}

}  // namespace heatload::odt
