// content.xml: the document's paragraphs, runs of text, tables and charts as ODF elements.
#include "report/odt_content.h"

#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "report/chart.h"
#include "report/odt_automatic_styles.h"
#include "report/odt_xml.h"

namespace heatload::odt {

// The charts' pictures: sharp on paper, small enough for a mail attachment.
constexpr int kPictureDpi = 200;

// Writes the body of content.xml from the document, in the styles collected from it before.
class BodyWriter {
  public:
    // Without `pictures`, the charts' pictures are written elsewhere, in the same order.
    BodyWriter(QXmlStreamWriter& xml, const AutomaticStyles& styles, QList<QByteArray>* pictures)
        : xml_(xml), styles_(styles), pictures_(pictures) {}

    // Each paragraph clears afterTable_ and each table sets it, so only the single paragraph right
    // after a table can be dropped. The writer is kept for every part, so the flag also carries
    // from one part's closing table to the next part's first paragraph.
    void Frame(const QTextFrame& frame) {
        ForEachIn(
            frame,
            [this](const QTextBlock& block) {
                // The empty paragraph the document has after each table draws nothing on the
                // sheets; in the word processor it would be a blank line under every table.
                const bool blank = afterTable_ && block.length() <= 1 &&
                                   styles_.Paragraph(block, false) == QStringLiteral("Standard");
                // Cleared before writing, so a second empty paragraph after the table is written.
                afterTable_ = false;
                if (!blank) Block(block, false);
            },
            [this](const QTextTable& table) {
                Table(table);
                afterTable_ = true;
            });
    }

  private:
    void Block(const QTextBlock& block, bool inCell);
    void Fragment(const QTextFragment& fragment);
    void Chart(const QTextFormat& format);
    void Text(const QString& text);
    void Spaces(qsizetype count);
    void Table(const QTextTable& table);
    void Cell(const QTextTableCell& cell, const QString& style);

    QXmlStreamWriter& xml_;
    const AutomaticStyles& styles_;
    // Counts tables across all parts; the first table gets TableName(1).
    qsizetype tables_ = 0;
    bool afterTable_ = false;  // the last thing written was a table
    // Counts charts across all parts. The first chart is chart1, so pictures_ index i holds chart
    // i+1.
    qsizetype charts_ = 0;
    // Null when the pictures go elsewhere. It is fixed by the first Part call.
    QList<QByteArray>* pictures_;
};

// A heading level above 0 gives a text:h carrying that outline level; for example, level 2 gives
// outline-level="2". Level 0 gives a plain text:p.
void BodyWriter::Block(const QTextBlock& block, bool inCell) {
    const int level = block.blockFormat().headingLevel();
    xml_.writeStartElement(kText, level > 0 ? QStringLiteral("h") : QStringLiteral("p"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), styles_.Paragraph(block, inCell));
    if (level > 0)
        xml_.writeAttribute(kText, QStringLiteral("outline-level"), QString::number(level));
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid()) Fragment(it.fragment());
    }
    xml_.writeEndElement();
}

// Qt merges neighbouring characters of one format into one fragment. A chart fragment of two
// object characters therefore writes two frames.
void BodyWriter::Fragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.objectType() == kChartObjectType) {
        for (qsizetype i = 0; i < fragment.text().size(); ++i) Chart(format);
        return;
    }
    const QString style = styles_.Text(format);
    // A format with no look of its own is written bare, without a span.
    if (style.isEmpty()) {
        Text(fragment.text());
        return;
    }
    xml_.writeStartElement(kText, QStringLiteral("span"));
    xml_.writeAttribute(kText, QStringLiteral("style-name"), style);
    Text(fragment.text());
    xml_.writeEndElement();
}

// A run of spaces after the first, which a word processor would collapse.
void BodyWriter::Spaces(qsizetype count) {
    // ODF takes a text:s without c as one space, so c is written only for two or more.
    xml_.writeEmptyElement(kText, QStringLiteral("s"));
    if (count > 1) xml_.writeAttribute(kText, QStringLiteral("c"), QString::number(count));
}

