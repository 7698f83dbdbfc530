#pragma once

// The summary of a document's buildings: their table with the totals, then each building's
// report.

#include <memory>
#include <span>

#include "batch/document.h"
#include "report/options.h"
#include "report/title.h"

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
// building is calculated as a batch row is. Written with WriteOdt and WritePdf; a document
// no more needed is best handed to WritePdf's unique_ptr form, which spares the copy. The
// document has no layout yet (ChartObjectHandler::InstallOn gives it one, for a printer).
// The same summary written as PDF: the table and each building's report printed as parts of
// their own, in time in proportion to the buildings (see WritePdfParts).
void WriteSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, const QString& path);
// The same PDF written into a stream as it is printed, for a caller that writes the file
// itself, such as the command line's batch, whose result is replaced together with it.
void PrintSummaryPdf(std::span<const Building> buildings, const ReportTitle& title,
                     const ReportOptions& options, SinkStream& stream);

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
