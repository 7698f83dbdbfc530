#pragma once

// The report document as an OpenDocument text: A4 pages with the report's margins, the
// document's font declared and used by its styles, tables with their column widths as
// lengths, a page break before each section that begins a page in the PDF, and the charts as
// pictures.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QTextDocument;

namespace heatload {

class SinkStream;

// The bytes of the whole package (mimetype first, uncompressed, as ODF asks).
QByteArray OdtPackage(const QTextDocument& document);

// Writes the package whole or not at all; a failure to write raises Failure with a message
// that names the file.
void WriteOdt(const QTextDocument& document, const QString& path);

// Writes documents one after another as one ODT into a stream as the package is made, each
// after the first beginning a page, none held longer than it is written: each part is made
// twice, once for its styles and its charts' pictures, which go into the package first, and
// once for its text in content.xml. The first part's sheets' entries and title are the
// document's. The caller finishes the stream.
using OdtPart = std::function<std::unique_ptr<QTextDocument>(std::size_t index)>;
void PrintOdtParts(std::size_t count, const OdtPart& part, SinkStream& stream);

}  // namespace heatload
