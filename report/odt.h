#pragma once

// The report document as an OpenDocument text: A4 pages with the report's margins, the
// document's font declared and used by its styles, tables with their column widths as
// lengths, a page break before each section that begins a page in the PDF, and the charts as
// pictures.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace heatload {

// The bytes of the whole package (mimetype first, uncompressed, as ODF asks).
QByteArray OdtPackage(const QTextDocument& document);

// Writes the package whole or not at all; a failure to write raises Failure with a message
// that names the file.
void WriteOdt(const QTextDocument& document, const QString& path);

}  // namespace heatload
