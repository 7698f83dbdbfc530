// The summary of several buildings: their table with the totals, then each building's report.
#include "report/summary.h"

#include <QDateTime>
#include <QTextDocument>
#include <string>

#include "batch/result_rows.h"
#include "batch/text_checks.h"
#include "engine/engine.h"
#include "engine/tables.h"
#include "report/building_report.h"
#include "report/document.h"
#include "report/field_texts.h"
#include "report/figures.h"
#include "report/html.h"
#include "report/pdf.h"
#include "report/sheet.h"
#include "report/sink_stream.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// The results the summary table lists per building, headed by their short names in the field
// table, with their rounding; each hourly load also in Гкал/ч, as a building's report gives it.
struct SummaryColumn {
    Field field;
    // The unit under the result's short name, for an hourly load over its МВт and Гкал/ч
    // columns; none for a column headed by its short name alone.
    const char* unit;
    int ReportPrecision::*places;
    bool inGcal = false;  // the МВт figure converted
    int width = 6;        // per cent of the table
};
const SummaryColumn kSummaryColumns[] = {
    {Field::MainEdit8, "МВт", &ReportPrecision::megawatts},
    {Field::MainEdit8, "Гкал/ч", &ReportPrecision::gcalPerHour, true},
    {Field::MainEdit9, "МВт", &ReportPrecision::megawatts},
    {Field::MainEdit9, "Гкал/ч", &ReportPrecision::gcalPerHour, true},
    {Field::MainEdit10, "МВт", &ReportPrecision::megawatts},
    {Field::MainEdit10, "Гкал/ч", &ReportPrecision::gcalPerHour, true},
    {Field::MainEdit19, "МВт", &ReportPrecision::megawatts},
    {Field::MainEdit19, "Гкал/ч", &ReportPrecision::gcalPerHour, true},
    {Field::MainEdit21, nullptr, &ReportPrecision::megawattHours, false, 9},
    {Field::MainEdit20, nullptr, &ReportPrecision::gasPerYear, false, 7},
    {Field::MainEdit25, nullptr, &ReportPrecision::gasPerHour},
};

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The summary counts buildings where the batch's file counts its rows.
constexpr std::string_view kBuildingsNotCalculated = "Не рассчитано зданий: ";
// Under a table whose total is the sum of the exact figures, not of the rounded ones printed.
constexpr const char* kTotalsNote =
    "Итог — сумма точных значений; расхождение с суммой округленных значений — за счет округления.";

std::size_t ResultIndex(Field field) {
    return static_cast<std::size_t>(field) - static_cast<std::size_t>(kFirstResult);
}

// A building's figure in the table, where a residential building's ventilation, which the
// method does not calculate, is a dash explained under the table.
QString SummaryFigure(std::string_view text, const SummaryColumn& column,
                      const ReportPrecision& precision) {
    if (text == kNoVentilationText) return TableFigure(text, 0);
    return RoundedFigure(column.inGcal ? InGcal(text) : std::string(text),
                         precision.*column.places);
}

// A stopped building's section ends with its reason, the run's own message kept beside it as
// the error box shows it, and where the run stopped.
QString StoppedText(const RunFailure& failure, const QString& reason) {
    QString text = reason;
    if (!failure.reason.empty()) {
        text += QStringLiteral(" Сообщение программы: «") + FromUtf8(failure.message) +
                QStringLiteral("»");
    }
    if (!failure.context.empty()) text += QLatin1Char(' ') + FromUtf8(failure.context);
    return text;
}

// The building as the summary names it: its name, or its place in the document.
QString BuildingName(const Building& building, std::size_t number) {
    const QString name = FromUtf8(building.DetailText(Detail::Name)).trimmed();
    return name.isEmpty() ? QStringLiteral("Здание ") + QString::number(number) : name;
}

// The title block of a building's section: that building's entries under the summary's date.
ReportTitle SectionTitle(const Building& building, std::size_t number, std::size_t count,
                         const ReportTitle& summary) {
    ReportTitle title =
        BuildingTitle(QStringLiteral("%1 Здание %2 из %3").arg(number + 1).arg(number).arg(count),
                      building, summary.calculated);
    title.object = BuildingName(building, number);
    return title;
}

// The table of the buildings, the totals and the sections, built one building at a time.
class SummaryText {
  public:
    SummaryText(const ReportTitle& title, const ReportOptions& options)
        : title_(title),
          options_(options),
          precision_(options.precision),
          calculator_(grids_, DocumentColumns()) {}