// Line breaks, tabs and runs of spaces as ODF writes them, since a word processor collapses
// plain spaces; every other character as it is.
void BodyWriter::Text(const QString& text) {
    // Trace "a   b": run "a" takes one space, the other two become text:s c="2", then "b" follows.
    // Trace "  x": run is empty, so both spaces become text:s c="2". A lone space after a word
    // leaves spaces at 0 and stays in the run.
    QString run;
    const auto flushRun = [&] {
        if (!run.isEmpty()) xml_.writeCharacters(run);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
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
            Spaces(spaces);
            continue;
        }
        // QTextDocument keeps a soft line break as QChar::LineSeparator.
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

// Renders the chart to PNG at kPictureDpi. Chart and ForEachChart both call it, so both make the
// same bytes in the same order.
static QByteArray ChartPicture(const QTextFormat& format) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ChartImage(ChartOf(format), kPictureDpi).save(&buffer, "PNG");
    return png;
}

// The counter is raised before use, so the frame's name, its href and the picture's place all
// share one number. The frame is anchored as a character, so it flows with its paragraph's text.
void BodyWriter::Chart(const QTextFormat& format) {
    if (pictures_ != nullptr) pictures_->append(ChartPicture(format));
    const QString number = QString::number(++charts_);
    xml_.writeStartElement(kDraw, QStringLiteral("frame"));
    xml_.writeAttribute(kDraw, QStringLiteral("name"), QStringLiteral("Диаграмма ") + number);
    xml_.writeAttribute(kText, QStringLiteral("anchor-type"), QStringLiteral("as-char"));
    xml_.writeAttribute(kSvg, QStringLiteral("width"), Mm(kChartWidthMm));
    xml_.writeAttribute(kSvg, QStringLiteral("height"), Mm(kChartHeightMm));
    xml_.writeEmptyElement(kDraw, QStringLiteral("image"));
    xml_.writeAttribute(kXlink, QStringLiteral("href"),
                        QStringLiteral("Pictures/chart") + number + QStringLiteral(".png"));
    xml_.writeAttribute(kXlink, QStringLiteral("type"), QStringLiteral("simple"));
    xml_.writeAttribute(kXlink, QStringLiteral("show"), QStringLiteral("embed"));
    xml_.writeAttribute(kXlink, QStringLiteral("actuate"), QStringLiteral("onLoad"));
    xml_.writeEndElement();
}

// The name serves as both the table's name and its style name, and each column refers to
// ColumnStyle(name, c). The count has to follow the document order the styles were collected in,
// or a table would take another's column widths.
void BodyWriter::Table(const QTextTable& table) {
    const QString name = TableName(++tables_);
    xml_.writeStartElement(kTable, QStringLiteral("table"));
    xml_.writeAttribute(kTable, QStringLiteral("name"), name);
    xml_.writeAttribute(kTable, QStringLiteral("style-name"), name);
    for (int c = 0; c < table.columns(); ++c) {
        xml_.writeEmptyElement(kTable, QStringLiteral("table-column"));
        xml_.writeAttribute(kTable, QStringLiteral("style-name"), ColumnStyle(name, c));
    }
    const QString cellStyle =
        table.format().border() > 0 ? QStringLiteral("CellBordered") : QStringLiteral("CellPlain");
    // The header rows repeat on each page the table continues on, as they do on the PDF's sheets.
    const int headerRows = std::min(table.format().headerRowCount(), table.rows());
    if (headerRows > 0) xml_.writeStartElement(kTable, QStringLiteral("table-header-rows"));
    for (int r = 0; r < table.rows(); ++r) {
        // The header group opens before row 0 and closes just before the first body row.
        if (headerRows > 0 && r == headerRows) xml_.writeEndElement();
        xml_.writeStartElement(kTable, QStringLiteral("table-row"));
        for (int c = 0; c < table.columns(); ++c) {
            // For a grid position inside a span, cellAt returns the spanning cell, whose origin
            // differs. For example, a cell at (0,0) spanning two columns makes (0,1) a
            // covered-table-cell, as ODF needs one element per grid position.
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) {
                xml_.writeEmptyElement(kTable, QStringLiteral("covered-table-cell"));
            } else {
                Cell(cell, cellStyle);
            }
        }
        xml_.writeEndElement();
    }
    // When every row is a header, the loop never reaches r == headerRows, so the group closes
    // here.
    if (headerRows == table.rows() && headerRows > 0) xml_.writeEndElement();
    xml_.writeEndElement();
}

