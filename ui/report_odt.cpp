// The ODT package of the report: content and styles written from the document, zipped.
#include "ui/report_odt.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamWriter>
#include <array>

#include "ui/report_chart.h"
#include "ui/report_page.h"

namespace heatload {
namespace {

// ODF namespace URIs. DeclareNamespaces binds them to their usual prefixes. kOdtType is both the
// text of the mimetype entry and the media type of the manifest's root entry.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString kXlink = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString kDc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString kOdtType = QStringLiteral("application/vnd.oasis.opendocument.text");

// The charts' pictures: sharp on paper, small enough for a mail attachment.
constexpr int kPictureDpi = 200;
// 25.4 mm per inch over 96 layout pixels per inch. A fixed column of 96 pixels becomes 25.4 mm.
constexpr double kMillimetresPerPixel = 25.4 / 96;  // the document's layout unit

// Lengths with two decimals and sizes with one: Mm(1.5) gives "1.50mm" and Pt(13.5) gives
// "13.5pt".
QString Mm(double millimetres) { return QString::number(millimetres, 'f', 2) + QStringLiteral("mm"); }
QString Pt(double points) { return QString::number(points, 'f', 1) + QStringLiteral("pt"); }

// Called before a root element, so the declarations land on that root and every prefixed element
// below it reuses them.
void DeclareNamespaces(QXmlStreamWriter& xml) {
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kStyle, QStringLiteral("style"));
    xml.writeNamespace(kText, QStringLiteral("text"));
    xml.writeNamespace(kTable, QStringLiteral("table"));
    xml.writeNamespace(kDraw, QStringLiteral("draw"));
    xml.writeNamespace(kFo, QStringLiteral("fo"));
    xml.writeNamespace(kSvg, QStringLiteral("svg"));
    xml.writeNamespace(kXlink, QStringLiteral("xlink"));
}

// Declares the document font under the name that the styles' style:font-name refers to. Both
// content.xml and styles.xml carry it.
void FontFaces(QXmlStreamWriter& xml) {
    xml.writeStartElement(kOffice, QStringLiteral("font-face-decls"));
    xml.writeEmptyElement(kStyle, QStringLiteral("font-face"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QString::fromLatin1(kDocumentFont));
    xml.writeAttribute(kSvg, QStringLiteral("font-family"),
                       QLatin1Char('\'') + QString::fromLatin1(kDocumentFont) + QLatin1Char('\''));
    xml.writeAttribute(kStyle, QStringLiteral("font-family-generic"), QStringLiteral("swiss"));
    xml.writeAttribute(kStyle, QStringLiteral("font-pitch"), QStringLiteral("variable"));
    xml.writeEndElement();
}

// A style element with its properties element: <style:style name family parent><props/>.
void StartStyle(QXmlStreamWriter& xml, const QString& name, const QString& family,
                const QString& parent = {}) {
    // The style element is left open. Each caller adds its properties and then closes it with one
    // writeEndElement.
    xml.writeStartElement(kStyle, QStringLiteral("style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kStyle, QStringLiteral("family"), family);
    if (!parent.isEmpty()) xml.writeAttribute(kStyle, QStringLiteral("parent-style-name"), parent);
}

// How a run of text differs from its paragraph's.
struct TextLook {
    bool bold = false;
    bool italic = false;
    QTextCharFormat::VerticalAlignment position = QTextCharFormat::AlignNormal;
    double points = 0;  // 0: the paragraph's size
    // The ordering makes TextLook a QMap key, so every run with the same look shares one automatic
    // "T" style.
    bool operator<(const TextLook& other) const {
        return std::tie(bold, italic, position, points) <
               std::tie(other.bold, other.italic, other.position, other.points);
    }
    // A plain run is written without a span.
    bool Plain() const { return !bold && !italic && position == QTextCharFormat::AlignNormal && points == 0; }
};

// A paragraph's own look: a page break before it, its alignment.
struct ParagraphLook {
    // The name of the common style this paragraph's automatic style inherits from.
    QString parent;
    bool pageBreak = false;
    bool centred = false;
    // The ordering lets equal looks share one automatic "P" style.
    bool operator<(const ParagraphLook& other) const {
        return std::tie(parent, pageBreak, centred) < std::tie(other.parent, other.pageBreak, other.centred);
    }
};

// The style of a table's column: "Table3.B".
QString ColumnStyle(const QString& table, qsizetype column) {
    // Column 0 gives "A" and column 2 gives "C", so Table3's third column is "Table3.C".
    return table + QLatin1Char('.') + QChar(static_cast<char16_t>(u'A' + column));
}

// One entry per table in order of appearance. Index t belongs to the table named "Table" t+1.
struct TableLook {
    bool bordered = false;
    QList<double> columnsMm;
};

// Writes the body of content.xml from the document and collects the automatic styles and
// pictures it uses on the way.
class ContentWriter {
public:
    explicit ContentWriter(QXmlStreamWriter& xml) : xml_(xml) {}

    // Walks the frame in document order. Tables go to Table. Any other child frame is flattened
    // into its paragraphs, with inCell passed down unchanged.
    void Frame(const QTextFrame& frame, bool inCell) {
        for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child)) {
                    Table(*table);
                } else {
                    Frame(*child, inCell);
                }
            } else if (it.currentBlock().isValid()) {
                Block(it.currentBlock(), inCell);
            }
        }
    }

