// The batch mode: rows read in order, computed by the pool, written with their totals.
#include "batch/batch.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <ostream>

#include "batch/batch_input.h"
#include "batch/exit_status.h"
#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/ordered_pool.h"
#include "batch/result_file.h"
#include "batch/result_rows.h"
#include "engine/tables.h"

namespace heatload {
namespace {

constexpr std::size_t kRowsPerChunk = 256;
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// Reads chunks, hands them to the pool and writes them back in input order.
class Batch {
public:
    Batch(const BatchOptions& options, std::ostream& err, ResultFile& result,
          const RowCalculatorFactory& makeCalculator)
        : options_(options), err_(err), result_(result), makeCalculator_(makeCalculator) {}
    // A batch that stops early ends its progress line, so that the message comes on its own.
    ~Batch() {
        if (progressOpen_) err_ << '\n';
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    int Run(std::istream& in) {
        RowReader rows(in);
        result_.Write(kUtf8ByteOrderMark);
        result_.Write(HeaderLine(options_.labels));
        OrderedPool pool(options_.jobs, [&] { return makeCalculator_(grids_, rows.Columns()); });
        started_ = lastProgress_ = std::chrono::steady_clock::now();
        for (bool more = true; more;) {
            if (pool.Full()) WriteOldest(pool);
            Chunk& chunk = pool.Fresh();
            more = ReadChunk(rows, chunk);
            pool.Submit(chunk);
        }
        while (!pool.Empty()) WriteOldest(pool);
        pool.Stop();
        result_.Write(totals_.Line());
        if (options_.progress) {
            ShowProgress(true);  // the final count
            err_ << '\n';
            progressOpen_ = false;
        }
        return totals_.Failed() == 0 ? kExitCompleted : kExitRunFailed;
    }

private:
    // Fills the chunk; false when the file ended before it was full.
    static bool ReadChunk(RowReader& rows, Chunk& chunk) {
        chunk.count = 0;
        if (chunk.rows.size() < kRowsPerChunk) chunk.rows.resize(kRowsPerChunk);
        while (chunk.count < kRowsPerChunk && rows.Next(chunk.rows[chunk.count])) ++chunk.count;
        return chunk.count == kRowsPerChunk;
    }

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
        const double seconds = std::chrono::duration<double>(now - started_).count();
        err_ << "\rстрок: " << rows_ << ", строк/с: "
             << static_cast<long long>(seconds > 0 ? rows_ / seconds : 0) << std::flush;
    }

    const BatchOptions& options_;
    std::ostream& err_;
    ResultFile& result_;
    const RowCalculatorFactory& makeCalculator_;
    const ReferenceGrids grids_ = LoadReferenceGrids();
    Totals totals_;
    std::size_t rows_ = 0;
    bool progressOpen_ = false;  // a progress line without its line end is on err_
    std::chrono::steady_clock::time_point started_, lastProgress_;
};

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    return RunBatch(options, out, err, [](const ReferenceGrids& grids, std::span<const Column> columns) {
        return std::make_unique<RowCalculator>(grids, columns);
    });
}

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err,
             const RowCalculatorFactory& makeCalculator) {
    try {
        InterruptCleanup cleanup;
        std::ifstream in(options.input, std::ios::binary);
        if (!in) throw FileProblem{"cannot open " + options.input + ": " + std::strerror(errno)};
        ResultFile result(options.output, options.input, out, cleanup);
        Batch batch(options, err, result, makeCalculator);
        const int status = batch.Run(in);
        result.Commit();
        return status;
    } catch (const DocumentProblem& problem) {
        return ReportProblem(err, EchoedPath(options.input) + ": " + DescribeProblem(problem), kExitUsage);
    } catch (const FileProblem& problem) {
        return ReportProblem(err, problem.message, kExitUsage);
    } catch (const std::exception& failure) {
        return ReportProblem(err, std::string("internal error: ") + failure.what(), kExitInternal);
    }
}

}  // namespace heatload
