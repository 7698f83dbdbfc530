// The batch mode: rows read in order, computed by the pool, written with their totals.
#include "batch/batch.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <ostream>

#include "batch/ordered_pool.h"
#include "batch/result_rows.h"
#include "engine/tables.h"
#include "storage/building_rows.h"
#include "storage/buildings_document.h"
#include "storage/file_problem.h"
#include "storage/interrupt_cleanup.h"
#include "storage/native_path.h"
#include "storage/result_file.h"
#include "storage/system_cause.h"
#include "storage/target_checks.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// Each chunk holds up to this many rows; ReadChunk reports the end of the input when it fills
// fewer than this.
constexpr std::size_t kRowsPerChunk = 256;
// Outside the forced final count, the progress line is redrawn at most once per interval.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// Reads chunks, hands them to the pool and writes them back in input order.
// A count as the windows write it, its thousands apart by a no-break space: 13 184.
std::string GroupedCount(std::size_t count) {
    // Works from the right in steps of three, so earlier insert positions stay valid: 13184 gets a
    // space at 2 and becomes 13 184, and 1000000 gets one at 4, then at 1, and becomes 1 000 000.
    std::string digits = std::to_string(count);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, "\u00a0");
    return digits;
}

// Holds references to the options, error stream, result file and factory, so the caller must keep
// them alive until Run returns; it is non-copyable for the same reason.
class Batch {
  public:
    Batch(const BatchOptions& options, std::ostream& err, ResultFile& result,
          const RowCalculatorFactory& makeCalculator, DocumentFile* keep, std::size_t keepAtMost)
        : options_(options),
          err_(err),
          result_(result),
          makeCalculator_(makeCalculator),
          keep_(keep),
          keepAtMost_(keepAtMost) {}
    // A batch that stops early ends its progress line, so that the message comes on its own.
    ~Batch() {
        if (progressOpen_) err_ << '\n';
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // The byte order mark and header are written before any row. When the pool is full, the oldest
    // chunk is written first, which keeps output in input order and bounds the chunks in flight.
    // The totals line follows only after every chunk is drained.
    BatchEnd Run(std::istream& in) {
        RowReader rows(in);
        if (keep_) collector_.emplace(rows.Columns(), rows.Keys());
        result_.Write(kUtf8ByteOrderMark);
        result_.Write(HeaderLine(options_.labels));
        // Each job's calculator shares grids_ and the reader's columns by reference, and each one
        // gets the batch's climate directory when one is given.
        OrderedPool pool(options_.jobs, [&] {
            std::unique_ptr<RowCalculator> calculator = makeCalculator_(grids_, rows.Columns());
            if (options_.climate != nullptr)
                calculator->UseClimate(*options_.climate, options_.wind);
            return calculator;
        });
        started_ = lastProgress_ = std::chrono::steady_clock::now();
        // The last chunk submitted is the short one and may hold no rows at all, which ends the
        // loop.
        for (bool more = true; more;) {
            if (pool.Full()) WriteOldest(pool);
            Chunk& chunk = pool.Fresh();
            more = ReadChunk(rows, chunk);
            pool.Submit(chunk);
        }
        while (!pool.Empty()) WriteOldest(pool);
        pool.Stop();
        result_.Write(totals_.Line());
        // The kept document is filled only when every row got this far; a throw earlier leaves
        // *keep_ as it was.
        if (keep_) *keep_ = {std::move(collector_->Buildings()), rows.Details()};
        if (options_.progress) {
            ShowProgress(true);  // the final count
            err_ << '\n';
            progressOpen_ = false;
        }
        // This returns RowsStopped when any written row stopped on a failure, as Totals records
        // it.
        return totals_.Complete() ? BatchEnd::Completed : BatchEnd::RowsStopped;
    }

  private:
    // Fills the chunk, keeping each row's building when asked; false when the file ended
    // before it was full.
    bool ReadChunk(RowReader& rows, Chunk& chunk) {
        // Chunks are reused: rows only grow to kRowsPerChunk and are never shrunk, so their cell
        // buffers carry over between fills.
        chunk.count = 0;
        if (chunk.rows.size() < kRowsPerChunk) chunk.rows.resize(kRowsPerChunk);
        while (chunk.count < kRowsPerChunk && rows.Next(chunk.rows[chunk.count])) {
            if (collector_) Keep(chunk.rows[chunk.count]);
            ++chunk.count;
        }
        return chunk.count == kRowsPerChunk;
    }

    // A row the batch writes as failed but no document holds stops the summary, and so the
    // batch that was to make it.
    void Keep(const Row& row) {
        // The limit is checked before Add, so at most keepAtMost_ buildings are kept; with a limit
        // of 0, the first row throws.
        if (collector_->Buildings().size() >= keepAtMost_) {
            throw DocumentProblem{row.line,
                                  {},
                                  "сводный отчет вмещает не более " + GroupedCount(keepAtMost_) +
                                      " зданий, а в файле их больше; сводный отчет не составлен"};
        }
        try {
            collector_->Add(row);
        } catch (DocumentProblem& problem) {
            problem.problem += "; сводный отчет не составлен";
            throw;
        }
    }

    // Output, totals and the written-row count advance together, and only then is the slot
    // released for reuse.
    void WriteOldest(OrderedPool& pool) {
        const Chunk& chunk = pool.Oldest();
        result_.Write(chunk.output);
        totals_.Add(chunk);
        rows_ += chunk.count;
        pool.Release();
        ShowProgress(false);
    }

    void ShowProgress(bool force) {
        if (!options_.progress) return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - lastProgress_ < kProgressInterval) return;
        lastProgress_ = now;
        progressOpen_ = true;
        // rows_ counts written rows only, so 13184 rows after 2 s shows 6592 rows/s. The guard
        // keeps a zero elapsed time from dividing.
        const double seconds = std::chrono::duration<double>(now - started_).count();
        err_ << "\rстрок: " << rows_
             << ", строк/с: " << static_cast<long long>(seconds > 0 ? rows_ / seconds : 0)
             << std::flush;
    }

