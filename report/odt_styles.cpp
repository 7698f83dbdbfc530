// styles.xml: the named styles the report's paragraphs use, and its page.
#include "report/odt_styles.h"

#include <array>

#include "report/odt_xml.h"
#include "report/page.h"

namespace heatload::odt {
namespace {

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

// The defaults in Russian, the standard paragraph, table contents and figures, and three headings.
void NamedStyles(QXmlStreamWriter& xml) {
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
    StartStyle(xml, QStringLiteral("Table_20_Contents"), QStringLiteral("paragraph"), QStringLiteral("Standard"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Table Contents"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), Mm(0));
    xml.writeEndElement();
    StartStyle(xml, QStringLiteral("Table_20_Figures"), QStringLiteral("paragraph"),
               QStringLiteral("Table_20_Contents"));
    xml.writeAttribute(kStyle, QStringLiteral("display-name"), QStringLiteral("Table Figures"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("text-align"), QStringLiteral("end"));
    xml.writeEndElement();
    const std::array<double, 3> headingPoints{16, 13.5, 11.5};
    for (int level = 1; level <= 3; ++level) {
        ParagraphStyleWithSize(xml, QStringLiteral("Heading_20_") + QString::number(level),
                               QStringLiteral("Heading ") + QString::number(level),
                               headingPoints[level - 1], true, 4);
    }
    xml.writeEndElement();  // styles
}

// The A4 page with the report's margins, and the master page that uses it.
void Page(QXmlStreamWriter& xml) {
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
}

}  // namespace

QByteArray StylesXml() {
    QByteArray styles;
    QXmlStreamWriter xml(&styles);
    xml.writeStartDocument();
    DeclareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-styles"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    FontFaces(xml);
    NamedStyles(xml);
    Page(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return styles;
}

}  // namespace heatload::odt
