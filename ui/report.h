#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "engine/fields.h"
#include "engine/sheet.h"
#include "ui/report_figures.h"

class QTextDocument;

namespace heatload {

// The title block of the report's first page: what the calculation is for and who made it.
// Entries left empty are left out of the block, not printed as blanks.
struct ReportTitle {
    QString heading;        // the document's title
    QString object;         // the object's name
    QString address;        // the object's address
    QString customer;
    QString organisation;   // the design organisation
    QString author;
    QDateTime calculated;   // when the calculation was made; its date is printed
};

// The program as the title block names it: "heatload 1.0.0".
QString ProgramNameAndVersion();

// The calculation as a document an engineer signs and a checker can follow: the title block,
// the inputs of both windows, each step of the run with its formula, the numbers put in, the
// result and the source of the formula or table, the result tables with the figures rounded
// for the document (the hourly loads also in Гкал/ч, the annual ones in Гкал), two bar charts,
// and an appendix of the exact figures the program displays. The steps show the exact
// figures too. Built from the fields a run left. When the run stopped, `failure` holds its
// message, and the document holds the title block, the inputs and that message only.
std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const ReportTitle& title,
                                           const ReportPrecision& precision = {},
                                           const QString& failure = {});
// The same with only a heading and the date: no object, address, customer or authors yet.
std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& heading, const QDateTime& when);

// The results as a table for the clipboard, one line per result: label, value, unit.
QString ResultsAsText(const FieldAccess& fields);   // tab-separated, for a spreadsheet
QString ResultsAsHtml(const FieldAccess& fields);   // a table, for a word processor

// Writes the document as PDF (A4) or ODT. The file appears whole or not at all; a failure
// to write raises Failure with a message that names the file.
void WritePdf(const QTextDocument& document, const QString& path);
// The same for a document written once and no more needed, such as a long summary: it is laid
// out for the page itself, without the copy, which for a thousand buildings takes seconds.
void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path);
void WriteOdt(const QTextDocument& document, const QString& path);
// Writes documents one after another as one PDF, each beginning a page, each laid out on its
// own and let go once printed: a document of a thousand reports prints in time in proportion
// to its parts, where one whole document's layout grows faster than its length.
using ReportPart = std::function<std::unique_ptr<QTextDocument>(std::size_t index)>;
void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path);
// The same PDF as bytes, for a caller that writes the file itself.
QByteArray PdfParts(std::size_t count, const ReportPart& part);
// Writes a report's bytes into the file, whole or not at all, as the functions above do.
void SaveReportFile(const QString& path, const QByteArray& bytes);

}  // namespace heatload