    void AutomaticStyles(QXmlStreamWriter& xml) const;
    // In order of appearance. Picture i belongs to Pictures/chart(i+1).png, the name Chart writes
    // into the frame's link.
    const QList<QByteArray>& Pictures() const { return pictures_; }

private:
    void Block(const QTextBlock& block, bool inCell);
    void Fragment(const QTextFragment& fragment);
    void Chart(const QTextFormat& format);
    void Text(const QString& text);
    void Table(const QTextTable& table);
    QString ParagraphStyle(const QTextBlock& block, bool inCell);

    QXmlStreamWriter& xml_;
    // Look → style name, numbered in order of first use.
    QMap<TextLook, QString> textStyles_;
    QMap<ParagraphLook, QString> paragraphStyles_;
    // Filled as tables are written, and read back by AutomaticStyles.
    QList<TableLook> tables_;
    QList<QByteArray> pictures_;
};

// The first paragraph of a frame that begins a page (a section of a longer document) breaks
// the page as a paragraph of its own would.
bool OpensPageBreakFrame(const QTextBlock& block) {
    // Finds the innermost frame holding the block. The root frame is excluded because it has no
    // parent. Tables are excluded too. The block must sit at the frame's first position, and the
    // frame must ask for a page break before it.
    const QTextFrame* frame = QTextCursor(block).currentFrame();
    return frame != nullptr && frame->parentFrame() != nullptr && qobject_cast<const QTextTable*>(frame) == nullptr &&
           frame->firstPosition() == block.position() &&
           (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
}

// Plain paragraphs use the common style directly: a heading's Heading_20_n, a cell's
// Table_20_Contents, or Standard. A page break or centring needs an automatic style. For example,
// the first centred level-1 heading gets P1 with parent Heading_20_1, and every later centred
// level-1 heading without a break reuses P1.
QString ContentWriter::ParagraphStyle(const QTextBlock& block, bool inCell) {
    const QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    ParagraphLook look;
    look.parent = level > 0 ? QStringLiteral("Heading_20_") + QString::number(level)
                            : inCell ? QStringLiteral("Table_20_Contents") : QStringLiteral("Standard");
    look.pageBreak = (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0 ||
                     OpensPageBreakFrame(block);
    look.centred = (format.alignment() & Qt::AlignHCenter) != 0;
    if (!look.pageBreak && !look.centred) return look.parent;
    auto found = paragraphStyles_.find(look);
    if (found == paragraphStyles_.end()) {
        // The name is taken from the size before insertion, so styles are numbered P1, P2, … in
        // order of first use.
        found = paragraphStyles_.insert(look, QStringLiteral("P") + QString::number(paragraphStyles_.size() + 1));
    }
    return found.value();
}

void ContentWriter::Block(const QTextBlock& block, bool inCell) {
    const int level = block.blockFormat().headingLevel();
    // Headings become text:h with their outline level; every other paragraph becomes text:p.
    xml_.writeStartElement(kText, level > 0 ? QStringLiteral("h") : QStringLiteral("p"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), ParagraphStyle(block, inCell));
    if (level > 0) xml_.writeAttribute(kText, QStringLiteral("outline-level"), QString::number(level));
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid()) Fragment(it.fragment());
    }
    xml_.writeEndElement();
}

