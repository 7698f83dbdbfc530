#pragma once

// The pieces of the ODT's XML files: the OpenDocument namespaces, lengths as ODF writes them,
// the font the styles use and a style element's start.

#include <QString>
#include <QXmlStreamWriter>

namespace heatload::odt {

inline const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
inline const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline const QString kDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline const QString kFo =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
inline const QString kSvg =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
inline const QString kXlink = QStringLiteral("http://www.w3.org/1999/xlink");
inline const QString kMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
inline const QString kDc = QStringLiteral("http://purl.org/dc/elements/1.1/");
inline const QString kManifest =
    QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
inline const QString kOdtType = QStringLiteral("application/vnd.oasis.opendocument.text");

// "12.50mm", "9.0pt".
QString Mm(double millimetres);
QString Pt(double points);

// The namespaces of content.xml and styles.xml, declared on their root element.
void DeclareNamespaces(QXmlStreamWriter& xml);
// The document's font, declared for the styles that name it.
void FontFaces(QXmlStreamWriter& xml);
// A style element: <style:style name family parent>, left open for its properties.
void StartStyle(QXmlStreamWriter& xml, const QString& name, const QString& family,
                const QString& parent = {});

}  // namespace heatload::odt
