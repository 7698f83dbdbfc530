// One building's report: its sections in order, as a document ready for the printer.
#include "report/building_report.h"

#include <QTextDocument>

#include "batch/climate_fill.h"
#include "engine/engine.h"
#include "report/chart.h"
#include "report/printed_sheet.h"
#include "report/report_document.h"
#include "report/sections.h"

namespace heatload {

void AppendReport(ReportHtml& report, const FieldAccess& fields,
                  const CoefficientValues& coefficients, const ReportTitle& title,
                  const ReportOptions& options, const QString& failure, Parts parts,
                  const QString& numberPrefix) {
    // One numbering runs through every section below, so sections, tables and figures are numbered
    // in the order they are appended.
    Numbering numbering(numberPrefix);
    const ReportSource source{fields,
                              coefficients,
                              options.precision,
                              IsResidential(fields.SelectedIndex(Field::MainComboBox1)),
                              options.substitution,
                              parts == Parts::OnSheetsOfTheirOwn,
                              numbering,
                              ClimateSourceText(title)};
    AppendTitleBlock(report.html, title);
    AppendInputs(report.html, source);
    InputWarnings warnings;
    // The inputs are checked against the year of the calculation, or the current year when the
    // title has no valid date.
    warnings.Check(fields,
                   title.calculated.isValid() ? title.calculated.date().year() : CurrentYear());
    // Climate figures are compared only when the title carries the directory row they came from.
    if (title.climateRow != nullptr) CheckClimate(fields, *title.climateRow, warnings);
    AppendInputWarnings(report.html, warnings, numbering);
    // A stopped run ends the report after the inputs and their warnings, so no steps, results,
    // signatures, charts or exact figures follow.
    if (!failure.isEmpty()) {
        report.html += HtmlHeading(numbering.Section("Расчет остановлен"));
        report.html += HtmlParagraph(failure);
        return;
    }
    // The calls' order is the order of the printed sections. The charts receive the whole
    // ReportHtml rather than only its text.
    AppendSteps(report.html, source);
    AppendResults(report.html, source);
    AppendSignatures(report.html, title);
    AppendCharts(report, source);
    AppendExactFigures(report.html, source);
}

std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const ReportTitle& title, const ReportOptions& options,
                                           const QString& failure) {
    ReportHtml report;
    AppendReport(report, fields, coefficients, title, options, failure);
    std::unique_ptr<QTextDocument> document = ReportDocument(report, title.heading);
    SetStamp(*document, StampOf(title, options.frame));
    // The printer lays out a copy of the document, which takes this one's chart handler.
    ChartObjectHandler::InstallOn(*document);
    return document;
}

std::unique_ptr<QTextDocument> BuildReport(const FieldAccess& fields,
                                           const CoefficientValues& coefficients,
                                           const QString& heading, const QDateTime& when) {
    // Only the heading and the date are set and the rest of the title keeps its defaults. With
    // default options and no failure message, the report holds every section.
    ReportTitle title;
    title.heading = heading;
    title.calculated = when;
    return BuildReport(fields, coefficients, title);
}

}  // namespace heatload