void ContentWriter::Fragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.objectType() == kChartObjectType) {
        // Each character of a chart fragment is one object replacement character. A fragment of
        // two such characters therefore yields two pictures.
        for (qsizetype i = 0; i < fragment.text().size(); ++i) Chart(format);
        return;
    }
    TextLook look;
    // Semi-bold and heavier count as bold.
    look.bold = format.fontWeight() >= QFont::DemiBold;
    look.italic = format.fontItalic();
    look.position = format.verticalAlignment();
    // The size enters the look only when it is set and differs from the document size, so runs at
    // the default size stay plain.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() != kDocumentPoints) {
        look.points = format.fontPointSize();
    }
    if (look.Plain()) {
        Text(fragment.text());
        return;
    }
    auto found = textStyles_.find(look);
    if (found == textStyles_.end()) {
        found = textStyles_.insert(look, QStringLiteral("T") + QString::number(textStyles_.size() + 1));
    }
    xml_.writeStartElement(kText, QStringLiteral("span"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), found.value());
    Text(fragment.text());
    xml_.writeEndElement();
}

// Line breaks, tabs and runs of spaces as ODF writes them, since a word processor collapses
// plain spaces; every other character as it is.
void ContentWriter::Text(const QString& text) {
    QString run;
    // Writes the ordinary characters gathered so far in one piece, before an element that must
    // follow them.
    const auto flushRun = [&] {
        if (!run.isEmpty()) xml_.writeCharacters(run);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Takes the whole run of spaces at once. "a   b" gives run "a " and two spaces left,
        // written as "a ", <text:s text:c="2"/>, "b". A lone space at the start of the text has no
        // word before it, so it becomes <text:s/>, whose count defaults to one.
        if (c == QLatin1Char(' ')) {
            qsizetype spaces = 1;
            while (i + spaces < text.size() && text.at(i + spaces) == QLatin1Char(' ')) ++spaces;
            i += spaces;
            if (!run.isEmpty()) {  // one space after a word stays in the text
                run += c;
                --spaces;
            }
            if (spaces == 0) continue;
            flushRun();
            xml_.writeEmptyElement(kText, QStringLiteral("s"));
            if (spaces > 1) xml_.writeAttribute(kText, QStringLiteral("c"), QString::number(spaces));
            continue;
        }
        // QChar::LineSeparator (U+2028) is how QTextDocument holds a line break inside a
        // paragraph.
        if (c == QChar::LineSeparator || c == QLatin1Char('\n')) {
            flushRun();
            xml_.writeEmptyElement(kText, QStringLiteral("line-break"));
        } else if (c == QLatin1Char('\t')) {
            flushRun();
            xml_.writeEmptyElement(kText, QStringLiteral("tab"));
        } else {
            run += c;
        }
        ++i;
    }
    flushRun();
}

// Renders the chart as a PNG at kPictureDpi and stores it for the package. The frame is anchored
// as a character and given the chart's fixed size in millimetres, whatever the pixel size. Its
// number is the picture count after appending, so the first chart links to Pictures/chart1.png,
// matching OdtPackage's names.
void ContentWriter::Chart(const QTextFormat& format) {
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before QImage::save can write into it.
    buffer.open(QIODevice::WriteOnly);
    ChartImage(ChartOf(format), kPictureDpi).save(&buffer, "PNG");
    pictures_.append(png);
    const QString number = QString::number(pictures_.size());
    xml_.writeStartElement(kDraw, QStringLiteral("frame"));
    xml_.writeAttribute(kDraw, QStringLiteral("name"), QStringLiteral("Диаграмма ") + number);
    xml_.writeAttribute(kText, QStringLiteral("anchor-type"), QStringLiteral("as-char"));
    xml_.writeAttribute(kSvg, QStringLiteral("width"), Mm(kChartWidthMm));
    xml_.writeAttribute(kSvg, QStringLiteral("height"), Mm(kChartHeightMm));
    xml_.writeEmptyElement(kDraw, QStringLiteral("image"));
    xml_.writeAttribute(kXlink, QStringLiteral("href"), QStringLiteral("Pictures/chart") + number + QStringLiteral(".png"));
    xml_.writeAttribute(kXlink, QStringLiteral("type"), QStringLiteral("simple"));
    xml_.writeAttribute(kXlink, QStringLiteral("show"), QStringLiteral("embed"));
    xml_.writeAttribute(kXlink, QStringLiteral("actuate"), QStringLiteral("onLoad"));
    xml_.writeEndElement();
}

