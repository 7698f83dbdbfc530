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
#include <optional>
#include <vector>

#include "engine/fpu.h"
#include "report/print.h"
#include "report/sink_stream.h"
#include "report/title.h"

namespace heatload {
namespace {

constexpr unsigned kMostThreads = 4;  // the parts' layout is shared by so many processors at most

// The threads that lay parts out for the printing one, for so many parts: two at least, since
// each waits while its part is drawn.
unsigned LayoutHelpers(std::size_t count) {
    const unsigned processors = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    return count > 2 && processors > 1 ? std::max(2u, std::min(processors, kMostThreads) - 1) : 0;
}

// Parts made in order by helper threads, a few ahead of the one taking them, and handed over
// in their order; without helpers each is made when taken. Each helper sets the full precision
// first, since the parts' figures are calculated again on it.
template <typename Made>
class MadeAhead {
  public:
    using Make = std::function<Made(std::size_t index)>;

    MadeAhead(std::size_t count, Make make, unsigned helpers)
        : count_(count), make_(std::move(make)), ahead_(2 * helpers) {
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
    Made Take(std::size_t index) {
        if (threads_.empty()) return make_(index);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || ready_.count(index) > 0; });
        if (failure_) std::rethrow_exception(failure_);
        Made made = std::move(ready_.at(index));
        ready_.erase(index);
        taken_ = index + 1;
        lock.unlock();
        changed_.notify_all();
        return made;
    }

  private:
    void MakeParts() {
        UseExtendedPrecision();
        try {
            for (;;) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock,
                              [&] { return stop_ || next_ >= count_ || next_ < taken_ + ahead_; });
                if (stop_ || next_ >= count_) return;
                const std::size_t index = next_++;
                lock.unlock();
                Made made = make_(index);
                lock.lock();
                ready_.emplace(index, std::move(made));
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
    const Make make_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 1;   // the next part a helper makes
    std::size_t taken_ = 1;  // the next part taken
    std::map<std::size_t, Made> ready_;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

// The parts after the first made and laid out for printing by helper threads, a part ahead of
// the drawing each, and lent in their order to the printing thread, which only cuts them into
// sheets and draws them. A part is drawn with the font engines of the helper that shaped its
// text, which Qt keeps per thread and does not guard, so a helper touches no text of its own
// while its part is drawn; it then lets the part go itself, on the thread its layout's timers
// belong to, and stays until the PDF, whose embedded faces may come from its engines, is done.
class LaidOutAhead {
  public:
    struct Part {
        std::unique_ptr<QTextDocument> document;
        PageFlow flow;
    };

    LaidOutAhead(std::size_t count, const ReportPart& part, bool framed, unsigned helpers)
        : count_(count), part_(part), framed_(framed) {
        for (unsigned t = 0; t < helpers; ++t) {
            threads_.emplace_back(QThread::create([this] { LayOutParts(); }));
            threads_.back()->start();
        }
    }
    ~LaidOutAhead() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (const std::unique_ptr<QThread>& thread : threads_) thread->wait();
    }
    LaidOutAhead(const LaidOutAhead&) = delete;
    LaidOutAhead& operator=(const LaidOutAhead&) = delete;

    // Part `index`, the next in order, lent until Drawn; raises what stopped a helper making
    // any part.
    const Part& Take(std::size_t index) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failure_ || ready_.count(index) > 0; });
        if (failure_) std::rethrow_exception(failure_);
        return ready_.at(index);
    }
    // The part taken last is drawn: its helper lets it go and may shape text again.
    void Drawn(std::size_t index) {
        {
            const std::lock_guard lock(mutex_);
            drawn_ = index + 1;
        }
        changed_.notify_all();
    }

  private:
    void LayOutParts() {
        UseExtendedPrecision();  // the parts' figures are calculated on this thread
        std::unique_lock lock(mutex_);
        try {
            while (!stop_ && next_ < count_) {
                const std::size_t index = next_++;
                lock.unlock();
                std::unique_ptr<QTextDocument> document = part_(index);
                PageFlow flow = LaidOutFlow(*document, framed_);
                lock.lock();
                ready_.emplace(index, Part{std::move(document), std::move(flow)});
                changed_.notify_all();
                changed_.wait(lock, [&] { return stop_ || drawn_ > index; });
                auto drawn = ready_.extract(index);
                lock.unlock();
                drawn = {};  // the part let go here, its fonts' thread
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
    std::size_t next_ = 1;   // the next part a helper makes
    std::size_t drawn_ = 1;  // the parts before it are drawn
    std::map<std::size_t, Part> ready_;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

// A part laid out on the sheets' width, its pieces kept and the document let go.
struct PartFlow {
    PageFlow flow;
    bool landscape;
};

// The sheets of the whole, which the numbers of every sheet count. Each part after the first is
// made and laid out by helpers on their own threads, with fonts and layouts of their own, while
// this one places the parts' pieces on the sheets in order: where a part begins depends on how
// full the sheet before it is.
int CountSheets(std::size_t count, const ReportPart& part, const PageFlow& first,
                bool firstLandscape, bool framed) {
    SheetPlacement placement(framed);
    placement.Place(first, firstLandscape);
    const unsigned processors = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    const unsigned helpers = count > 2 && processors > 1 ? std::min(processors, kMostThreads) : 0;
    MadeAhead<PartFlow> laidOut(
        count,
        [&](std::size_t index) {
            const std::unique_ptr<QTextDocument> document = part(index);
            return PartFlow{LaidOutFlow(*document, framed), IsLandscape(*document)};
        },
        helpers);
    for (std::size_t i = 1; i < count; ++i) {
        const PartFlow next = laidOut.Take(i);
        placement.Place(next.flow, next.landscape);
    }
    return placement.Sheets();
}

}  // namespace

// The first part is laid out once and kept while the others are counted; each of those is made
// and laid out again to be printed, by helpers ahead of the drawing when there are processors
// for them, or by the printing thread itself.
void PrintPdfParts(std::size_t count, const ReportPart& part, SinkStream& stream) {
    std::unique_ptr<QTextDocument> first = count > 0 ? part(0) : std::make_unique<QTextDocument>();
    const SheetStamp stamp = StampOf(*first);
    const bool firstLandscape = IsLandscape(*first);
    const PageFlow firstFlow = LaidOutFlow(*first, stamp.framed);
    const int sheets = CountSheets(count, part, firstFlow, firstLandscape, stamp.framed);
    // The helpers before the writer and the printer, so that they outlast the PDF's end, which
    // the printer's destructor makes when a failure stops the printing, and the writer's fonts.
    const unsigned helpers = LayoutHelpers(count);
    std::optional<LaidOutAhead> laidOut;
    if (helpers > 0) laidOut.emplace(count, part, stamp.framed, helpers);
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
        if (laidOut) {
            const LaidOutAhead::Part& next = laidOut->Take(i);
            printer.Print(*next.document, placement.Place(next.flow, IsLandscape(*next.document)));
            laidOut->Drawn(i);
        } else {
            const std::unique_ptr<QTextDocument> next = part(i);
            printer.Print(*next,
                          placement.Place(LaidOutFlow(*next, stamp.framed), IsLandscape(*next)));
        }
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
