// The spreadsheet files of the batch mode: reading records line by line, quoting fields.
#include "storage/csv_io.h"

#include <csv.h>
#include <emmintrin.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "storage/system_cause.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

constexpr unsigned char kDelimiter = ';';
constexpr unsigned char kQuote = '"';

int NoBlanksTrimmed(unsigned char) { return 0; }

// libcsv's states before the first field of a record, inside a field, and after a quoted
// field's closing quote.
constexpr int kRecordNotBegun = 0;
constexpr int kFieldBegun = 2;
constexpr int kFieldMightHaveEnded = 3;

// The stream is read in blocks of this size and split into lines here; a line is parsed in
// pieces of the same size, so that the parser's buffer never holds much more than a cell
// may.
constexpr std::size_t kBlockSize = 64 * 1024;

constexpr const char* kCellTooLong = "поле длиннее 1 МиБ";
constexpr const char* kRecordTooLong = "запись длиннее 16 МиБ";
constexpr const char* kTooManyFields = "в записи больше 16384 полей";
static_assert(kMaxRecordFields == 16384 && kMaxCellBytes == 1 << 20 && kMaxRecordBytes == 16 << 20,
              "the messages name the bounds");

}  // namespace

CsvError::CsvError(std::size_t lineNumber, std::string what, std::optional<std::size_t> fieldIndex)
    : line(lineNumber), problem(std::move(what)), field(fieldIndex) {}

std::string CsvError::Message() const { return "строка " + std::to_string(line) + ": " + problem; }

CsvReader::CsvReader(std::istream& in) : in_(in), parser_(new csv_parser) {
    if (csv_init(parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        delete parser_;
        throw std::bad_alloc();
    }
    csv_set_delim(parser_, kDelimiter);
    csv_set_quote(parser_, kQuote);
    csv_set_space_func(parser_, NoBlanksTrimmed);
    // The parser's field buffer grows by this much at a time: by its default of 128 bytes, a
    // cell near its bound would be copied thousands of times over.
    csv_set_blk_size(parser_, kBlockSize);
}

CsvReader::~CsvReader() {
    csv_free(parser_);
    delete parser_;
}

void CsvReader::OnField(void* field, std::size_t length, void* reader) {
    auto& self = *static_cast<CsvReader*>(reader);
    std::vector<std::string>& fields = self.targetFilled_ ? self.spill_ : *self.target_;
    if (length > kMaxCellBytes || self.fieldCount_ >= kMaxRecordFields) {
        // Raised once the parser has returned, since nothing may be thrown through it.
        if (!self.overBounds_) {
            self.overBounds_.emplace(self.recordStart_,
                                     length > kMaxCellBytes ? kCellTooLong : kTooManyFields,
                                     self.fieldCount_);
        }
        return;
    }
    const std::string_view text(static_cast<const char*>(field), length);
    if (self.fieldCount_ < fields.size()) {
        fields[self.fieldCount_].assign(text);
    } else {
        fields.emplace_back(text);
    }
    ++self.fieldCount_;
}

void CsvReader::OnRecordEnd(int, void* reader) {
    auto& self = *static_cast<CsvReader*>(reader);
    if (self.targetFilled_) {
        self.spill_.resize(self.fieldCount_);
        self.ready_.push_back({std::move(self.spill_), self.recordStart_});
        self.spill_.clear();
    } else {
        self.target_->resize(self.fieldCount_);
        self.targetFilled_ = true;
        self.recordLine_ = self.recordStart_;
    }
    self.fieldCount_ = 0;
}

void CsvReader::Parse(std::string_view bytes) {
    const std::size_t parsed =
        csv_parse(parser_, bytes.data(), bytes.size(), OnField, OnRecordEnd, this);
    if (parsed != bytes.size()) {
        if (csv_error(parser_) == CSV_ENOMEM) throw std::bad_alloc();
        if (csv_error(parser_) != CSV_EPARSE) {
            throw CsvError(lineNumber_, kCellTooLong, fieldCount_);
        }
        // The fields the parser finished before it stopped precede the malformed one.
        throw CsvError(lineNumber_,
                       "неверные кавычки (кавычка внутри поля без кавычек или текст после "
                       "закрывающей кавычки)",
                       fieldCount_);
    }
}

// A record past the bounds: a field the parser finished, or one it is still reading.
void CsvReader::CheckBounds() const {
    if (overBounds_) throw *overBounds_;
    const bool inField = parser_->pstate == kFieldBegun || parser_->pstate == kFieldMightHaveEnded;
    if (inField && parser_->entry_pos > kMaxCellBytes)
        throw CsvError(recordStart_, kCellTooLong, fieldCount_);
}

// The next block of the stream; false at its end.
bool CsvReader::Refill() {
    block_.resize(kBlockSize);
    errno = 0;
    in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    if (in_.bad()) {
        const int cause = errno;
        throw CsvError(lineNumber_ + 1, cause == 0 ? std::string("файл не читается")
                                                   : "файл не читается: " + SystemCause(cause));
    }
    block_.resize(static_cast<std::size_t>(in_.gcount()));
    blockUsed_ = 0;
    return !block_.empty();
}

// The next physical line into line_ and its end into lineEnd_; false at the end of the file.
// A line that would take the record past its bounds stops the reading before it is held.
bool CsvReader::ReadLine() {
    line_.clear();
    lineEnd_ = {};
    const bool recordBegun = parser_->pstate != kRecordNotBegun;
    const std::size_t held = recordBegun ? std::min(recordBytes_, kMaxRecordBytes) : 0;
    const std::size_t room = kMaxRecordBytes - held;
    const auto append = [&](std::string_view piece) {
        if (piece.size() > room - line_.size()) {
            throw CsvError(recordBegun ? recordStart_ : lineNumber_ + 1, kRecordTooLong);
        }
        line_.append(piece);
    };
    for (;;) {
        if (blockUsed_ == block_.size() && !Refill()) return !line_.empty();
        const std::string_view rest = std::string_view(block_).substr(blockUsed_);
        const std::size_t end = rest.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            append(rest);
            blockUsed_ = block_.size();
            continue;
        }
        append(rest.substr(0, end));
        blockUsed_ += end + 1;
        if (rest[end] == '\n') {
            lineEnd_ = "\n";
            return true;
        }
        // A CR ends the line; an LF right after it, even in the next block, belongs to it.
        if (blockUsed_ == block_.size()) Refill();
        if (blockUsed_ < block_.size() && block_[blockUsed_] == '\n') {
            ++blockUsed_;
            lineEnd_ = "\r\n";
        } else {
            lineEnd_ = "\r";
        }
        return true;
    }
}

