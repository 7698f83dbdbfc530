/*
 * Reads and writes the semicolon-separated text files of the batch, on top of libcsv. CsvReader
 * gives a strict libcsv parser one physical line at a time, after checking that the line is valid
 * UTF-8. The parser's callbacks, OnField and OnRecordEnd, write the first record straight into the
 * caller's vector; any later record that ends in the same feed goes into a spill vector and waits
 * in a queue. Next empties that queue before it reads more lines, and it keeps the line on which
 * each record began. AppendCsvField quotes a field through libcsv's writer only when the field
 * needs it.
 */
#include "app/csv_io.h"

#include <csv.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace heatload {
namespace {

constexpr unsigned char kDelimiter = ';';
constexpr unsigned char kQuote = '"';

// A space function that returns 0 for every byte makes libcsv treat nothing as a blank, so leading
// and trailing spaces stay in the cells.
int NoBlanksTrimmed(unsigned char) { return 0; }

// libcsv's state before the first field of a record.
constexpr int kRecordNotBegun = 0;

}  // namespace

// The message reads "line N: problem", and the number is also kept in `line` for callers.
CsvError::CsvError(std::size_t lineNumber, const std::string& problem)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + problem), line(lineNumber) {}

// A lead byte sets the sequence length and its payload bits, and each continuation byte must be
// 10xxxxxx and adds six bits. The finished code point is then checked against the range its length
// allows.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII, eight bytes at a time.
        std::uint64_t block = 0;
        // The fast path is taken only for a full eight-byte block with no high bit set; the tail
        // and any block with a non-ASCII byte go through the byte-by-byte checks.
        if (i + sizeof block <= text.size()) {
            std::memcpy(&block, text.data() + i, sizeof block);
            if ((block & 0x8080808080808080ULL) == 0) {
                i += sizeof block;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        int length;
        std::uint32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // For example, the bytes D0 9F give the lead payload 0x10 and then (0x10 << 6) | 0x1F
            // = 0x41F. That is at least 0x80, so it is accepted.
            length = 2, point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The table is indexed by length, so a two-byte form must reach 0x80. C0 80 decodes to 0,
        // which is below that, and is rejected as overlong.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;  // overlong forms, surrogates and code points beyond Unicode
        }
        i += length;
    }
    return true;
}

// CSV_STRICT turns bad quoting into a parse error, and CSV_STRICT_FINI makes csv_fini fail on an
// unclosed quote. If init fails, the struct is freed here and bad_alloc is thrown.
CsvReader::CsvReader(std::istream& in) : in_(in), parser_(new csv_parser) {
    if (csv_init(parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        delete parser_;
        throw std::bad_alloc();
    }
    csv_set_delim(parser_, kDelimiter);
    csv_set_quote(parser_, kQuote);
    csv_set_space_func(parser_, NoBlanksTrimmed);
}

// csv_free releases only libcsv's own buffers; the struct itself is allocated with new and is
// deleted here.
CsvReader::~CsvReader() {
    csv_free(parser_);
    delete parser_;
}

// Fields are assigned by index into strings the vector already holds, which reuses their storage;
// OnRecordEnd trims the vector to fieldCount_. Once the caller's record is complete, further
// fields go to spill_.
void CsvReader::OnField(void* field, std::size_t length, void* reader) {
    auto& self = *static_cast<CsvReader*>(reader);
    std::vector<std::string>& fields = self.targetFilled_ ? self.spill_ : *self.target_;
    const std::string_view text(static_cast<const char*>(field), length);
    if (self.fieldCount_ < fields.size()) {
        fields[self.fieldCount_].assign(text);
    } else {
        fields.emplace_back(text);
    }
    ++self.fieldCount_;
}

// The first record to end fills the caller's vector and sets RecordLine; each later record in the
// same feed is queued together with the line it began on.
void CsvReader::OnRecordEnd(int, void* reader) {
    auto& self = *static_cast<CsvReader*>(reader);
    if (self.targetFilled_) {
        self.spill_.resize(self.fieldCount_);
        // spill_ is cleared after the move so that it is a usable empty vector again.
        self.ready_.push_back({std::move(self.spill_), self.recordStart_});
        self.spill_.clear();
    } else {
        self.target_->resize(self.fieldCount_);
        self.targetFilled_ = true;
        self.recordLine_ = self.recordStart_;
    }
    self.fieldCount_ = 0;
}

// A count consumed that is smaller than the input means libcsv stopped on an error. A quoting
// error gets a specific message, and any other error gets libcsv's own text.
void CsvReader::Parse(std::string_view bytes) {
    const std::size_t parsed = csv_parse(parser_, bytes.data(), bytes.size(), OnField,
                                         OnRecordEnd, this);
    if (parsed != bytes.size()) {
        throw CsvError(lineNumber_, csv_error(parser_) == CSV_EPARSE
                                        ? "malformed quoting (a quote inside an unquoted field "
                                          "or text after a closing quote)"
                                        : csv_strerror(csv_error(parser_)));
    }
}

// Feeds one physical line to the parser, so that every record knows where it began.
bool CsvReader::FeedLine() {
    // Once the input has ended, every later call returns false without reading.
    if (finished_) return false;
    if (!std::getline(in_, line_)) {
        // bad() separates a failed read from the ordinary end of the file.
        if (in_.bad()) throw CsvError(lineNumber_ + 1, "the file could not be read");
        finished_ = true;
        // csv_fini ends a last record that has no newline after it, and it fails if a quote is
        // still open; the error then names the line where that record began.
        if (csv_fini(parser_, OnField, OnRecordEnd, this) != 0) {
            throw CsvError(recordStart_, "a quoted field is not closed");
        }
        return false;
    }
    ++lineNumber_;
    std::string_view bytes = line_;
    // The byte-order mark is removed only at the start of the first line.
    if (lineNumber_ == 1 && bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    if (!IsValidUtf8(bytes)) throw CsvError(lineNumber_, "the text is not valid UTF-8");
    // The start line is taken only while the parser is between records, so a quoted field that
    // runs over several lines keeps the line where it began.
    if (parser_->pstate == kRecordNotBegun) recordStart_ = lineNumber_;
    Parse(bytes);
    // getline drops the '\n', so it is given back to the parser. The exception is a final line
    // with no newline, which csv_fini ends instead.
    if (!in_.eof()) Parse("\n");
    return true;
}

// Queued records come first. Otherwise lines are fed until a record fills the caller's vector,
// which may take several lines, or until the input ends.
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
    while (!targetFilled_ && FeedLine()) {}
    // The pointer to the caller's vector is not kept past the call.
    target_ = nullptr;
    return targetFilled_;
}

namespace {

// Semicolons, quotes and line breaks are the characters that would otherwise split or end the
// field.
bool NeedsQuotes(std::string_view field) {
    for (char c : field) {
        if (c == ';' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
    if (!NeedsQuotes(field)) {
        out.append(field);
        return;
    }
    const std::size_t start = out.size();
    // The worst case is every byte a quote, which is doubled, plus the two enclosing quotes,
    // giving 2n + 2 bytes. The buffer is then cut down to what csv_write2 reports it wrote.
    out.resize(start + 2 * field.size() + 2);
    const std::size_t written =
        csv_write2(out.data() + start, out.size() - start, field.data(), field.size(), kQuote);
    out.resize(start + written);
}

}  // namespace heatload
