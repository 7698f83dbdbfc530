// The report's PDF: its parts laid out on the sheets, counted, then printed into the file as
// they come.
#include "report/pdf.h"

#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

#include "engine/fpu.h"
#include "report/print.h"
#include "report/sink_stream.h"
#include "report/title.h"

namespace heatload {
namespace {

constexpr unsigned kMostThreads = 4;  // the parts' layout is shared by so many processors at most

// The threads that help the printing one, for so many parts.
unsigned Helpers(std::size_t count) {
    const unsigned processors = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    return count > 2 ? std::min(processors, kMostThreads) - 1 : 0;
}

// The sheets of the parts after the first, which the numbers of every sheet count. Each part is
// laid out on its own, so the processors share them: each thread makes and lays out the next
// part not yet taken, with fonts and layouts of its own.
int SheetsAfterTheFirst(std::size_t count, const ReportPart& part, bool framed) {
    std::atomic<std::size_t> next = 1;
    std::atomic<qsizetype> sheets = 0;
    std::mutex failed;
    std::exception_ptr failure;
    const auto countParts = [&] {
        UseExtendedPrecision();  // the parts' figures are calculated again on these threads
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
    const unsigned helpers = Helpers(count);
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

// The parts after the first made for printing by helper threads, a few ahead of the sheets
// being drawn, and handed over in their order, so that the printing thread, which lays each out
// and draws it, does not also calculate and make it. A document is handed over before its
// layout, which starts timers that belong to the thread that made them.
class MadeAhead {
  public:
    using Part = std::unique_ptr<QTextDocument>;

    MadeAhead(std::size_t count, const ReportPart& part, unsigned helpers)
        : count_(count), part_(part), ahead_(2 * helpers), printing_(QThread::currentThread()) {
        for (unsigned t = 0; t < helpers; ++t) {
            threads_.emplace_back(QThread::create([this] { MakeParts(); }));
            threads_.back()->start();
        }
    }
    ~MadeAhead() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (const std::unique_ptr<QThread>& thread : threads_) thread->wait();
    }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // Part `index`, the next in order; raises what stopped a helper making any part.
    Part Take(std::size_t index) {
        if (threads_.empty()) return part_(index);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || ready_.count(index) > 0; });
        if (failure_) std::rethrow_exception(failure_);
        Part part = std::move(ready_.at(index));
        ready_.erase(index);
        taken_ = index + 1;
        lock.unlock();
        changed_.notify_all();
        return part;
    }

  private:
    void MakeParts() {
        UseExtendedPrecision();  // the parts' figures are calculated on this thread
        try {
            for (;;) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock,
                              [&] { return stop_ || next_ >= count_ || next_ < taken_ + ahead_; });
                if (stop_ || next_ >= count_) return;
                const std::size_t index = next_++;
                lock.unlock();
                Part part = part_(index);
                part->moveToThread(printing_);  // which lays it out and lets it go
                lock.lock();
                ready_.emplace(index, std::move(part));
                lock.unlock();
                changed_.notify_all();
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            changed_.notify_all();
        }
    }

    const std::size_t count_;
    const ReportPart& part_;
    const std::size_t ahead_;
    QThread* const printing_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 1;   // the next part a helper makes
    std::size_t taken_ = 1;  // the next part the printing takes
    std::map<std::size_t, Part> ready_;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

}  // namespace

// The first part is laid out once and kept while the others are counted; each of those is made
// and laid out again to be printed, by helpers ahead of the drawing.
void PrintPdfParts(std::size_t count, const ReportPart& part, SinkStream& stream) {
    std::unique_ptr<QTextDocument> first = count > 0 ? part(0) : std::make_unique<QTextDocument>();
    const SheetStamp stamp = StampOf(*first);
    const QList<SheetBands> firstSheets = LayOutOnSheets(*first, stamp.framed, true);
    const int sheets =
        static_cast<int>(firstSheets.size()) + SheetsAfterTheFirst(count, part, stamp.framed);
    QPdfWriter pdf(&stream);
    pdf.setResolution(96);  // lays the text out as on screen, in points
    pdf.setCreator(ProgramNameAndVersion());
    pdf.setTitle(first->metaInformation(QTextDocument::DocumentTitle));
    SheetPrinter printer(pdf, stamp, sheets, IsLandscape(*first));
    printer.Print(*first, firstSheets);
    first.reset();
    MadeAhead ahead(count, part, Helpers(count));
    for (std::size_t i = 1; i < count; ++i) {
        stream.ThrowIfFailed();  // a full disk stops the writing at once
        const MadeAhead::Part next = ahead.Take(i);
        printer.Print(*next, LayOutOnSheets(*next, stamp.framed, false));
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
    WritePdfParts(
        1, [&](std::size_t) { return std::move(document); }, path);
}

}  // namespace heatload