    const BatchOptions& options_;
    std::ostream& err_;
    ResultFile& result_;
    const RowCalculatorFactory& makeCalculator_;
    DocumentFile* keep_;
    const std::size_t keepAtMost_;
    std::optional<BuildingCollector> collector_;
    // The reference grids are loaded once per batch, at construction, and shared by every job's
    // calculator.
    const ReferenceGrids grids_ = LoadReferenceGrids();
    Totals totals_;
    std::size_t rows_ = 0;
    bool progressOpen_ = false;  // a progress line without its line end is on err_
    std::chrono::steady_clock::time_point started_, lastProgress_;
};

}  // namespace

std::unique_ptr<RowCalculator> MakeRowCalculator(const ReferenceGrids& grids,
                                                 std::span<const Column> columns) {
    return std::make_unique<RowCalculator>(grids, columns);
}

BatchEnd RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    return RunBatch(options, out, err, MakeRowCalculator);
}

BatchEnd RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
                  const RowCalculatorFactory& makeCalculator) {
    return ReportingBatchProblems(options.input, err, [&] {
        // Overlapping input and output are refused before either file is opened.
        RefuseOverlaps(options.input, options.output);
        // cleanup outlives result, which is declared after it. Commit runs only when ComputeBatch
        // returns, so a throw leaves the output uncommitted.
        InterruptCleanup cleanup;
        std::ifstream in = OpenBatchInput(options.input);
        ResultFile result = OpenBatchResult(options, out, cleanup);
        const BatchEnd end = ComputeBatch(options, in, result, err, makeCalculator);
        result.Commit();
        return end;
    });
}

std::ifstream OpenBatchInput(const std::string& path) {
    // errno is cleared so that SystemCause reports the cause of this open and not an earlier one.
    errno = 0;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) {
        const std::string cause = SystemCause(errno);
        throw FileProblem{"не удалось открыть «" + EchoedPath(path) + "»: " + cause, cause};
    }
    return in;
}

ResultFile OpenBatchResult(const BatchOptions& options, std::ostream& out,
                           InterruptCleanup& cleanup) {
    // Only a named output file is registered with cleanup; standard output has nothing to remove.
    if (options.output) return ResultFile(*options.output, cleanup);
    return ResultFile(out);
}

BatchEnd ComputeBatch(const BatchOptions& options, std::istream& in, ResultFile& result,
                      std::ostream& err, const RowCalculatorFactory& makeCalculator,
                      DocumentFile* keep, std::size_t keepAtMost) {
    Batch batch(options, err, result, makeCalculator, keep, keepAtMost);
    return batch.Run(in);
}

BatchEnd ReportingBatchProblems(const std::string& input, std::ostream& err,
                                const std::function<BatchEnd()>& body) {
    // Handlers are tried in order: input problems name the input file, file problems print their
    // own message, and any other std::exception is the program's own failure.
    try {
        return body();
    } catch (const DocumentProblem& problem) {
        WriteProblemLine(err, EchoedPath(input) + ": " + DescribeProblem(problem));
        return BatchEnd::FileUnusable;
    } catch (const FileProblem& problem) {
        WriteProblemLine(err, problem.message);
        return BatchEnd::FileUnusable;
    } catch (const std::exception& failure) {
        WriteProblemLine(err, InternalProblem(failure));
        return BatchEnd::ProgramFailed;
    }
}

}  // namespace heatload
