// The summary of several buildings: their table with the totals, then each building's report.
#include "report/summary.h"

#include <QDateTime>
#include <QTextDocument>
#include <string>

#include "batch/result_rows.h"
#include "engine/engine.h"
#include "engine/tables.h"
#include "report/building_report.h"
#include "report/document.h"
#include "report/figures.h"
#include "report/html.h"
#include "report/pdf.h"
#include "report/whole_file.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The results the summary table lists per building, with their headings and rounding.
struct SummaryColumn {
    Field field;
    const char* heading;
    int ReportPrecision::*places;
};
const SummaryColumn kSummaryColumns[] = {
    {Field::MainEdit8, "Отопл., МВт", &ReportPrecision::megawatts},
    {Field::MainEdit9, "Вент., МВт", &ReportPrecision::megawatts},
    {Field::MainEdit10, "ГВС, отоп. пер., МВт", &ReportPrecision::megawatts},
    {Field::MainEdit19, "ГВС, неотоп. пер., МВт", &ReportPrecision::megawatts},
    {Field::MainEdit21, "Год. нагр., МВт·ч", &ReportPrecision::megawattHours},
    {Field::MainEdit20, "Газ, нм³/год", &ReportPrecision::gasPerYear},
    {Field::MainEdit25, "Газ, нм³/ч", &ReportPrecision::gasPerHour},
};

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

std::size_t ResultIndex(Field field) {
    return static_cast<std::size_t>(field) - static_cast<std::size_t>(kFirstResult);
}

// A building's figure in the table, where a residential building's ventilation, which the
// method does not calculate, is a dash explained under the table.
QString SummaryFigure(std::string_view text, int places) {
    return text == kNoVentilationText ? QStringLiteral("—") : RoundedFigure(text, places);
}

// The building as the summary names it: its name, or its place in the document.
QString BuildingName(const Building& building, std::size_t number) {
    const QString name = FromUtf8(building.DetailText(Detail::Name)).trimmed();
    return name.isEmpty() ? QStringLiteral("Здание ") + QString::number(number) : name;
}

// The title block of a building's section: that building's entries under the summary's date.
ReportTitle SectionTitle(const Building& building, std::size_t number, std::size_t count,
                         const ReportTitle& summary) {
    const auto detail = [&building](Detail d) { return FromUtf8(building.DetailText(d)); };
    return {QStringLiteral("Здание %1 из %2").arg(number).arg(count),
            BuildingName(building, number),
            detail(Detail::Address),
            detail(Detail::Customer),
            detail(Detail::Organisation),
            detail(Detail::Author),
            summary.calculated};
}

// The table of the buildings, the totals and the sections, built one building at a time.
class SummaryText {
public:
    SummaryText(const ReportTitle& title, const ReportPrecision& precision)
        : title_(title), precision_(precision), calculator_(grids_, DocumentColumns()) {}

    ReportHtml Build(std::span<const Building> buildings) {
        ReportHtml summary;
        AppendTitleBlock(summary.html, title_);
        summary.html += QStringLiteral("<h3>Сводная таблица зданий</h3>") + TableStart();
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            Add(buildings[i], i + 1, buildings.size(), summary.html);
        }
        summary.html += TotalsRow() + QStringLiteral("</table>") +
                        QStringLiteral("<p style=\"font-size:8pt\">«—» в графе вентиляции: для жилого "
                                       "здания нагрузка приточной вентиляции не считается.</p>") +
                        ExactTotals();
        return summary;
    }

    // The buildings' reports, in the order of the table.
    const QList<ReportHtml>& Sections() const { return sections_; }

private:
    QString TableStart() const;
    void Add(const Building& building, std::size_t number, std::size_t count, QString& table);
    QString TotalsRow() const;
    QString ExactTotals() const;

    const ReportTitle& title_;
    const ReportPrecision& precision_;
    const ReferenceGrids grids_ = LoadReferenceGrids();
    RowCalculator calculator_;
    Row row_;
    std::string line_;  // the batch's output line of the row, not needed here
    Totals totals_;
    QList<ReportHtml> sections_;
};

QString SummaryText::TableStart() const {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
        "style=\"font-size:7pt\"><tr><th width=\"14%\">Здание</th><th width=\"14%\">Адрес</th>");
    for (const SummaryColumn& column : kSummaryColumns) {
        html += QStringLiteral("<th width=\"8%\">") + QString::fromUtf8(column.heading) + QStringLiteral("</th>");
    }
    return html + QStringLiteral("<th width=\"16%\">Остановка расчета</th></tr>");
}