// Column widths as lengths: a share of the text width, a fixed width converted, and what
// is left divided among the columns without a width of their own.
QList<double> ColumnWidthsMm(const QTextTable& table) {
    // A percentage table width is a share of the text width, and any other width is taken as the
    // full text width. For example, with constraints of 30% and none for three columns, column A
    // gets 0.3 of the width and B and C share the remaining 0.7 at 0.35 each. Columns past the
    // constraint list count as free.
    const QTextTableFormat format = table.format();
    const QTextLength tableWidth = format.width();
    const double width = tableWidth.type() == QTextLength::PercentageLength
                             ? kTextWidthMm * tableWidth.rawValue() / 100
                             : kTextWidthMm;
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // -1 marks a column that has no width yet.
    QList<double> columns(table.columns(), -1);
    double taken = 0;
    int free = 0;
    for (int c = 0; c < table.columns(); ++c) {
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
        // A column is only still -1 when free is at least one, so this never divides by zero. If
        // the set widths already exceed the table, the free columns get 0 mm.
        if (column < 0) column = std::max(width - taken, 0.0) / free;
    }
    return columns;
}

// The table is named by its position, Table1, Table2, …, which AutomaticStyles reproduces from
// tables_. It writes one table-column per column with its own style, then the rows cell by cell.
void ContentWriter::Table(const QTextTable& table) {
    TableLook look{table.format().border() > 0, ColumnWidthsMm(table)};
    tables_.append(look);
    const QString name = QStringLiteral("Table") + QString::number(tables_.size());
    xml_.writeStartElement(kTable, QStringLiteral("table"));
    xml_.writeAttribute(kTable, QStringLiteral("name"), name);
    xml_.writeAttribute(kTable, QStringLiteral("style-name"), name);
    for (int c = 0; c < table.columns(); ++c) {
        xml_.writeEmptyElement(kTable, QStringLiteral("table-column"));
        xml_.writeAttribute(kTable, QStringLiteral("style-name"), ColumnStyle(name, c));
    }
    const QString cellStyle = look.bordered ? QStringLiteral("CellBordered") : QStringLiteral("CellPlain");
    for (int r = 0; r < table.rows(); ++r) {
        xml_.writeStartElement(kTable, QStringLiteral("table-row"));
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt returns the spanning cell for a position it covers. A cell whose own row or
            // column differs is written as a covered cell, keeping each row at the full column
            // count.
            if (cell.row() != r || cell.column() != c) {
                xml_.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
                continue;
            }
            xml_.writeStartElement(kTable, QStringLiteral("table-cell"));
            xml_.writeAttribute(kTable, QStringLiteral("style-name"), cellStyle);
            // Marks the cell's content as a string value.
            xml_.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
            if (cell.columnSpan() > 1) {
                xml_.writeAttribute(kTable, QStringLiteral("number-columns-spanned"), QString::number(cell.columnSpan()));
            }
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                // Each paragraph of the cell is written with inCell set, so it takes
                // Table_20_Contents and no bottom margin.
                if (it.currentBlock().isValid()) Block(it.currentBlock(), true);
            }
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

// Must run after Frame has walked the whole document, since the style maps and tables_ are filled
// during that walk. Writes paragraph and text styles in key order, then each table's width and
// column widths, then the two cell styles.
void ContentWriter::AutomaticStyles(QXmlStreamWriter& xml) const {
    for (auto it = paragraphStyles_.begin(); it != paragraphStyles_.end(); ++it) {
        StartStyle(xml, it.value(), QStringLiteral("paragraph"), it.key().parent);
        xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
        if (it.key().pageBreak) xml.writeAttribute(kFo, QStringLiteral("break-before"), QStringLiteral("page"));
        if (it.key().centred) xml.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("center"));
        xml.writeEndElement();
    }
    for (auto it = textStyles_.begin(); it != textStyles_.end(); ++it) {
        StartStyle(xml, it.value(), QStringLiteral("text"));
        xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
        const TextLook& look = it.key();
        if (look.bold) xml.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
        if (look.italic) xml.writeAttribute(kFo, QStringLiteral("font-style"), QStringLiteral("italic"));
        if (look.position == QTextCharFormat::AlignSuperScript) {
            // Super- and subscript text is set at 58% of the surrounding size.
            xml.writeAttribute(kStyle, QStringLiteral("text-position"), QStringLiteral("super 58%"));
        } else if (look.position == QTextCharFormat::AlignSubScript) {
            xml.writeAttribute(kStyle, QStringLiteral("text-position"), QStringLiteral("sub 58%"));
        }
        if (look.points > 0) xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(look.points));
        xml.writeEndElement();
    }
    for (qsizetype t = 0; t < tables_.size(); ++t) {
        const QString name = QStringLiteral("Table") + QString::number(t + 1);
        double width = 0;
        // The table's width is the sum of its column widths, so the columns always fill it
        // exactly.
        for (double column : tables_[t].columnsMm) width += column;
        StartStyle(xml, name, QStringLiteral("table"));
        xml.writeEmptyElement(kStyle, QStringLiteral("table-properties"));
        xml.writeAttribute(kStyle, QStringLiteral("width"), Mm(width));
        xml.writeAttribute(kTable, QStringLiteral("align"), QStringLiteral("left"));
        xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(1));
        xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(2));
        xml.writeEndElement();
        for (qsizetype c = 0; c < tables_[t].columnsMm.size(); ++c) {
            StartStyle(xml, ColumnStyle(name, c), QStringLiteral("table-column"));
            xml.writeEmptyElement(kStyle, QStringLiteral("table-column-properties"));
            xml.writeAttribute(kStyle, QStringLiteral("column-width"), Mm(tables_[t].columnsMm[c]));
            xml.writeEndElement();
        }
    }
    // Both cell styles are written whether or not any table uses them.
    for (const bool bordered : {true, false}) {
        StartStyle(xml, bordered ? QStringLiteral("CellBordered") : QStringLiteral("CellPlain"),
                   QStringLiteral("table-cell"));
        xml.writeEmptyElement(kStyle, QStringLiteral("table-cell-properties"));
        xml.writeAttribute(kFo, QStringLiteral("padding"), Mm(0.8));
        xml.writeAttribute(kFo, QStringLiteral("border"),
                            bordered ? QStringLiteral("0.5pt solid #000000") : QStringLiteral("none"));
        xml.writeEndElement();
    }
}

