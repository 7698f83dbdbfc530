#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "engine/fields.h"
#include "engine/sheet.h"

class QTextDocument;

namespace heatload {

// The calculation as a document a checker can follow: the inputs of both windows, each step
// of the run with its formula, the numbers put in and the result, and the result tables with
// the hourly loads also in Гкал/ч and the annual ones in Гкал. Every figure is the text the
// program displays. Built after a completed run, from the fields it left.
std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& title, const QDateTime& when);

// The results as a table for the clipboard, one line per result: label, value, unit.
QString ResultsAsText(const FieldAccess& fields);   // tab-separated, for a spreadsheet
QString ResultsAsHtml(const FieldAccess& fields);   // a table, for a word processor

// Writes the document as PDF (A4) or ODT. The file appears whole or not at all; a failure
// to write raises Failure with a message that names the file.
void WritePdf(const QTextDocument& document, const QString& path);
void WriteOdt(const QTextDocument& document, const QString& path);

}  // namespace heatload