// The building's row of the table and its section; its figures join the totals when its run
// completed, as in the batch.
void SummaryText::Add(const Building& building, std::size_t number, std::size_t count, QString& table) {
    FillRow(building, row_);
    line_.clear();
    ResultFigures figures{};
    const bool completed = calculator_.ComputeRow(row_, line_, figures);
    totals_.Add(completed, figures);
    const FieldSet& fields = calculator_.Fields();

    table += QStringLiteral("<tr>") + HtmlCell(BuildingName(building, number)) +
             HtmlCell(FromUtf8(building.DetailText(Detail::Address)));
    for (const SummaryColumn& column : kSummaryColumns) {
        table += HtmlFigure(completed ? SummaryFigure(fields.FieldText(column.field), precision_.*column.places)
                                      : QString());
    }
    const RunFailure& failure = calculator_.LastFailure();
    table += HtmlCell(completed ? QString() : FromUtf8(failure.message)) + QStringLiteral("</tr>");

    // The section of a stopped run ends with its message and where it stopped.
    QString stopped;
    if (!completed) stopped = FromUtf8(failure.message + (failure.context.empty() ? "" : " " + failure.context));
    AppendReport(sections_.emplace_back(), fields, calculator_.Coefficients(),
                 SectionTitle(building, number, count, title_), precision_, stopped);
}

QString SummaryText::TotalsRow() const {
    QString html = QStringLiteral("<tr><td colspan=\"2\"><b>Итого</b></td>");
    for (const SummaryColumn& column : kSummaryColumns) {
        const std::string sum = totals_.SumText(ResultIndex(column.field));
        html += QStringLiteral("<td style=\"white-space:nowrap\"><b>") +
                Escaped(RoundedFigure(sum, precision_.*column.places)) + QStringLiteral("</b></td>");
    }
    return html + HtmlCell(FromUtf8(totals_.FailureText(kRowsNotCalculated))) + QStringLiteral("</tr>");
}

// Every result summed over the buildings that completed, exactly as the batch's "Итого" row.
QString SummaryText::ExactTotals() const {
    QString html = QStringLiteral("<p><b>Итого по зданиям, рассчитанным без остановки: точные значения</b></p>") +
                   HtmlTableStart({QStringLiteral("Показатель"), QStringLiteral("Сумма")}, {70, 30});
    for (Field field : ResultFields()) {
        const QString unit = FromUtf8(InfoOf(field).reportLabel.unit);
        const QString name = FromUtf8(InfoOf(field).reportLabel.text);
        html += QStringLiteral("<tr>") + HtmlCell(unit.isEmpty() ? name : name + QStringLiteral(", ") + unit) +
                HtmlFigure(DocumentNumber(totals_.SumText(ResultIndex(field)))) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

std::unique_ptr<QTextDocument> BuildSummaryReport(std::span<const Building> buildings,
                                                  const ReportTitle& title,
                                                  const ReportPrecision& precision) {
    SummaryText summary(title, precision);
    const ReportHtml table = summary.Build(buildings);
    return ReportDocument(table, summary.Sections(), title.heading);
}

void WriteSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportPrecision& precision, const QString& path) {
    SaveReportFile(path, SummaryPdf(buildings, title, precision));
}

QByteArray SummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                      const ReportPrecision& precision) {
    SummaryText summary(title, precision);
    const ReportHtml table = summary.Build(buildings);
    const QList<ReportHtml>& sections = summary.Sections();
    return PdfParts(1 + static_cast<std::size_t>(sections.size()), [&](std::size_t i) {
        return LongReportDocument(i == 0 ? table : sections[static_cast<qsizetype>(i - 1)], title.heading);
    });
}

ReportTitle SummaryTitle(std::span<const Building> buildings, const QString& documentName) {
    const Building first = buildings.empty() ? Building() : buildings.front();
    const auto detail = [&](Detail d) { return FromUtf8(first.DetailText(d)); };
    return ReportTitle{QStringLiteral("Расчетные часовые нагрузки отопления, вентиляции и "
                                      "горячего водоснабжения зданий: сводка"),
                       documentName,
                       QString(),
                       detail(Detail::Customer),
                       detail(Detail::Organisation),
                       detail(Detail::Author),
                       QDateTime::currentDateTime()};
}

}  // namespace heatload
