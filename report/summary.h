#pragma once

// The summary of a document's buildings: their table with the totals, then each building's
// report.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "report/options.h"
#include "report/summary_table.h"
#include "report/title.h"
#include "storage/buildings_document.h"

class QTextDocument;

namespace heatload {

class SinkStream;

// The summary of a document's buildings as one document to attach to a project: the title
// block of the document; one table of every building (name, address, the design hourly loads
// of heating, ventilation and hot water in and out of the heating period, the annual total
// load, the annual and the hourly gas, the failure of a run that stopped) closed by the
// totals, which are the batch's "Итого" row (the sums over the buildings that completed),
// with every total also exactly as the batch writes it; then each building's own report as
// BuildReport makes it, on pages of its own, its title block naming that building. Each
// building is calculated as a batch row is. WriteSummaryPdf and WriteSummaryOdt write it holding
// no more than a row's text per building and one building's part at a time, so that a summary
// of any size fits in memory; BuildSummaryReport makes it as one document, for a caller that
// shows or checks it whole (it has no layout yet: ChartObjectHandler::InstallOn gives it one).
// The summary written as PDF: the table and each building's report printed as parts of their
// own, in time in proportion to the buildings (see WritePdfParts).
void WriteSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, const QString& path);
// The same PDF written into a stream as it is printed, for a caller that writes the file
// itself, such as the command line's batch, whose result is replaced together with it.
void PrintSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, SinkStream& stream);

// The same summary as ODT, written as it is made: the table, then each building's section, made
// one at a time and let go (see PrintOdtParts).
void WriteSummaryOdt(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, const QString& path);
void PrintSummaryOdt(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, SinkStream& stream);

// The summary's PDF as the documents printed one after another, each laid out on its own and
// let go: the table's rows in runs, each ending where its last full sheet does, then each
// building's section. Made on several threads at once while the sheets are counted.
class SummaryPdfParts {
  public:
    SummaryPdfParts(std::span<const Building> buildings, const ReportTitle& title,
                    const ReportOptions& options);
    std::size_t Count() const;
    std::unique_ptr<QTextDocument> Part(std::size_t index) const;

  private:
    std::unique_ptr<QTextDocument> RunDocument(std::size_t first, std::size_t last) const;

    SummaryTable table_;
    const ReportTitle title_;
    const ReportOptions options_;
    std::vector<std::size_t> runEnds_;  // the end of each run of the table's rows
};

// The most buildings a summary in the format can take: what it writes within 1 GB of memory
// (the PDF 52 736 buildings, at 16 KB each; the ODT 13 184, at 64 KB each, which its package
// also holds within the zip format's 4 GiB). A document of more is refused before anything is
// calculated.
std::size_t SummaryCapacity(bool odt);
// Why a summary of `buildings` cannot be written, for the windows; empty when it can.
QString SummaryTooLarge(std::size_t buildings, bool odt);

// The summary's title block: it names the document, and its customer, design organisation,
// author, designation, stage and signatories are the first building's, since a document usually
// gathers one customer's buildings into one volume.
ReportTitle SummaryTitle(std::span<const Building> buildings, const QString& documentName);
// The same with the document's own entries in place of those defaults, each that is not blank.
ReportTitle SummaryTitle(std::span<const Building> buildings, const QString& documentName,
                         const DocumentDetails& own);

std::unique_ptr<QTextDocument> BuildSummaryReport(std::span<const Building> buildings,
                                                  const ReportTitle& title,
                                                  const ReportOptions& options = {});

}  // namespace heatload
