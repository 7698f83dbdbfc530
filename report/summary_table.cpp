// The summary's table and sections as HTML, calculated from the buildings.
#include "report/summary_table.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "report/building_report.h"
#include "report/field_texts.h"
#include "report/figures.h"
#include "report/lettering.h"
#include "report/printed_sheet.h"
#include "report/utf8.h"
#include "storage/text_checks.h"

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

// The numbers of the summary's own section and of the table of the buildings.
QString TableCaption(Numbering& numbering, QString* heading = nullptr) {
    const QString section = numbering.Section("Сводная таблица зданий");
    if (heading != nullptr) *heading = section;
    return numbering.Table(QStringLiteral("Расчетные нагрузки и расход газа зданий"));
}

// "Таблица 1 — …" becomes "Продолжение таблицы 1".
QString ContinuedCaption(const QString& caption) {
    const QString kind = QStringLiteral("Таблица ");
    const qsizetype dash = caption.indexOf(QStringLiteral(" — "));
    return QStringLiteral("Продолжение таблицы ") + caption.mid(kind.size(), dash - kind.size());
}

}  // namespace

// The widest word of a text, and its whole width, in the table's lettering, in millimetres.
struct SummaryTable::TextWidths {
    double word = 0;
    double whole = 0;
    void Add(const QString& text, bool bold = false) {
        constexpr double kTableEmMm = 7 * 25.4 / 72;  // the table's 7 pt
        whole = std::max(whole, TextWidthMm(text, kTableEmMm, bold));
        for (const QString& part :
             text.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts))
            word = std::max(word, TextWidthMm(part, kTableEmMm, bold));
    }
};

namespace {

// A width in per cent of the table that holds `millimetres` of text in a cell.
int Percent(double millimetres, double tableMm) {
    constexpr double kCellMm =
        2 * 0.53 + 0.6;  // the cell's padding and rules, and a little to spare
    return static_cast<int>(std::ceil((millimetres + kCellMm) * 100 / tableMm));
}

}  // namespace

// A figures' column's width in per cent of the table: on a landscape sheet as many millimetres
// as on an upright one, or a little more.
int SummaryTable::FigureWidth(int portraitPercent) const {
    if (!landscape_) return portraitPercent;
    return static_cast<int>(std::ceil(portraitPercent * TextAreaOf(options_.frame).width /
                                      TextAreaOf(options_.frame, true).width));
}

// The columns of words as wide as their words: none broken, as a word processor would without a
// hyphen; what is left to the address, up to what it takes on two lines, then to the name. The
// defaults while they hold their content on an upright sheet. Whether every word and every
// address on two lines fits beside the figures' columns, which keep their width.
bool SummaryTable::FitWordColumns(const TextWidths& names, const TextWidths& addresses,
                                  const TextWidths& stopped) {
    const double tableMm = TextAreaOf(options_.frame, landscape_).width;
    const int name = Percent(names.word, tableMm);
    const int addressWord = Percent(addresses.word, tableMm);
    const int twoLines = Percent((addresses.whole + addresses.word) / 2, tableMm);
    const int stop = Percent(stopped.word, tableMm);
    const WordColumns defaults;
    wordColumns_ = defaults;
    if (!landscape_ && name <= defaults.name && twoLines <= defaults.address &&
        stop <= defaults.stopped)
        return true;
    int words = 100;
    for (const SummaryColumn& column : kSummaryColumns) words -= FigureWidth(column.width);
    const int least = name + addressWord + stop;
    if (least > words) {
        // Words wider than even a landscape sheet holds: each column its share of them.
        if (landscape_) {
            wordColumns_.name = name * words / least;
            wordColumns_.stopped = stop * words / least;
            wordColumns_.address = words - wordColumns_.name - wordColumns_.stopped;
        }
        return false;
    }
    wordColumns_.stopped = stop;
    wordColumns_.address = std::min(std::max(twoLines, addressWord), words - stop - name);
    wordColumns_.name = words - stop - wordColumns_.address;
    return twoLines <= wordColumns_.address;
}

