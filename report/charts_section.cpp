// The report's charts: the design hourly loads and the annual gas by use, with their figures.
#include "engine/failure.h"
#include "engine/number_text.h"
#include "report/figures.h"
#include "report/sections.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// A bar of a figure the run displays; a residential building's ventilation is not calculated.
ChartBar Bar(const ReportSource& source, Field field, int places, bool ventilation) {
    ChartBar bar{
        FromUtf8(InfoOf(field).shortNames.chart), 0, {}, !(ventilation && source.residential)};
    if (!bar.calculated) return bar;
    try {
        bar.value = static_cast<double>(ReadNumber(source.fields.FieldText(field)));
        bar.figure = RoundedFigure(source.fields.FieldText(field), places);
    } catch (const Failure&) {
        bar.calculated = false;
    }
    return bar;
}

BarChart LoadChart(const ReportSource& source) {
    const int places = source.precision.megawatts;
    return {
        QStringLiteral("Расчетные часовые тепловые нагрузки"),
        QStringLiteral("Тепловая нагрузка, МВт"),
        QStringLiteral("Вид нагрузки"),
        {Bar(source, Field::MainEdit8, places, false), Bar(source, Field::MainEdit9, places, true),
         Bar(source, Field::MainEdit10, places, false),
         Bar(source, Field::MainEdit19, places, false)}};
}

BarChart GasChart(const ReportSource& source) {
    const int places = source.precision.gasPerYear;
    return {QStringLiteral("Годовой расход газа по видам потребления"),
            QStringLiteral("Расход газа, нм³/год"),
            QStringLiteral("Вид потребления"),
            {Bar(source, Field::MainEdit16, places, false),
             Bar(source, Field::MainEdit17, places, true),
             Bar(source, Field::MainEdit18, places, false)}};
}

}  // namespace

void AppendCharts(ReportHtml& report, const ReportSource& source) {
    // The charts go on below the results, on the next sheet only when they do not fit.
    report.html += HtmlHeading(source.numbering.Section("Диаграммы"));
    for (const BarChart& chart : {LoadChart(source), GasChart(source)}) {
        report.html += QStringLiteral("<p align=\"center\">") + kChartMark + QStringLiteral("</p>");
        // The figure's caption under it, as a text document numbers its figures.
        report.html += QStringLiteral("<p align=\"center\">") +
                       source.numbering.Figure(chart.title).toHtmlEscaped() +
                       QStringLiteral("</p>");
        report.charts.append(chart);
    }
}

}  // namespace heatload
