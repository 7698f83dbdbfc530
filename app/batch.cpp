/*
 * Runs the calculation once per row of a semicolon-separated input file and writes every row,
 * followed by a totals row, to one output in input order. Batch::Run reads the header into
 * columns, then reads rows in chunks of up to 256. Worker threads and the reading thread itself
 * take chunks from a shared queue, each through its own RowCalculator, which has its own fields,
 * sheet and engine over one shared set of reference grids. Chunks are written oldest first; the
 * writer waits for the oldest or helps compute queued ones, and chunk buffers are reused so memory
 * stays bounded. ResultFile writes a path's data to a temporary file and renames it over the path
 * only on Commit, after the whole run has returned.
 */
#include "app/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <deque>
#include <exception>
#include <fstream>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/csv_io.h"
#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

// Rows read, computed and written as one unit; with the in-flight limit in FreeChunk, 4 jobs allow
// 10 chunks, so at most 2560 rows are held at once.
constexpr std::size_t kRowsPerChunk = 256;
constexpr std::string_view kNameColumn = "name";
constexpr std::string_view kErrorColumn = "error";
constexpr std::string_view kTotalsName = "Итого";
// Every output line ends with CR LF, the header and totals row included.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kResults = kResultCount;

// Thrown for a file or header problem; RunBatch prints its message and returns 2.
struct UsageProblem {
    std::string message;
};

// Strips only spaces, not tabs, from both ends; applied to the window labels when a labelled
// header is asked for.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// The output columns: inputs as they stood for the run, the indoor temperature, the results.
struct OutputFields {
    // Every field the run does not write, in AllFields order, written right after the name column.
    std::vector<Field> inputs;
    std::vector<Field> results;  // the sixteen result fields, totalled
    // MainEdit1 is written by the run yet kept out of both lists, because Format and HeaderLine
    // place it on its own between the inputs and the results. ComputeRow reads results[r] for each
    // r below kResults, so this list must hold at least kResultCount fields.
    OutputFields() {
        for (const FieldInfo& info : AllFields()) {
            if (!IsWrittenByTheRun(info.field)) inputs.push_back(info.field);
            if (IsWrittenByTheRun(info.field) && info.field != Field::MainEdit1) {
                results.push_back(info.field);
            }
        }
    }
};

// What an input column holds: the building's name or a field.
struct Column {
    // True for the 'name' column; its field member is then only a placeholder.
    bool isName;
    Field field;
};

// Maps the header keys in order, so cell c of a row goes to columns[c]. A repeated key throws, and
// so does any key that is neither 'name' nor a field key. The repeat check compares each key with
// all earlier ones, so 40 columns take at most 780 comparisons.
std::vector<Column> ReadHeader(const std::vector<std::string>& header) {
    std::vector<Column> columns;
    std::vector<std::string_view> seen;
    for (const std::string& key : header) {
        for (std::string_view earlier : seen) {
            if (earlier == key) throw UsageProblem{"column '" + key + "' appears twice"};
        }
        seen.push_back(key);
        if (key == kNameColumn) {
            columns.push_back({true, Field::MainEdit2});
        } else if (const std::optional<Field> field = FieldFromKey(key)) {
            columns.push_back({false, *field});
        } else {
            throw UsageProblem{"unknown column '" + key + "' (see --help for the keys)"};
        }
    }
    return columns;
}

struct Row {
    std::vector<std::string> cells;
    std::size_t line = 0;
};

// A block of rows that travels through the workers together and is written in order.
struct Chunk {
    std::vector<Row> rows;
    // How many entries of rows are filled this round; rows past it are left over from earlier
    // rounds and are ignored.
    std::size_t count = 0;
    std::string output;                       // the formatted output rows
    std::vector<bool> completed;              // per row
    std::vector<std::array<Extended, kResults>> values;  // per row, the result figures
    // Set under mutex_ once output, completed and values are final; the writer reads it under the
    // same mutex.
    bool done = false;
    std::exception_ptr failure;  // what stopped a worker on this chunk, if anything
};

// The calculation of one row: a fresh default field set, the row's cells, one run.
class RowCalculator {
public:
    // The columns and output lists are held by reference and must outlive the calculator. engine_
    // is declared after fields_ and sheet_, so both exist before it is built over them, which is
    // why each thread needs a calculator of its own.
    RowCalculator(const ReferenceGrids& grids, const std::vector<Column>& columns,
                  const OutputFields& output)
        : columns_(columns), output_(output), engine_(grids, fields_, sheet_) {}