// Spans are written only above 1. The cell's paragraphs are styled as in a cell.
void BodyWriter::Cell(const QTextTableCell& cell, const QString& style) {
    xml_.writeStartElement(kTable, QStringLiteral("table-cell"));
    xml_.writeAttribute(kTable, QStringLiteral("style-name"), style);
    xml_.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
    if (cell.columnSpan() > 1) {
        xml_.writeAttribute(kTable, QStringLiteral("number-columns-spanned"),
                            QString::number(cell.columnSpan()));
    }
    if (cell.rowSpan() > 1) {
        xml_.writeAttribute(kTable, QStringLiteral("number-rows-spanned"),
                            QString::number(cell.rowSpan()));
    }
    ForEachInCell(cell, [this](const QTextBlock& block) { Block(block, true); });
    xml_.writeEndElement();
}

// Writes everything up to the body, including the automatic styles, before any part. `styles` must
// therefore already hold every part's looks. The body and its text element are left open for Part
// and closed by Finish.
ContentWriter::ContentWriter(QIODevice& device, AutomaticStyles& styles)
    : xml_(&device), styles_(styles) {
    xml_.writeStartDocument();
    DeclareNamespaces(xml_);
    xml_.writeStartElement(kOffice, QStringLiteral("document-content"));
    xml_.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    FontFaces(xml_);
    xml_.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    styles.Write(xml_);
    xml_.writeEndElement();
    xml_.writeStartElement(kOffice, QStringLiteral("body"));
    xml_.writeStartElement(kOffice, QStringLiteral("text"));
}

ContentWriter::~ContentWriter() = default;

void ContentWriter::Part(const QTextDocument& part, PartStart start, QList<QByteArray>* pictures) {
    // Created on the first call only, so that call's `pictures` holds for all later parts and the
    // counters run on.
    if (!body_) body_ = std::make_unique<BodyWriter>(xml_, styles_, pictures);
    // Called before writing, so Paragraph names the style this part opens with.
    styles_.BeginPart(part, start);
    body_->Frame(*part.rootFrame());
}

// Closes text, body and document-content in the reverse of the constructor's order. It is called
// once, after the last part.
void ContentWriter::Finish() {
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeEndDocument();
}

// Walks the same way as BodyWriter, paragraph by paragraph and table cells row by row, skipping
// covered positions. It makes one picture per object character, so the N-th call matches
// Pictures/chartN.png.
void ForEachChart(const QTextDocument& document, const std::function<void(QByteArray)>& picture) {
    const auto block = [&](const QTextBlock& paragraph) {
        for (QTextBlock::iterator it = paragraph.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().objectType() != kChartObjectType)
                continue;
            for (qsizetype i = 0; i < fragment.text().size(); ++i)
                picture(ChartPicture(fragment.charFormat()));
        }
    };
    ForEachIn(*document.rootFrame(), block, [&](const QTextTable& table) {
        for (int r = 0; r < table.rows(); ++r) {
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() == r && cell.column() == c) ForEachInCell(cell, block);
            }
        }
    });
}

// The one-document path: styles are collected from the whole document, which is written as a
// single first part with its pictures gathered into content.pictures.
Content ContentXml(const QTextDocument& document) {
    AutomaticStyles styles(document);
    Content content;
    QBuffer buffer(&content.xml);
    buffer.open(QIODevice::WriteOnly);
    ContentWriter writer(buffer, styles);
    writer.Part(document, PartStart::First, &content.pictures);
    writer.Finish();
    return content;
}

}  // namespace heatload::odt