// The body is written first into a buffer of its own, because the automatic styles that precede it
// are known only once the document has been walked. The prefixes are declared on a scratch root,
// so the elements inside carry prefixes that resolve once the body sits inside document-content,
// which declares the same ones.
QByteArray Content(const QTextDocument& document, QList<QByteArray>& pictures) {
    QByteArray body;
    QXmlStreamWriter bodyXml(&body);
    ContentWriter writer(bodyXml);
    bodyXml.writeStartDocument();
    DeclareNamespaces(bodyXml);
    bodyXml.writeStartElement(QStringLiteral("body"));  // a scratch root for the namespaces
    writer.Frame(*document.rootFrame(), false);
    bodyXml.writeEndElement();
    pictures = writer.Pictures();

    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.writeStartDocument();
    DeclareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-content"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    FontFaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    writer.AutomaticStyles(xml);
    xml.writeEndElement();
    xml.writeStartElement(kOffice, QStringLiteral("body"));
    xml.writeStartElement(kOffice, QStringLiteral("text"));
    // Writing empty characters closes the start tag, so the element comes out as
    // <office:text></office:text> and not as a self-closing tag. The replace below looks for
    // exactly that text.
    xml.writeCharacters(QString());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The body written apart goes in place of the empty office:text, without its scratch root.
    const qsizetype open = body.indexOf('>', body.indexOf("<body")) + 1;
    const QByteArray inner = body.mid(open, body.lastIndexOf("</body>") - open);
    content.replace("<office:text></office:text>", "<office:text>" + inner + "</office:text>");
    return content;
}

// keep-with-next holds a heading on the same page as the paragraph after it.
void ParagraphStyleWithSize(QXmlStreamWriter& xml, const QString& name, const QString& display,
                            double points, bool bold, double spaceAboveMm) {
    StartStyle(xml, name, QStringLiteral("paragraph"), QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), display);
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(spaceAboveMm));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(1.5));
    xml.writeAttribute(kFo, QStringLiteral("keep-with-next"), QStringLiteral("always"));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(points));
    if (bold) xml.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
}