    // The output is rebuilt from scratch, and completed and values are sized to count so that they
    // line up with rows index for index.
    void Compute(Chunk& chunk) {
        chunk.output.clear();
        chunk.completed.assign(chunk.count, false);
        chunk.values.resize(chunk.count);
        for (std::size_t i = 0; i < chunk.count; ++i) {
            chunk.completed[i] = ComputeRow(chunk.rows[i], chunk.output, chunk.values[i]);
        }
    }

private:
    // Each row starts from default fields and an empty sheet, so nothing carries over from the row
    // before. An empty cell keeps its default. The first cell that cannot be put stops the
    // remaining cells and skips the run. A failed row is still formatted with its error text and
    // its figures are still read; the false return keeps it out of the totals.
    bool ComputeRow(const Row& row, std::string& out, std::array<Extended, kResults>& values) {
        fields_.Reset();
        sheet_.Clear();
        std::string_view name;
        std::string error;
        // A row with fewer cells than the header leaves the remaining fields at their defaults;
        // ReadChunk has already refused rows with more cells.
        for (std::size_t c = 0; c < row.cells.size() && c < columns_.size(); ++c) {
            const std::string& cell = row.cells[c];
            if (columns_[c].isName) {
                name = cell;
            } else if (!cell.empty() && error.empty()) {
                error = Put(columns_[c].field, cell);
            }
        }
        if (error.empty()) {
            try {
                engine_.Button1Click();
            } catch (const Failure& failure) {
                error = ErrorBoxText(failure);
            }
        }
        Format(name, error, out);
        for (std::size_t r = 0; r < kResults; ++r) values[r] = Figure(output_.results[r]);
        return error.empty();
    }

    // Puts a cell into its field; a choice field takes an entry index.
    std::string Put(Field field, const std::string& cell) {
        if (!IsChoice(field)) {
            fields_.SetFieldText(field, cell);
            return {};
        }
        // A text that names no entry returns the message before Select, so the field keeps its
        // default and the row is counted as not computed.
        const std::optional<int> index = EntryIndexFromText(field, cell);
        if (!index) return "В списке " + FieldKey(field) + " нет пункта с номером '" + cell + "'.";
        fields_.Select(field, *index);
        return {};
    }

    // Gives the figure a result field adds to the totals: its text read as a number, or zero when
    // the text is the no-ventilation text or cannot be read, so one unreadable cell never stops
    // the totals.
    Extended Figure(Field field) const {
        const std::string_view text = fields_.FieldText(field);
        if (text == kNoVentilationText) return 0;  // a residential building: no ventilation load
        try {
            return ReadNumber(text);
        } catch (const Failure&) {
            return 0;
        }
    }

    // Writes one line in the header's column order: the name, the inputs (a choice field as its
    // selected index), MainEdit1, the results, every coefficient's value from the sheet, and the
    // error text. The coefficient values are appended as they are, without CSV quoting.
    void Format(std::string_view name, const std::string& error, std::string& out) const {
        AppendCsvField(out, name);
        for (Field field : output_.inputs) {
            out += ';';
            if (IsChoice(field)) {
                out += std::to_string(fields_.SelectedIndex(field));
            } else {
                AppendCsvField(out, fields_.FieldText(field));
            }
        }
        out += ';';
        AppendCsvField(out, fields_.FieldText(Field::MainEdit1));
        for (Field field : output_.results) {
            out += ';';
            AppendCsvField(out, fields_.FieldText(field));
        }
        for (const CoefficientInfo& coefficient : AllCoefficients()) {
            out += ';';
            out += sheet_.Value(coefficient.coefficient);
        }
        out += ';';
        AppendCsvField(out, error);
        out += kLineEnd;
    }

    const std::vector<Column>& columns_;
    const OutputFields& output_;
    FieldSet fields_;
    CoefficientValues sheet_;  // a batch row keeps only the logged numbers
    Engine engine_;
};