    ReportHtml Build(std::span<const Building> buildings) {
        ReportHtml summary;
        AppendTitleBlock(summary.html, title_);
        Numbering numbering;
        summary.html += HtmlHeading(numbering.Section("Сводная таблица зданий")) +
                        HtmlCaption(numbering.Table(
                            QStringLiteral("Расчетные нагрузки и расход газа зданий"))) +
                        TableStart();
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            Add(buildings[i], i + 1, buildings.size(), summary.html);
        }
        summary.html += TotalsRow() + QStringLiteral("</table>") + stoppedNotes_ +
                        HtmlNote(NotCalculatedNote()) + HtmlNote(FromUtf8(kTotalsNote)) +
                        ExactTotals(numbering);
        return summary;
    }

    // The buildings' reports, in the order of the table. Each is kept compressed until it is
    // asked for: a five-thousand-building summary would hold some 400 MB of their texts.
    qsizetype SectionCount() const { return sections_.size(); }
    ReportHtml Section(qsizetype i) const {
        const PackedSection& section = sections_[i];
        return {QString::fromUtf8(qUncompress(section.html)), section.charts};
    }
    QList<ReportHtml> Sections() const {
        QList<ReportHtml> all;
        for (qsizetype i = 0; i < sections_.size(); ++i) all.append(Section(i));
        return all;
    }

  private:
    QString TableStart() const;
    void Add(const Building& building, std::size_t number, std::size_t count, QString& table);
    QString TotalsRow() const;
    QString ExactTotals(Numbering& numbering) const;

    const ReportTitle& title_;
    const ReportOptions& options_;
    const ReportPrecision& precision_;
    const ReferenceGrids grids_ = LoadReferenceGrids();
    RowCalculator calculator_;
    Row row_;
    std::string line_;  // the batch's output line of the row, not needed here
    Totals totals_;
    struct PackedSection {
        QByteArray html;  // UTF-8, compressed
        QList<BarChart> charts;
    };
    QList<PackedSection> sections_;
    // The reasons of the stopped runs, under the table, which refers to each by its number.
    QString stoppedNotes_;
    int stopped_ = 0;
};

// Two header rows: each hourly load over its МВт and Гкал/ч columns, the other columns' headings
// over both rows.
QString SummaryText::TableStart() const {
    const auto heading = [](std::string_view text, int width, const char* span) {
        return QStringLiteral("<th width=\"%1%\" %2>").arg(width).arg(QLatin1String(span)) +
               FromUtf8(text) + QStringLiteral("</th>");
    };
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                       "style=\"font-size:7pt;") +
                   QLatin1String(kTableRules) + QStringLiteral("\"><thead><tr>") +
                   heading("Здание", 10, "rowspan=\"2\"") + heading("Адрес", 9, "rowspan=\"2\"");
    QString units;
    for (const SummaryColumn& column : kSummaryColumns) {
        const std::string_view name = InfoOf(column.field).shortNames.summary;
        if (column.unit == nullptr) {
            html += heading(name, column.width, "rowspan=\"2\"");
            continue;
        }
        if (!column.inGcal) html += heading(name, 2 * column.width, "colspan=\"2\"");
        units += heading(column.unit, column.width, "style=\"white-space:nowrap\"");
    }
    return html + heading("Остановка расчета", 11, "rowspan=\"2\"") + QStringLiteral("</tr><tr>") +
           units + QStringLiteral("</tr></thead>");
}

// The building's row of the table and its section; its figures join the totals when its run
// completed, as in the batch.
void SummaryText::Add(const Building& building, std::size_t number, std::size_t count,
                      QString& table) {
    FillRow(building, row_);
    line_.clear();
    ResultFigures figures{};
    const bool completed = calculator_.ComputeRow(row_, line_, figures);
    totals_.Add(completed, figures);
    const FieldSet& fields = calculator_.Fields();

    // The source of a building's climate under its name, when it came from the directory.
    const QString climate = FromUtf8(EscapedControls(ToUtf8(BuildingTitle({}, building, {}).climate)));
    table += QStringLiteral("<tr>") +
             (climate.isEmpty()
                  ? HtmlCell(BuildingName(building, number))
                  : QStringLiteral("<td>") + BuildingName(building, number).toHtmlEscaped() +
                        QStringLiteral("<br/><span style=\"font-size:7pt\">Климат: ") +
                        climate.toHtmlEscaped() + QStringLiteral("</span></td>")) +
             HtmlCell(FromUtf8(building.DetailText(Detail::Address)));
    for (const SummaryColumn& column : kSummaryColumns) {
        table +=
            HtmlFigure(completed ? SummaryFigure(fields.FieldText(column.field), column, precision_)
                                 : QString());
    }
    const RunFailure& failure = calculator_.LastFailure();
    // A stopped run's reason in Russian, as the status bar says it; a cell the batch could not
    // put into its field has the batch's own Russian message.
    QString reason = FromUtf8(failure.reason.empty() ? failure.message : failure.reason);
    if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
    // The reason stands under the table, whose narrow column refers to it by its number.
    if (!completed) {
        stoppedNotes_ += HtmlNote(QStringLiteral("Остановка расчета %1 (%2): ")
                                      .arg(++stopped_)
                                      .arg(BuildingName(building, number)) +
                                  reason);
    }
    table += HtmlCell(completed ? QString() : QStringLiteral("см. остановку %1").arg(stopped_)) +
             QStringLiteral("</tr>");
    const QString stopped = completed ? QString() : StoppedText(failure, reason);
    ReportHtml section;
    AppendReport(section, fields, calculator_.Coefficients(),
                 SectionTitle(building, number, count, title_), options_, stopped, Parts::Flowing,
                 QString::number(number + 1) + QLatin1Char('.'));
    sections_.append({qCompress(section.html.toUtf8(), 1), section.charts});
}

