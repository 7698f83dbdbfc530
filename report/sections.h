#pragma once

// The sections of one building's report after its title block, each appended to the HTML in
// its turn: the inputs, the steps of the calculation, the rounded results, the charts and the
// appendix of exact figures.

#include <QString>

#include "engine/input_checks.h"
#include "report/field_texts.h"
#include "report/html.h"

namespace heatload {

// The inputs of both windows, in the windows' groups.
void AppendInputs(QString& html, const ReportSource& source);
// "Замечания к исходным данным": the checks' warnings, numbered, when there are any.
void AppendInputWarnings(QString& html, const InputWarnings& warnings, Numbering& numbering);
// Each step of the run with its formula, the numbers put in, its result and its source; the
// figures rounded or exact as the source says.
void AppendSteps(QString& html, const ReportSource& source);
// The four result tables with the figures rounded for the document.
void AppendResults(QString& html, const ReportSource& source);
// The two bar charts: the design hourly loads and the annual gas by use.
void AppendCharts(ReportHtml& report, const ReportSource& source);
// Every result exactly as the window shows it, with its Гкал/ч or Гкал figure, and the
// coefficients the technical sheet logs.
void AppendExactFigures(QString& html, const ReportSource& source);

}  // namespace heatload