// Builds the header in the same column order as Format and WriteTotals; with labels each column
// shows its trimmed window label, otherwise its key.
std::string HeaderLine(const OutputFields& output, bool labels) {
    std::string line;
    auto add = [&](std::string_view key, std::string_view label) {
        if (!line.empty()) line += ';';
        AppendCsvField(line, labels ? Trimmed(label) : key);
    };
    add(kNameColumn, "Наименование или адрес здания");
    for (Field field : output.inputs) add(FieldKey(field), LabelOf(field));
    add(FieldKey(Field::MainEdit1), LabelOf(Field::MainEdit1));
    for (Field field : output.results) add(FieldKey(field), LabelOf(field));
    for (const CoefficientInfo& c : AllCoefficients()) add(c.key, c.label);
    add(kErrorColumn, "Ошибка");
    return line + std::string(kLineEnd);
}

// Where the result goes: standard output, or a temporary file beside the output file that
// replaces it only when everything was written.
class ResultFile {
public:
    // Without a path, output goes straight to the given stream and Commit only checks it. With a
    // path, mkstemp creates a uniquely named file in the same folder, so the final rename replaces
    // the target within one folder.
    ResultFile(const std::optional<std::string>& path, std::ostream& out) : path_(path) {
        if (!path_) {
            stream_ = &out;
            return;
        }
        std::string pattern = *path_ + ".XXXXXX";
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) throw UsageProblem{"cannot create " + *path_ + ": " + std::strerror(errno)};
        // The umask can only be read by setting it, so it is set to zero and restored at once. The
        // file then gets the mode a plain create would give, 0644 under umask 022, instead of
        // mkstemp's owner-only mode.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
        close(descriptor);
        temporary_ = pattern;
        // The descriptor is closed and the file reopened as a stream, in binary mode so that CR LF
        // is written unchanged.
        file_.open(temporary_, std::ios::binary | std::ios::trunc);
        stream_ = &file_;
    }
    // Unless Commit has finished, the temporary file is deleted and any existing output file stays
    // as it was.
    ~ResultFile() {
        if (!temporary_.empty()) std::remove(temporary_.c_str());
    }

    void Write(std::string_view text) { stream_->write(text.data(), static_cast<std::streamsize>(text.size())); }

    // Flushes and checks the stream; for standard output nothing more is done. For a file it
    // closes, syncs and renames the temporary file over the target, and only then clears the name
    // so the destructor leaves the file alone. Any failure throws and the old output is kept.
    void Commit() {
        stream_->flush();
        if (!*stream_) throw UsageProblem{"cannot write " + (path_ ? *path_ : "the output")};
        if (temporary_.empty()) return;
        file_.close();
        if (!file_ || !SyncToDisk(temporary_) || std::rename(temporary_.c_str(), path_->c_str()) != 0) {
            throw UsageProblem{"cannot write " + *path_ + ": " + std::strerror(errno)};
        }
        temporary_.clear();
    }

private:
    // The data reaches the disk before the rename makes it the output file.
    static bool SyncToDisk(const std::string& path) {
        const int descriptor = open(path.c_str(), O_RDONLY);
        if (descriptor < 0) return false;
        const bool synced = fsync(descriptor) == 0;
        close(descriptor);
        return synced;
    }

    std::optional<std::string> path_;
    std::string temporary_;
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
};

// Reads chunks, hands them to the workers and writes them back in input order.
class Batch {
public:
    Batch(const BatchOptions& options, std::ostream& err, ResultFile& result)
        : options_(options), err_(err), result_(result) {}
    // However the run ends, no worker outlives the chunks it works on.
    ~Batch() { StopWorkers(); }