QString SummaryText::TotalsRow() const {
    QString html = QStringLiteral("<tr><td colspan=\"2\"><b>Итого</b></td>");
    for (const SummaryColumn& column : kSummaryColumns) {
        const std::string sum = totals_.SumText(ResultIndex(column.field));
        html +=
            QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\"><b>") +
            Escaped(RoundedFigure(column.inGcal ? InGcal(sum) : sum, precision_.*column.places)) +
            QStringLiteral("</b></td>");
    }
    return html + HtmlCell(FromUtf8(totals_.FailureText(kBuildingsNotCalculated))) +
           QStringLiteral("</tr>");
}

// Every result summed over the buildings that completed, exactly as the batch's "Итого" row.
QString SummaryText::ExactTotals(Numbering& numbering) const {
    QString html =
        HtmlCaption(numbering.Table(
            QStringLiteral("Итого по зданиям, рассчитанным без остановки: точные значения"))) +
        HtmlTableStart({QStringLiteral("Показатель"), QStringLiteral("Сумма")}, {70, 30});
    for (Field field : ResultFields()) {
        const QString unit = ReportUnit(field);
        const QString name = FromUtf8(InfoOf(field).reportLabel.text);
        html += QStringLiteral("<tr>") +
                HtmlCell(unit.isEmpty() ? name : name + QStringLiteral(", ") + unit) +
                HtmlFigure(DocumentNumber(totals_.SumText(ResultIndex(field)))) +
                QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

std::unique_ptr<QTextDocument> BuildSummaryReport(std::span<const Building> buildings,
                                                  const ReportTitle& title,
                                                  const ReportOptions& options) {
    SummaryText summary(title, options);
    const ReportHtml table = summary.Build(buildings);
    std::unique_ptr<QTextDocument> document =
        ReportDocument(table, summary.Sections(), title.heading);
    SetStamp(*document, StampOf(title, options.frame));
    return document;
}

void WriteSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, const QString& path) {
    WriteReportFile(
        path, [&](SinkStream& stream) { PrintSummaryPdf(buildings, title, options, stream); });
}

void PrintSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, SinkStream& stream) {
    SummaryText summary(title, options);
    const ReportHtml table = summary.Build(buildings);
    PrintPdfParts(
        1 + static_cast<std::size_t>(summary.SectionCount()),
        [&](std::size_t i) {
            std::unique_ptr<QTextDocument> part = LongReportDocument(
                i == 0 ? table : summary.Section(static_cast<qsizetype>(i - 1)), title.heading);
            if (i == 0)
                SetStamp(*part, StampOf(title, options.frame));  // the sheets' entries of the whole
            return part;
        },
        stream);
}

ReportTitle SummaryTitle(std::span<const Building> buildings, const QString& documentName) {
    ReportTitle title = BuildingTitle(
        QStringLiteral("Расчетные часовые нагрузки отопления, вентиляции и "
                       "горячего водоснабжения зданий: сводка"),
        buildings.empty() ? Building() : buildings.front(), QDateTime::currentDateTime());
    title.object = documentName;
    title.address.clear();
    return title;
}

ReportTitle SummaryTitle(std::span<const Building> buildings, const QString& documentName,
                         const DocumentDetails& own) {
    ReportTitle title = SummaryTitle(buildings, documentName);
    for (const DetailInfo& info : EnteredDetails()) {
        const Detail detail = info.detail;
        const QString given = FromUtf8(own.Text(detail));
        if (!given.trimmed().isEmpty()) *TitleEntry(title, detail) = given;
    }
    return title;
}

}  // namespace heatload
