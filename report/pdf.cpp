// The report's PDF: its parts laid out on the sheets, counted, then printed into the file as
// they come.
#include "report/pdf.h"

#include <QPdfWriter>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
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

// The threads that lay parts out, for so many parts: two at least, since each waits while its
// part is used, and one fewer when the thread they lend to is busy drawing.
unsigned Helpers(std::size_t count, bool drawing) {
    const unsigned processors = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    if (count <= 2 || processors <= 1) return 0;
    return std::max(2u, std::min(processors, kMostThreads) - (drawing ? 1 : 0));
}

// The parts after the first, made and laid out by helper threads a part ahead each, and lent
// in their order to this thread, which counts their sheets or cuts them into sheets and draws
// them; without helpers each is made and laid out when taken. A part is used with the font
// engines of the helper that shaped its text, which Qt keeps per thread and does not guard, so
// a helper touches no text of its own while its part is used; it then lets the part go itself,
// on the thread its layout's timers belong to, and stays until the pool ends, after the PDF
// whose embedded faces may come from its engines.
class LaidOutParts {
  public:
    struct Part {
        std::unique_ptr<QTextDocument> document;
        PageFlow flow;
    };

    LaidOutParts(std::size_t count, const ReportPart& part, bool framed, unsigned helpers)
        : count_(count), part_(part), framed_(framed) {
        for (unsigned t = 0; t < helpers; ++t) {
            threads_.emplace_back(QThread::create([this] { LayOutParts(); }));
            threads_.back()->start();
        }
    }
    ~LaidOutParts() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (const std::unique_ptr<QThread>& thread : threads_) thread->wait();
    }
    LaidOutParts(const LaidOutParts&) = delete;
    LaidOutParts& operator=(const LaidOutParts&) = delete;

    // Part `index`, the next in order, lent until Used; raises what stopped a helper making
    // any part.
    const Part& Take(std::size_t index) {
        if (threads_.empty()) return ready_.emplace(index, LayOut(index)).first->second;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || ready_.count(index) > 0; });
        if (failure_) std::rethrow_exception(failure_);
        return ready_.at(index);
    }
    // The part taken last is used: its helper lets it go and may shape text again.
    void Used(std::size_t index) {
        if (threads_.empty()) {
            ready_.erase(index);
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            used_ = index + 1;
        }
        changed_.notify_all();
    }

  private:
    Part LayOut(std::size_t index) const {
        std::unique_ptr<QTextDocument> document = part_(index);
        PageFlow flow = LaidOutFlow(*document, framed_);
        return Part{std::move(document), std::move(flow)};
    }

    void LayOutParts() {
        UseExtendedPrecision();  // the parts' figures are calculated on this thread
        std::unique_lock lock(mutex_);
        try {
            while (!stop_ && next_ < count_) {
                const std::size_t index = next_++;
                lock.unlock();
                Part made = LayOut(index);
                lock.lock();
                ready_.emplace(index, std::move(made));
                changed_.notify_all();
                changed_.wait(lock, [&] { return stop_ || used_ > index; });
                auto used = ready_.extract(index);
                lock.unlock();
                used = {};  // the part let go here, its fonts' thread
                lock.lock();
            }
        } catch (...) {
            if (!lock.owns_lock()) lock.lock();
            if (!failure_) failure_ = std::current_exception();
            changed_.notify_all();
        }
        changed_.wait(lock, [&] { return stop_; });
    }

    const std::size_t count_;
    const ReportPart& part_;
    const bool framed_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 1;  // the next part a helper makes
    std::size_t used_ = 1;  // the parts before it are used
    std::map<std::size_t, Part> ready_;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

// The sheets of the whole, which the numbers of every sheet count: the parts placed on the
// sheets in order, since where a part begins depends on how full the sheet before it is.
int CountSheets(std::size_t count, const ReportPart& part, const PageFlow& first,
                bool firstLandscape, bool framed) {
    SheetPlacement placement(framed);
    placement.Place(first, firstLandscape);
    LaidOutParts laidOut(count, part, framed, Helpers(count, false));
    for (std::size_t i = 1; i < count; ++i) {
        const LaidOutParts::Part& next = laidOut.Take(i);
        placement.Place(next.flow, IsLandscape(*next.document));
        laidOut.Used(i);
    }
    return placement.Sheets();
}

}  // namespace

// The first part is laid out once and kept while the others are counted; each of those is made
// and laid out again to be printed.
void PrintPdfParts(std::size_t count, const ReportPart& part, SinkStream& stream) {
    std::unique_ptr<QTextDocument> first = count > 0 ? part(0) : std::make_unique<QTextDocument>();
    const SheetStamp stamp = StampOf(*first);
    const bool firstLandscape = IsLandscape(*first);
    const PageFlow firstFlow = LaidOutFlow(*first, stamp.framed);
    const int sheets = CountSheets(count, part, firstFlow, firstLandscape, stamp.framed);
    // The helpers before the writer and the printer, so that they outlast the PDF's end, which
    // the printer's destructor makes when a failure stops the printing, and the writer's fonts.
    LaidOutParts laidOut(count, part, stamp.framed, Helpers(count, true));
    QPdfWriter pdf(&stream);
    pdf.setResolution(96);  // lays the text out as on screen, in points
    pdf.setCreator(ProgramNameAndVersion());
    pdf.setTitle(first->metaInformation(QTextDocument::DocumentTitle));
    SheetPrinter printer(pdf, stamp, sheets, firstLandscape);
    SheetPlacement placement(stamp.framed);
    printer.Print(*first, placement.Place(firstFlow, firstLandscape));
    first.reset();
    for (std::size_t i = 1; i < count; ++i) {
        stream.ThrowIfFailed();  // a full disk stops the writing at once
        const LaidOutParts::Part& next = laidOut.Take(i);
        printer.Print(*next.document, placement.Place(next.flow, IsLandscape(*next.document)));
        laidOut.Used(i);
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