    // The order of steps matters. columns_ must be filled before StartWorkers, because every
    // calculator holds a reference to it, and the byte order mark and header go out before any
    // row. Reading stops at the first short chunk, every chunk in flight is then written, and the
    // workers are stopped before the totals row. A missing header or a malformed row throws
    // instead of returning.
    int Run(std::istream& in) {
        CsvReader reader(in);
        std::vector<std::string> header;
        if (!reader.Next(header)) throw UsageProblem{"the file has no header row"};
        columns_ = ReadHeader(header);
        result_.Write(kUtf8ByteOrderMark);
        result_.Write(HeaderLine(output_, options_.labels));
        totals_.fill(0);
        StartWorkers();
        while (ReadChunk(reader)) {}
        while (!inFlight_.empty()) WriteOldest();
        StopWorkers();
        WriteTotals();
        if (options_.progress) {
            ShowProgress(true);  // the final count
            err_ << '\n';
        }
        return failed_ == 0 ? 0 : 1;
    }

private:
    // Fills one chunk with up to 256 rows, reusing its row and cell storage, and submits it even
    // when it is empty. It returns true only for a full chunk, so input of exactly 512 rows ends
    // with a third, empty chunk that writes nothing.
    bool ReadChunk(CsvReader& reader) {
        Chunk& chunk = FreeChunk();
        chunk.count = 0;
        if (chunk.rows.size() < kRowsPerChunk) chunk.rows.resize(kRowsPerChunk);
        while (chunk.count < kRowsPerChunk && reader.Next(chunk.rows[chunk.count].cells)) {
            Row& row = chunk.rows[chunk.count];
            row.line = reader.RecordLine();
            // Too many cells fails the whole file; fewer are allowed.
            if (row.cells.size() > columns_.size()) {
                throw CsvError(row.line, std::to_string(row.cells.size()) + " fields, the header has " +
                                             std::to_string(columns_.size()));
            }
            ++chunk.count;
        }
        const bool more = chunk.count == kRowsPerChunk;
        Submit(chunk);
        return more;
    }

    // A chunk to fill: a new one, or the oldest once it is written, so that memory stays
    // bounded by the chunks in flight.
    Chunk& FreeChunk() {
        // With 1 job the limit is 4 chunks, with 8 jobs it is 18. Reaching the limit writes the
        // oldest chunk first, which may mean waiting for it to be computed.
        const std::size_t limit = 2 * std::max(1u, options_.jobs) + 2;
        if (inFlight_.size() >= limit) WriteOldest();
        inFlight_.push_back(spare_.empty() ? std::make_unique<Chunk>() : TakeSpare());
        return *inFlight_.back();
    }

    std::unique_ptr<Chunk> TakeSpare() {
        std::unique_ptr<Chunk> chunk = std::move(spare_.back());
        spare_.pop_back();
        return chunk;
    }

    // With no worker threads (1 job) the reading thread computes the chunk at once. Otherwise the
    // chunk is queued, and the reader takes one queued chunk itself only when more are waiting
    // than there are workers; with 3 workers, that is a fourth waiting chunk.
    void Submit(Chunk& chunk) {
        chunk.done = false;
        if (workers_.empty()) {
            own_->Compute(chunk);
            chunk.done = true;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(&chunk);
        }
        work_.notify_one();
        HelpWithOneChunk(workers_.size());
    }

