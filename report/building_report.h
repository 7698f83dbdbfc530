#pragma once

// The report of one building's calculation as a document an engineer signs and a checker can
// follow: the title block, the inputs of both windows, each step of the run with its formula,
// the numbers put in, the result and the source of the formula or table, the result tables
// with the figures rounded for the document (the hourly loads also in Гкал/ч, the annual ones
// in Гкал), two bar charts, and an appendix of the exact figures the program displays and the
// coefficients it logs. The steps' figures are rounded to four significant digits, or exact.

#include <QDateTime>
#include <QString>
#include <memory>

#include "engine/fields.h"
#include "engine/technical_sheet.h"
#include "report/html.h"
#include "report/options.h"
#include "report/title.h"

class QTextDocument;

namespace heatload {

// Whether the exact figures are an appendix beginning a sheet, as in a report of its own, or
// follow the rest, as in a section of the summary, which goes on below the section before.
enum class Parts { OnSheetsOfTheirOwn, Flowing };

// One building's report as BuildReport makes it: the title block, the inputs and either the
// steps, results, charts and exact figures or, when `failure` is not empty, that message. Its
// sections, tables and figures are numbered after `numberPrefix` ("3." in a summary's third part).
void AppendReport(ReportHtml& report, const FieldAccess& fields,
                  const CoefficientValues& coefficients, const ReportTitle& title,
                  const ReportOptions& options, const QString& failure,
                  Parts parts = Parts::OnSheetsOfTheirOwn, const QString& numberPrefix = {});

// Built from the fields a run left. When the run stopped, `failure` holds its message, and
// the document holds the title block, the inputs and that message only.
std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const ReportTitle& title,
                                           const ReportOptions& options = {},
                                           const QString& failure = {});
// The same with only a heading and the date: no object, address, customer or authors yet.
std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& heading, const QDateTime& when);

}  // namespace heatload