// Feeds one physical line and its end to the parser, so that every record knows where it
// began.
bool CsvReader::FeedLine() {
    if (finished_) return false;
    if (!ReadLine()) {
        finished_ = true;
        if (csv_fini(parser_, OnField, OnRecordEnd, this) != 0) {
            throw CsvError(recordStart_, "поле в кавычках не закрыто", fieldCount_);
        }
        CheckBounds();
        return false;
    }
    ++lineNumber_;
    std::string_view bytes = line_;
    if (lineNumber_ == 1 && bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    if (!IsValidUtf8(bytes)) {
        throw CsvError(lineNumber_, "текст не в кодировке UTF-8",
                       FieldAt(bytes, ValidUtf8Prefix(bytes)));
    }
    if (parser_->pstate == kRecordNotBegun) {
        recordStart_ = lineNumber_;
        recordBytes_ = 0;
    }
    recordBytes_ += line_.size() + lineEnd_.size();
    for (std::size_t at = 0; at < bytes.size(); at += kBlockSize) {
        Parse(bytes.substr(at, kBlockSize));
        CheckBounds();
    }
    Parse(lineEnd_);
    CheckBounds();
    return true;
}

// The field of the record that holds byte `offset` of the line not yet parsed: the fields
// finished on earlier lines, then the delimiters outside quotes before the offset.
std::size_t CsvReader::FieldAt(std::string_view bytes, std::size_t offset) const {
    bool quoted = parser_->pstate == kFieldBegun && parser_->quoted;
    std::size_t field = fieldCount_;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == kQuote) quoted = !quoted;
        if (bytes[i] == kDelimiter && !quoted) ++field;
    }
    return field;
}

bool CsvReader::Next(std::vector<std::string>& fields) {
    if (!ready_.empty()) {
        fields = std::move(ready_.front().fields);
        recordLine_ = ready_.front().line;
        ready_.pop_front();
        return true;
    }
    target_ = &fields;
    targetFilled_ = false;
    fieldCount_ = 0;
    while (!targetFilled_ && FeedLine()) {
    }
    target_ = nullptr;
    return targetFilled_;
}

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// A high bit in every byte of `word` that equals `byte`; the exact test, borrows included.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kEveryByte * byte);
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

bool IsSpecial(char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; }

// Sixteen bytes at once, the processor's vector compare: the warnings' cells are long.
constexpr std::size_t kBlock = 16;
bool SpecialInBlock(const char* at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(';')),
                                                    _mm_cmpeq_epi8(block, _mm_set1_epi8('"'))),
                                       _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                                    _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
    return _mm_movemask_epi8(found) != 0;
}

// Eight bytes at a time below a block: the fields are short and almost never need quotes, so
// testing every byte on its own would cost more than copying the field.
bool NeedsQuotes(std::string_view field) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    auto special = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + at, kWord);
        return (BytesEqual(word, ';') | BytesEqual(word, '"') | BytesEqual(word, '\r') |
                BytesEqual(word, '\n')) != 0;
    };
    if (field.size() < kWord) {
        for (const char c : field) {
            if (IsSpecial(c)) return true;
        }
        return false;
    }
    if (field.size() < kBlock) return special(0) || special(field.size() - kWord);
    for (std::size_t i = 0; i + kBlock < field.size(); i += kBlock) {
        if (SpecialInBlock(field.data() + i)) return true;
    }
    return SpecialInBlock(field.data() + field.size() - kBlock);  // overlapping the one before
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
    if (!NeedsQuotes(field)) {
        out.append(field);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + 2 * field.size() + 2);
    const std::size_t written =
        csv_write2(out.data() + start, out.size() - start, field.data(), field.size(), kQuote);
    out.resize(start + written);
}

}  // namespace heatload
