// styles.xml: the named styles the report's paragraphs use, and its pages.
#include "report/odt_styles.h"

#include <array>

#include "report/odt_pages.h"
#include "report/odt_xml.h"
#include "report/page.h"

namespace heatload::odt {
namespace {

void ParagraphStyleWithSize(QXmlStreamWriter& xml, const QString& name, const QString& display,
                            double points, bool bold, double spaceAboveMm) {
    StartStyle(xml, name, QStringLiteral("paragraph"), QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), display);
    // The attributes that follow land on this empty properties element until the next element is
    // written, so the order of calls decides which element each attribute belongs to.
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(spaceAboveMm));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(1.5));
    xml.writeAttribute(kFo, QStringLiteral("keep-with-next"), QStringLiteral("always"));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(points));
    if (bold) xml.writeAttribute(kFo, QStringLiteral("font-weight"), QStringLiteral("bold"));
    // Only the style opened by StartStyle is still open, since both property elements are empty.
    xml.writeEndElement();
}

// The defaults in Russian, the standard paragraph, table contents and figures, and four headings.
void NamedStyles(QXmlStreamWriter& xml) {
    xml.writeStartElement(kOffice, QStringLiteral("styles"));
    // The default style gives the font, size and Russian language to every paragraph style that
    // does not set its own.
    xml.writeStartElement(kStyle, QStringLiteral("default-style"));
    xml.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("font-name"), QString::fromLatin1(kDocumentFont));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(kDocumentPoints));
    xml.writeAttribute(kFo, QStringLiteral("language"), QStringLiteral("ru"));
    xml.writeAttribute(kFo, QStringLiteral("country"), QStringLiteral("RU"));
    xml.writeEndElement();
    // With no parent passed, StartStyle writes no parent-style-name, so Standard is the root of
    // the paragraph styles below.
    StartStyle(xml, QStringLiteral("Standard"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), Mm(0));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(1.5));
    // A step's heading, formula and result stand on one page, as the PDF's sheets keep them.
    xml.writeAttribute(kFo, QStringLiteral("keep-together"), QStringLiteral("always"));
    // A paragraph split across pages keeps at least two lines on each side of the break.
    xml.writeAttribute(kFo, QStringLiteral("orphans"), QStringLiteral("2"));
    xml.writeAttribute(kFo, QStringLiteral("widows"), QStringLiteral("2"));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("font-name"), QString::fromLatin1(kDocumentFont));
    xml.writeAttribute(kFo, QStringLiteral("font-size"), Pt(kDocumentPoints));
    xml.writeEndElement();
    // ODF writes a space in a style name as "_20_", so the display-name carries the readable name.
    // This style only drops Standard's bottom margin.
    StartStyle(xml, QStringLiteral("Table_20_Contents"), QStringLiteral("paragraph"),
               QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Table Contents"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(0));
    xml.writeEndElement();
    // Figures inherit the zero bottom margin from Table Contents and align to the line's end, the
    // right edge for Russian text.
    StartStyle(xml, QStringLiteral("Table_20_Figures"), QStringLiteral("paragraph"),
               QStringLiteral("Table_20_Contents"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Table Figures"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("end"));
    xml.writeEndElement();
    // Headings of sections and of steps, and the tables' captions, each kept with what follows.
    const std::array<double, 4> headingPoints{16, 13.5, 11.5, kDocumentPoints};
    // The level runs from 1 to 4, so level - 1 indexes headingPoints within its four entries, and
    // the names run from Heading_20_1 to Heading_20_4.
    for (int level = 1; level <= 4; ++level) {
        ParagraphStyleWithSize(xml, QStringLiteral("Heading_20_") + QString::number(level),
                               QStringLiteral("Heading ") + QString::number(level),
                               headingPoints[level - 1], true, level == 4 ? 2 : 4);
    }
    xml.writeEndElement();  // styles
}

}  // namespace

// Builds the whole styles.xml in memory in the order ODF's document-styles expects: font faces,
// named styles, then the page layouts and master pages from WritePages.
QByteArray StylesXml(const SheetStamp& stamp, bool landscape) {
    QByteArray styles;
    QXmlStreamWriter xml(&styles);
    xml.writeStartDocument();
    // Namespaces written before a start element are declared on that element, so they must precede
    // the root.
    DeclareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-styles"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    FontFaces(xml);
    NamedStyles(xml);
    WritePages(xml, stamp, landscape);
    xml.writeEndElement();
    // Closes any element still open and ends the document. The bytes are the UTF-8 XML.
    xml.writeEndDocument();
    return styles;
}

}  // namespace heatload::odt