// The row calculators the sections share, one per thread at a time: a section is calculated
// again when it is printed, which the sheets' count does on several threads.
class SummaryTable::Calculators {
  public:
    explicit Calculators(const ReferenceGrids& grids) : grids_(grids) {}
    std::unique_ptr<RowCalculator> Take() {
        const std::lock_guard lock(mutex_);
        if (idle_.empty()) return std::make_unique<RowCalculator>(grids_, DocumentColumns());
        std::unique_ptr<RowCalculator> calculator = std::move(idle_.back());
        idle_.pop_back();
        return calculator;
    }
    void Give(std::unique_ptr<RowCalculator> calculator) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(calculator));
    }

  private:
    const ReferenceGrids& grids_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<RowCalculator>> idle_;
};

namespace {

// A building calculated as the batch's row, with a calculator of the pool, given back after.
struct Calculated {
    Calculated(SummaryTable::Calculators& pool, const Building& building)
        : pool_(pool), calculator(pool.Take()) {
        FillRow(building, row);
        completed = calculator->ComputeRow(row, line, figures);
        const RunFailure& failure = calculator->LastFailure();
        // A stopped run's reason in Russian, as the status bar says it; a cell the batch could
        // not put into its field has the batch's own Russian message.
        reason = FromUtf8(failure.reason.empty() ? failure.message : failure.reason);
        if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
    }
    ~Calculated() { pool_.Give(std::move(calculator)); }
    Calculated(const Calculated&) = delete;
    Calculated& operator=(const Calculated&) = delete;

    SummaryTable::Calculators& pool_;
    std::unique_ptr<RowCalculator> calculator;
    Row row;
    std::string line;  // the batch's output line of the row, not needed here
    ResultFigures figures{};
    bool completed = false;
    QString reason;
};

}  // namespace

SummaryTable::SummaryTable(std::span<const Building> buildings, const ReportTitle& title,
                           const ReportOptions& options)
    : buildings_(buildings),
      title_(title),
      options_(options),
      calculators_(std::make_unique<Calculators>(grids_)) {
    rows_.reserve(buildings.size());
    TextWidths names;
    TextWidths addresses;
    TextWidths references;
    names.Add(QStringLiteral("Здание"), true);
    addresses.Add(QStringLiteral("Адрес"), true);
    references.Add(QStringLiteral("Остановка расчета"), true);
    int stopped = 0;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const Calculated run(*calculators_, buildings[i]);
        totals_.Add(run.completed, run.figures);
        // The reason stands under the table, whose narrow column refers to it by its number.
        if (!run.completed) {
            stoppedNotes_ += HtmlNote(QStringLiteral("Остановка расчета %1 (%2): ")
                                          .arg(++stopped)
                                          .arg(BuildingName(buildings[i], i + 1)) +
                                      run.reason);
        }
        rows_.push_back(RowHtml(i, *run.calculator, run.completed, stopped));
        names.Add(BuildingName(buildings[i], i + 1));
        addresses.Add(FromUtf8(buildings[i].DetailText(Detail::Address)));
        if (!run.completed) references.Add(QStringLiteral("см. остановку %1").arg(stopped));
    }
    if (!FitWordColumns(names, addresses, references)) {
        landscape_ = true;
        FitWordColumns(names, addresses, references);
    }
}

SummaryTable::~SummaryTable() = default;

ReportHtml SummaryTable::Rows(std::size_t first, std::size_t last, TableRun run) const {
    ReportHtml part;
    Numbering numbering;
    if (run == TableRun::Opening) {
        AppendTitleBlock(part.html, title_);
        QString heading;
        const QString caption = TableCaption(numbering, &heading);
        part.html += HtmlHeading(heading) + HtmlCaption(caption);
    } else {
        const QString caption = TableCaption(numbering);
        if (run == TableRun::Continued) part.html += HtmlCaption(ContinuedCaption(caption));
    }
    part.html += TableStart();
    for (std::size_t i = first; i < last; ++i) part.html += QString::fromUtf8(rows_[i]);
    if (last < rows_.size()) return {part.html + QStringLiteral("</table>"), {}};
    part.html += TotalsRow() + QStringLiteral("</table>") + stoppedNotes_ +
                 HtmlNote(NotCalculatedNote()) + HtmlNote(FromUtf8(kTotalsNote)) +
                 ExactTotals(numbering);
    return part;
}

