// The summary of several buildings: their table with the totals, then each building's report.
#include "report/summary.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QLocale>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

#include "report/odt.h"
#include "report/pagination.h"
#include "report/pdf.h"
#include "report/print.h"
#include "report/printed_sheet.h"
#include "report/report_document.h"
#include "report/sink_stream.h"

namespace heatload {
namespace {

// The table's rows laid out in runs of so many at most, each ending where its last full sheet
// does: a run's layout is held while it is printed, and that of the whole table of thousands
// of buildings would hold megabytes.
constexpr std::size_t kRowsPerRun = 64;

// The summary table, the one whose header is two rows.
const QTextTable* BuildingsTable(const QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(frame);
        if (table != nullptr && table->format().headerRowCount() == 2) return table;
    }
    return nullptr;
}

// The first of the table's body rows `first`… that the run's last sheet holds, counted from the
// run's first row; `rows` when none begins on it.
std::size_t FirstRowOfLastSheet(const QTextDocument& document, const QList<SheetBands>& sheets,
                                std::size_t rows) {
    const QTextTable* table = BuildingsTable(document);
    if (table == nullptr || sheets.size() < 2 || sheets.back().isEmpty()) return rows;
    const double top = sheets.back().back().top;
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    for (int r = 2; r < table->rows(); ++r) {
        const double cell =
            layout.blockBoundingRect(table->cellAt(r, 0).firstCursorPosition().block()).top();
        if (cell >= top) return std::min(rows, static_cast<std::size_t>(r - 2));
    }
    return rows;
}

}  // namespace

SummaryPdfParts::SummaryPdfParts(std::span<const Building> buildings, const ReportTitle& title,
                                 const ReportOptions& options)
    : table_(buildings, title, options), title_(title), options_(options) {
    // Each run but the last is laid out to see which rows its full sheets hold; the rest begin
    // the next run, so that no sheet of the table but its last is left part empty.
    const std::size_t count = table_.Buildings();
    std::size_t first = 0;
    while (count - first > kRowsPerRun) {
        const std::size_t last = first + kRowsPerRun;
        const std::unique_ptr<QTextDocument> run = RunDocument(first, last);
        const QList<SheetBands> sheets = LayOutOnSheets(*run, options.frame, first == 0);
        std::size_t held = FirstRowOfLastSheet(*run, sheets, kRowsPerRun);
        if (held == 0) {
            held = kRowsPerRun;  // a row taller than a sheet
        } else {
            // A run's last row ends with the table's closing rule, a little lower than amid the
            // table, and may no longer fit: a row less, until the run fills its sheets.
            while (held > 1 &&
                   LayOutOnSheets(*RunDocument(first, first + held), options.frame, first == 0)
                           .size() >= sheets.size())
                --held;
        }
        first += held;
        runEnds_.push_back(first);
    }
    runEnds_.push_back(count);
}

std::unique_ptr<QTextDocument> SummaryPdfParts::RunDocument(std::size_t first,
                                                            std::size_t last) const {
    std::unique_ptr<QTextDocument> part = LongReportDocument(
        table_.Rows(first, last, first == 0 ? TableRun::Opening : TableRun::Continued),
        title_.heading);
    SetLandscape(*part, table_.Landscape());
    if (first == 0)
        SetStamp(*part, StampOf(title_, options_.frame));  // the sheets' entries of the whole
    return part;
}

std::size_t SummaryPdfParts::Count() const { return runEnds_.size() + table_.Buildings(); }

std::unique_ptr<QTextDocument> SummaryPdfParts::Part(std::size_t index) const {
    if (index < runEnds_.size())
        return RunDocument(index == 0 ? 0 : runEnds_[index - 1], runEnds_[index]);
    std::unique_ptr<QTextDocument> section =
        LongReportDocument(table_.Section(index - runEnds_.size()), title_.heading);
    SetFlowingSection(*section);
    return section;
}

std::unique_ptr<QTextDocument> BuildSummaryReport(std::span<const Building> buildings,
                                                  const ReportTitle& title,
                                                  const ReportOptions& options) {
    const SummaryTable summary(buildings, title, options);
    QList<ReportHtml> sections;
    for (std::size_t i = 0; i < summary.Buildings(); ++i) sections.append(summary.Section(i));
    std::unique_ptr<QTextDocument> document = ReportDocument(
        summary.Rows(0, summary.Buildings(), TableRun::Opening), sections, title.heading);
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
    const SummaryPdfParts parts(buildings, title, options);
    PrintPdfParts(
        parts.Count(), [&](std::size_t i) { return parts.Part(i); }, stream);
}

void PrintSummaryOdt(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, SinkStream& stream) {
    const SummaryTable summary(buildings, title, options);
    // The table whole, since the ODT's is not laid out here: its paragraphs alone are small.
    PrintOdtParts(
        1 + summary.Buildings(),
        [&](std::size_t i) {
            if (i > 0) {
                std::unique_ptr<QTextDocument> section =
                    ReportDocument(summary.Section(i - 1), title.heading);
                SetFlowingSection(*section);
                return section;
            }
            std::unique_ptr<QTextDocument> table = ReportDocument(
                summary.Rows(0, summary.Buildings(), TableRun::Opening), title.heading);
            SetLandscape(*table, summary.Landscape());
            SetStamp(*table, StampOf(title, options.frame));
            return table;
        },
        stream);
}

void WriteSummaryOdt(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, const QString& path) {
    WriteReportFile(
        path, [&](SinkStream& stream) { PrintSummaryOdt(buildings, title, options, stream); });
}

namespace {
constexpr std::size_t kMemory = std::size_t{1} << 30;
// Qt, its fonts, the reference tables and the one part laid out or written at a time.
constexpr std::size_t kFixedMemory = std::size_t{200} << 20;
// What the summary holds per building, about four times and twice what the PDF's and the
// ODT's were measured to hold: the building's cells and its row of the table, and for the ODT
// the whole table's paragraphs while it is written, its entries in the package's directory
// and styles.
constexpr std::size_t kPdfMemoryPerBuilding = 16 * 1024;
constexpr std::size_t kOdtMemoryPerBuilding = 64 * 1024;
// The most a building's part takes in the ODT package (two charts at 200 dpi, some 95 KB, and
// its text, some 85 KB), which the zip format without its 64-bit extension ends at 4 GiB.
constexpr std::size_t kOdtBytesPerBuilding = 256 * 1024;
constexpr std::size_t kZipBytes = std::size_t{4} << 30;
}  // namespace

std::size_t SummaryCapacity(bool odt) {
    if (!odt) return (kMemory - kFixedMemory) / kPdfMemoryPerBuilding;
    return std::min((kMemory - kFixedMemory) / kOdtMemoryPerBuilding,
                    kZipBytes / kOdtBytesPerBuilding);
}

QString SummaryTooLarge(std::size_t buildings, bool odt) {
    const std::size_t capacity = SummaryCapacity(odt);
    if (buildings <= capacity) return {};
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    return QStringLiteral(
               "Сводный отчет в формате %1 вмещает не более %2 зданий, а в документе их "
               "%3. Разделите здания на документы не более чем по %2 и составьте "
               "сводный отчет каждого.")
        .arg(odt ? QStringLiteral("ODT") : QStringLiteral("PDF"),
             russian.toString(static_cast<qulonglong>(capacity)),
             russian.toString(static_cast<qulonglong>(buildings)));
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