QByteArray Styles() {
    QByteArray styles;
    QXmlStreamWriter xml(&styles);
    xml.writeStartDocument();
    DeclareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-styles"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    FontFaces(xml);

    xml.writeStartElement(kOffice, QStringLiteral("styles"));
    xml.writeStartElement(kStyle, QStringLiteral("default-style"));
    xml.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("font-name"), QString::fromLatin1(kDocumentFont));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(kDocumentPoints));
    xml.writeAttribute(kFo, QStringLiteral("language"), QStringLiteral("ru"));
    xml.writeAttribute(kFo, QStringLiteral("country"), QStringLiteral("RU"));
    xml.writeEndElement();
    StartStyle(xml, QStringLiteral("Standard"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(0));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(1.5));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("font-name"), QString::fromLatin1(kDocumentFont));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(kDocumentPoints));
    xml.writeEndElement();
    // "_20_" in a style name stands for the space of the display name.
    StartStyle(xml, QStringLiteral("Table_20_Contents"), QStringLiteral("paragraph"), QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Table Contents"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(0));
    xml.writeEndElement();
    const std::array<double, 3> headingPoints{16, 13.5, 11.5};
    for (int level = 1; level <= 3; ++level) {
        ParagraphStyleWithSize(xml, QStringLiteral("Heading_20_") + QString::number(level),
                               QStringLiteral("Heading ") + QString::number(level),
                               headingPoints[level - 1], true, 4);
    }
    xml.writeEndElement();  // styles

    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    xml.writeStartElement(kStyle, QStringLiteral("page-layout"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("A4"));
    xml.writeEmptyElement(kStyle, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(kFo, QStringLiteral("page-width"), Mm(kPageWidthMm));
    xml.writeAttribute(kFo, QStringLiteral("page-height"), Mm(kPageHeightMm));
    xml.writeAttribute(kStyle, QStringLiteral("print-orientation"), QStringLiteral("portrait"));
    xml.writeAttribute(kFo, QStringLiteral("margin-left"), Mm(kPageMarginsMm.left()));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(kPageMarginsMm.top()));
    xml.writeAttribute(kFo, QStringLiteral("margin-right"), Mm(kPageMarginsMm.right()));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(kPageMarginsMm.bottom()));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(kOffice, QStringLiteral("master-styles"));
    xml.writeEmptyElement(kStyle, QStringLiteral("master-page"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("page-layout-name"), QStringLiteral("A4"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return styles;
}

QByteArray Meta(const QTextDocument& document) {
    QByteArray meta;
    QXmlStreamWriter xml(&meta);
    xml.writeStartDocument();
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kMeta, QStringLiteral("meta"));
    xml.writeNamespace(kDc, QStringLiteral("dc"));
    xml.writeStartElement(kOffice, QStringLiteral("document-meta"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(kOffice, QStringLiteral("meta"));
    xml.writeTextElement(kMeta, QStringLiteral("generator"), QStringLiteral("heatload"));
    // The title is the document's DocumentTitle meta information, which is empty when none was
    // set.
    xml.writeTextElement(kDc, QStringLiteral("title"), document.metaInformation(QTextDocument::DocumentTitle));
    xml.writeTextElement(kDc, QStringLiteral("language"), QStringLiteral("ru-RU"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return meta;
}

struct PackageEntry {
    QString path;
    QByteArray bytes;
    // Left empty for the mimetype and manifest entries, which the manifest does not list.
    QString mediaType;
};

// Lists the package root with the ODT type, then each entry given. OdtPackage passes neither the
// mimetype nor the manifest itself.
QByteArray Manifest(const QList<PackageEntry>& entries) {
    QByteArray manifest;
    QXmlStreamWriter xml(&manifest);
    xml.writeStartDocument();
    xml.writeNamespace(kManifest, QStringLiteral("manifest"));
    xml.writeStartElement(kManifest, QStringLiteral("manifest"));
    xml.writeAttribute(kManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto entry = [&xml](const QString& path, const QString& type) {
        xml.writeEmptyElement(kManifest, QStringLiteral("file-entry"));
        xml.writeAttribute(kManifest, QStringLiteral("full-path"), path);
        xml.writeAttribute(kManifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), kOdtType);
    for (const PackageEntry& file : entries) entry(file.path, file.mediaType);
    xml.writeEndElement();
    xml.writeEndDocument();
    return manifest;
}

// CRC-32 of the zip format (polynomial 0xEDB88320).
quint32 Crc32(const QByteArray& bytes) {
    // The lookup table is built once, on the first call.
    static const std::array<quint32, 256> kTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    quint32 crc = 0xFFFFFFFFu;
    // Reflected CRC with all bits set at the start and inverted at the end.
    for (const char byte : bytes) crc = kTable[(crc ^ static_cast<quint8>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian, as zip headers are: Put16(out, 0x1234) appends 0x34 then 0x12.
void Put16(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(QByteArray& out, quint32 value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A zip archive of stored (uncompressed) entries in the given order: the mimetype entry of
// an ODF package must come first and be stored, and the rest is mostly PNG already packed.
QByteArray StoredZip(const QList<PackageEntry>& entries) {
    // The DOS date packs years since 1980 from bit 9, the month from bit 5, and the day. The time
    // field is written as 0.
    constexpr quint32 kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, for repeatable files
    QByteArray zip;
    QByteArray directory;
    for (const PackageEntry& entry : entries) {
        const QByteArray name = entry.path.toUtf8();
        const quint32 crc = Crc32(entry.bytes);
        const auto size = static_cast<quint32>(entry.bytes.size());
        // The local header's offset, taken before it is written, goes into the central directory
        // entry.
        const auto offset = static_cast<quint32>(zip.size());
        // Writes a local header (signature 0x04034b50) or its central directory copy (0x02014b50).
        // The central entry adds the version made by, comment length, disk, attributes and local
        // offset. Both sizes are the same because entries are stored.
        const auto header = [&](QByteArray& out, bool central) {
            Put32(out, central ? 0x02014b50u : 0x04034b50u);
            if (central) Put16(out, 20);  // made by: version 2.0
            Put16(out, 20);                // needed to extract
            Put16(out, 1 << 11);           // names in UTF-8
            Put16(out, 0);                 // stored
            Put16(out, 0);                 // time
            Put16(out, kDosDate);
            Put32(out, crc);
            Put32(out, size);
            Put32(out, size);
            Put16(out, static_cast<quint32>(name.size()));
            Put16(out, 0);  // extra field
            if (central) {
                Put16(out, 0);  // comment
                Put16(out, 0);  // disk
                Put16(out, 0);  // internal attributes
                Put32(out, 0);  // external attributes
                Put32(out, offset);
            }
            out.append(name);
        };
        header(zip, false);
        zip.append(entry.bytes);
        header(directory, true);
    }
    // End of central directory: the signature, disk numbers 0, the entry count for this disk and
    // in total, the directory's size and offset, and an empty comment.
    const auto directoryOffset = static_cast<quint32>(zip.size());
    zip.append(directory);
    Put32(zip, 0x06054b50u);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<quint32>(entries.size()));
    Put16(zip, static_cast<quint32>(entries.size()));
    Put32(zip, static_cast<quint32>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

}  // namespace

// Content runs first and fills the pictures, so their entries can be appended after the XML files.
// The mimetype entry is placed first and the manifest last, and the manifest lists the entries
// between them.
QByteArray OdtPackage(const QTextDocument& document) {
    QList<QByteArray> pictures;
    const QString xmlType = QStringLiteral("text/xml");
    QList<PackageEntry> files{{QStringLiteral("content.xml"), Content(document, pictures), xmlType},
                              {QStringLiteral("styles.xml"), Styles(), xmlType},
                              {QStringLiteral("meta.xml"), Meta(document), xmlType}};
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        files.append({QStringLiteral("Pictures/chart") + QString::number(i + 1) + QStringLiteral(".png"),
                      pictures.at(i), QStringLiteral("image/png")});
    }
    // The mimetype entry is the type in Latin-1 with no line end. It has no media type, as it is
    // left out of the manifest.
    QList<PackageEntry> package{{QStringLiteral("mimetype"), kOdtType.toLatin1(), {}}};
    package += files;
    package.append({QStringLiteral("META-INF/manifest.xml"), Manifest(files), {}});
    return StoredZip(package);
}

}  // namespace heatload
