#pragma once

// The report's PDF: A4 with the report's margins, its charts as vector graphics, written whole
// or not at all.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QTextDocument;

namespace heatload {

// A failure to write raises Failure with a message that names the file.
void WritePdf(const QTextDocument& document, const QString& path);
// The same for a document written once and no more needed, such as a long summary: it is laid
// out for the page itself, without the copy, which for a thousand buildings takes seconds.
void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path);
// Writes documents one after another as one PDF, each beginning a page, each laid out on its
// own and let go once printed: a document of a thousand reports prints in time in proportion
// to its parts, where one whole document's layout grows faster than its length.
using ReportPart = std::function<std::unique_ptr<QTextDocument>(std::size_t index)>;
void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path);
// The same PDF as bytes, for a caller that writes the file itself.
QByteArray PdfParts(std::size_t count, const ReportPart& part);

}  // namespace heatload
