// The ODT's shared XML pieces: namespaces, lengths, the font and style elements.
#include "report/odt_xml.h"

#include "report/page.h"

namespace heatload::odt {

// Writes two fixed decimals, so 1.5 gives "1.50mm" and 0 gives "0.00mm".
QString Mm(double millimetres) {
    return QString::number(millimetres, 'f', 2) + QStringLiteral("mm");
}
// Writes one fixed decimal, so 13.5 gives "13.5pt" and 9 gives "9.0pt". A value such as 11.25 is
// rounded to one place.
QString Pt(double points) { return QString::number(points, 'f', 1) + QStringLiteral("pt"); }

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

// The face's style:name must equal the font-name the styles write, and both use kDocumentFont. The
// svg family is quoted because the name contains a space.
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

// Leaves the element open for its property elements, so the caller must write the matching end
// element.
void StartStyle(QXmlStreamWriter& xml, const QString& name, const QString& family,
                const QString& parent) {
    xml.writeStartElement(kStyle, QStringLiteral("style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kStyle, QStringLiteral("family"), family);
    // An empty parent writes no attribute, which is how the root Standard style is made.
    if (!parent.isEmpty()) xml.writeAttribute(kStyle, QStringLiteral("parent-style-name"), parent);
}

}  // namespace heatload::odt