// Two header rows: each hourly load over its МВт and Гкал/ч columns, the other columns' headings
// over both rows.
QString SummaryTable::TableStart() const {
    const auto heading = [](std::string_view text, int width, const char* span) {
        return QStringLiteral("<th width=\"%1%\" %2>").arg(width).arg(QLatin1String(span)) +
               FromUtf8(text) + QStringLiteral("</th>");
    };
    QString html = QStringLiteral(
                       "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                       "style=\"font-size:7pt;") +
                   QLatin1String(kTableRules) + QStringLiteral("\"><thead><tr>") +
                   heading("Здание", wordColumns_.name, "rowspan=\"2\"") +
                   heading("Адрес", wordColumns_.address, "rowspan=\"2\"");
    QString units;
    for (const SummaryColumn& column : kSummaryColumns) {
        const std::string_view name = InfoOf(column.field).shortNames.summary;
        if (column.unit == nullptr) {
            html += heading(name, FigureWidth(column.width), "rowspan=\"2\"");
            continue;
        }
        if (!column.inGcal) html += heading(name, 2 * FigureWidth(column.width), "colspan=\"2\"");
        units += heading(column.unit, FigureWidth(column.width), "style=\"white-space:nowrap\"");
    }
    return html + heading("Остановка расчета", wordColumns_.stopped, "rowspan=\"2\"") +
           QStringLiteral("</tr><tr>") + units + QStringLiteral("</tr></thead>");
}

// The building's row of the table: its figures when its run completed, else a reference to
// the reason under the table.
QByteArray SummaryTable::RowHtml(std::size_t index, const RowCalculator& calculator, bool completed,
                                 int stopped) const {
    const Building& building = buildings_[index];
    const std::size_t number = index + 1;
    const FieldSet& fields = calculator.Fields();
    // The source of a building's climate under its name, when it came from the directory.
    const QString climate =
        FromUtf8(EscapedControls(ToUtf8(BuildingTitle({}, building, {}).climate)));
    QString row = QStringLiteral("<tr>") +
                  (climate.isEmpty()
                       ? HtmlCell(BuildingName(building, number))
                       : QStringLiteral("<td>") + BuildingName(building, number).toHtmlEscaped() +
                             QStringLiteral("<br/><span style=\"font-size:7pt\">Климат: ") +
                             climate.toHtmlEscaped() + QStringLiteral("</span></td>")) +
                  HtmlCell(FromUtf8(building.DetailText(Detail::Address)));
    for (const SummaryColumn& column : kSummaryColumns) {
        row += HtmlFigure(
            completed ? SummaryFigure(fields.FieldText(column.field), column, options_.precision)
                      : QString());
    }
    row += HtmlCell(completed ? QString() : QStringLiteral("см. остановку %1").arg(stopped)) +
           QStringLiteral("</tr>");
    return row.toUtf8();
}

ReportHtml SummaryTable::Section(std::size_t index) const {
    const Building& building = buildings_[index];
    const std::size_t number = index + 1;
    const Calculated run(*calculators_, building);
    const QString stopped =
        run.completed ? QString() : StoppedText(run.calculator->LastFailure(), run.reason);
    ReportHtml section;
    AppendReport(section, run.calculator->Fields(), run.calculator->Coefficients(),
                 SectionTitle(building, number, buildings_.size(), title_), options_, stopped,
                 Parts::Flowing, QString::number(number + 1) + QLatin1Char('.'));
    return section;
}

QString SummaryTable::TotalsRow() const {
    QString html = QStringLiteral("<tr><td colspan=\"2\"><b>Итого</b></td>");
    for (const SummaryColumn& column : kSummaryColumns) {
        const std::string sum = totals_.SumText(ResultIndex(column.field));
        html += QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\"><b>") +
                Escaped(RoundedFigure(column.inGcal ? InGcal(sum) : sum,
                                      options_.precision.*column.places)) +
                QStringLiteral("</b></td>");
    }
    return html + HtmlCell(FromUtf8(totals_.FailureText(kBuildingsNotCalculated))) +
           QStringLiteral("</tr>");
}

// Every result summed over the buildings that completed, exactly as the batch's "Итого" row.
QString SummaryTable::ExactTotals(Numbering& numbering) const {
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

}  // namespace heatload
