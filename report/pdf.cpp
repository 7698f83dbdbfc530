// The report's PDF: its parts laid out on the sheets, counted, then printed into the file as
// they come.
#include "report/pdf.h"

#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "report/print.h"
#include "report/title.h"
#include "report/sink_stream.h"

namespace heatload {
namespace {

constexpr unsigned kMostThreads = 4;  // the parts' layout is shared by so many processors at most

// The sheets of the parts after the first, which the numbers of every sheet count. Each part is
// laid out on its own, so the processors share them: each thread makes and lays out the next
// part not yet taken, with fonts and layouts of its own.
int SheetsAfterTheFirst(std::size_t count, const ReportPart& part, bool framed) {
    std::atomic<std::size_t> next = 1;
    std::atomic<qsizetype> sheets = 0;
    std::mutex failed;
    std::exception_ptr failure;
    const auto countParts = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                const std::unique_ptr<QTextDocument> document = part(i);
                sheets += LayOutOnSheets(*document, framed, false).size();
            }
        } catch (...) {
            next = count;
            const std::lock_guard lock(failed);
            if (!failure) failure = std::current_exception();
        }
    };
    const unsigned processors = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    const unsigned helpers = count > 2 ? std::min(processors, kMostThreads) - 1 : 0;
    // Qt's threads, since a document's layout starts timers, which need a thread Qt knows.
    std::vector<std::unique_ptr<QThread>> threads;
    for (unsigned t = 0; t < helpers; ++t) {
        threads.emplace_back(QThread::create(countParts));
        threads.back()->start();
    }
    countParts();
    for (const std::unique_ptr<QThread>& thread : threads) thread->wait();
    if (failure) std::rethrow_exception(failure);
    return static_cast<int>(sheets);
}

}  // namespace

// The first part is laid out once and kept while the others are counted; each of those is made
// and laid out again to be printed.
void PrintPdfParts(std::size_t count, const ReportPart& part, SinkStream& stream) {
    std::unique_ptr<QTextDocument> first = count > 0 ? part(0) : std::make_unique<QTextDocument>();
    const SheetStamp stamp = StampOf(*first);
    const QList<SheetBands> firstSheets = LayOutOnSheets(*first, stamp.framed, true);
    const int sheets = static_cast<int>(firstSheets.size()) + SheetsAfterTheFirst(count, part, stamp.framed);
    QPdfWriter pdf(&stream);
    pdf.setResolution(96);  // lays the text out as on screen, in points
    pdf.setCreator(ProgramNameAndVersion());
    pdf.setTitle(first->metaInformation(QTextDocument::DocumentTitle));
    SheetPrinter printer(pdf, stamp, sheets);
    printer.Print(*first, firstSheets);
    first.reset();
    for (std::size_t i = 1; i < count; ++i) {
        stream.ThrowIfFailed();  // a full disk stops the writing at once
        const std::unique_ptr<QTextDocument> document = part(i);
        printer.Print(*document, LayOutOnSheets(*document, stamp.framed, false));
    }
    printer.End();
}

void WritePdfParts(std::size_t count, const ReportPart& part, const QString& path) {
    WriteReportFile(path, [&](SinkStream& stream) { PrintPdfParts(count, part, stream); });
}

QByteArray PdfParts(std::size_t count, const ReportPart& part) {
    QByteArray bytes;
    SinkStream stream([&](std::string_view written) {
        bytes.append(written.data(), static_cast<qsizetype>(written.size()));
    });
    PrintPdfParts(count, part, stream);
    stream.Finish();
    return bytes;
}

void WritePdf(const QTextDocument& document, const QString& path) {
    // The copy is laid out on the sheets, so the caller's document keeps its own layout.
    WritePdf(std::unique_ptr<QTextDocument>(document.clone()), path);
}

void WritePdf(std::unique_ptr<QTextDocument> document, const QString& path) {
    WritePdfParts(1, [&](std::size_t) { return std::move(document); }, path);
}

}  // namespace heatload