    // The reading thread is one of the jobs: between reading and writing it computes a
    // queued chunk too, when more are waiting than `spare` for the workers.
    bool HelpWithOneChunk(std::size_t spare = 0) {
        Chunk* chunk = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (queue_.size() <= spare) return false;
            chunk = queue_.front();
            queue_.pop_front();
        }
        // Computed outside the lock. No notify is needed, because only the reading thread waits on
        // finished_ and it finished this chunk itself. An exception here leaves done unset and
        // propagates through Run.
        own_->Compute(*chunk);
        {
            std::lock_guard lock(mutex_);
            chunk->done = true;
        }
        return true;
    }

    // Instead of idling, the writer computes other queued chunks while the oldest is unfinished.
    // Once the queue is empty the oldest chunk must be with a worker, so the writer waits on
    // finished_ for it.
    void WaitUntilDone(const Chunk& chunk) {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                if (chunk.done) return;
                if (queue_.empty()) {
                    finished_.wait(lock, [&] { return chunk.done; });
                    return;
                }
            }
            HelpWithOneChunk();
        }
    }

    // Rethrowing a worker's exception here makes failures surface in input order. Only completed
    // rows add to totals_, and each failed row adds one to failed_. The chunk's buffer then moves
    // to spare_ for the next ReadChunk.
    void WriteOldest() {
        Chunk& chunk = *inFlight_.front();
        WaitUntilDone(chunk);
        if (chunk.failure) std::rethrow_exception(chunk.failure);  // a worker could not go on
        result_.Write(chunk.output);
        for (std::size_t i = 0; i < chunk.count; ++i) {
            if (!chunk.completed[i]) {
                ++failed_;
                continue;
            }
            for (std::size_t r = 0; r < kResults; ++r) totals_[r] += chunk.values[i][r];
        }
        rows_ += chunk.count;
        ShowProgress(false);
        spare_.push_back(std::move(inFlight_.front()));
        inFlight_.pop_front();
    }

    // The totals row matches the header: the name cell, an empty cell for each input and one for
    // MainEdit1, the summed results, an empty cell per coefficient, and an error cell counting the
    // rows not computed. For example, 3 inputs give four empty cells before the first total.
    void WriteTotals() {
        std::string line;
        AppendCsvField(line, kTotalsName);
        for (std::size_t i = 0; i < output_.inputs.size() + 1; ++i) line += ';';
        for (std::size_t r = 0; r < kResults; ++r) {
            line += ';';
            line += WriteNumber(totals_[r]);
        }
        for (std::size_t i = 0; i < kCoefficientCount; ++i) line += ';';
        line += ';';
        if (failed_ > 0) AppendCsvField(line, "Не рассчитано строк: " + std::to_string(failed_));
        line += kLineEnd;
        result_.Write(line);
    }

    // Updates at most once per 250 ms unless forced. The '\r' rewrites the line in place, and the
    // rate is rows written divided by the time since StartWorkers.
    void ShowProgress(bool force) {
        if (!options_.progress) return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - lastProgress_ < std::chrono::milliseconds(250)) return;
        lastProgress_ = now;
        const double seconds = std::chrono::duration<double>(now - started_).count();
        err_ << "\rстрок: " << rows_ << ", строк/с: "
             << static_cast<long long>(seconds > 0 ? rows_ / seconds : 0) << std::flush;
    }

    // Starts jobs minus one threads, because the reading thread is the remaining job. own_ exists
    // before any chunk is submitted.
    void StartWorkers() {
        started_ = lastProgress_ = std::chrono::steady_clock::now();
        own_ = std::make_unique<RowCalculator>(grids_, columns_, output_);
        for (unsigned i = 1; i < options_.jobs; ++i) {
            workers_.emplace_back([this] { Work(); });
        }
    }

    // Stopping wins even over queued chunks; Run allows for this by writing every chunk before it
    // stops the workers.
    void Work() {
        RowCalculator calculator(grids_, columns_, output_);
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                chunk = queue_.front();
                queue_.pop_front();
            }
            try {
                calculator.Compute(*chunk);
            } catch (...) {
                chunk->failure = std::current_exception();  // the writer rethrows it in order
            }
            {
                std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    // A second call, from the destructor after Run, sets the flag again and finds no threads to
    // join.
    void StopWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
    }

    const BatchOptions& options_;
    std::ostream& err_;
    ResultFile& result_;
    // Loaded once per batch and shared by reference with every calculator.
    const ReferenceGrids grids_ = LoadReferenceGrids();
    const OutputFields output_;
    std::vector<Column> columns_;
    std::unique_ptr<RowCalculator> own_;  // the reading thread's own calculator
    // Chunks read but not yet written, oldest at the front; this order is the output order.
    std::deque<std::unique_ptr<Chunk>> inFlight_;
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::vector<std::thread> workers_;
    // Guarded by mutex_. These point at chunks owned through unique_ptr in inFlight_, so the
    // chunks do not move while the deque changes.
    std::deque<Chunk*> queue_;
    std::mutex mutex_;
    std::condition_variable work_, finished_;
    bool stopping_ = false;
    std::array<Extended, kResults> totals_{};
    std::size_t rows_ = 0;
    std::size_t failed_ = 0;
    std::chrono::steady_clock::time_point started_, lastProgress_;
};

}  // namespace

// The input is opened before the result file, so an unreadable input leaves no temporary file.
// batch is declared after result, so its destructor joins the workers before the result file
// removes its temporary. A CsvError or UsageProblem from any step, Commit included, returns 2.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    try {
        std::ifstream in(options.input, std::ios::binary);
        if (!in) throw UsageProblem{"cannot open " + options.input + ": " + std::strerror(errno)};
        ResultFile result(options.output, out);
        Batch batch(options, err, result);
        const int status = batch.Run(in);
        result.Commit();
        return status;
    } catch (const CsvError& error) {
        err << "heatload-cli: " << options.input << ": " << error.what() << '\n';
    } catch (const UsageProblem& problem) {
        err << "heatload-cli: " << problem.message << '\n';
    }
    return 2;
}

}  // namespace heatload
