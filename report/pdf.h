#pragma once

// The report's PDF: A4 sheets, numbered or in the frame with the title block, its charts as
// vector graphics, written whole or not at all.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QIODevice;
class QTextDocument;

namespace heatload {

class SinkStream;

// A failure to write raises Failure with a message that names the file.
void WritePdf(const QTextDocument& document, const QString& path);
// The same for a document written once and no more needed, such as a long summary: it is laid
// out for the sheets itself, without the copy, which for a thousand buildings takes seconds.
void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path);
// Writes documents one after another as one PDF, each beginning a sheet or, a flowing section
// (SetFlowingSection), going on below the one before, each laid out on its own and let go once
// printed: a document of a thousand reports prints in time in proportion to its parts, where
// one whole document's layout grows faster than its length. The parts after the first are made
// twice, once to count the sheets and once to print them, so that no more than a few are held
// at a time; the PDF goes into its file as the sheets are drawn.
using ReportPart = std::function<std::unique_ptr<QTextDocument>(std::size_t index)>;
void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path);
// The same PDF written into a stream as it is printed; a failed write stops it at the next part.
// The caller finishes the stream.
void PrintPdfParts(std::size_t count, const ReportPart& part, SinkStream& stream);
// The same PDF as bytes, for a caller that writes the file itself.
QByteArray PdfParts(std::size_t count, const ReportPart& part);

}  // namespace heatload
