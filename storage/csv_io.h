#pragma once

// The spreadsheet files: records read line by line, fields quoted as RFC 4180.

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace heatload {

// The bounds of what a record may hold, so that a line that never ends, or a cell or record
// no spreadsheet writes, stops the reading as a malformed file instead of filling the memory.
inline constexpr std::size_t kMaxCellBytes = std::size_t{1} << 20;     // 1 MiB
inline constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;  // 16 MiB
inline constexpr std::size_t kMaxRecordFields = 16384;                 // a spreadsheet's columns

// A file that is not well-formed CSV: the problem in Russian, the line it is on and, when
// known, the field of the record (from 0). The message is a string with its length, so that
// nothing of it is lost to a NUL byte.
class CsvError {
  public:
    CsvError(std::size_t line, std::string problem,
             std::optional<std::size_t> field = std::nullopt);
    // "строка N: problem"
    std::string Message() const;

    std::size_t line;
    std::string problem;
    std::optional<std::size_t> field;
};

// Reads the spreadsheet files of Russian-locale programs record by record: ';' between
// fields, quoting as RFC 4180 (';', quotes and line breaks inside quoted fields), UTF-8 with
// or without a byte-order mark. A line ends in LF, CRLF or CR alone, so that line numbers
// are right and memory holds one line whatever the program that wrote the file. Cells are
// kept exactly as written, blanks and quoted line breaks included. A cell longer than
// kMaxCellBytes, a record longer than kMaxRecordBytes or with more than kMaxRecordFields
// fields is malformed, found before more than that is held.
class CsvReader {
  public:
    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record; false at the end of the file. Throws CsvError.
    bool Next(std::vector<std::string>& fields);
    // The line on which the record last returned begins (from 1).
    std::size_t RecordLine() const { return recordLine_; }

  private:
    struct Record {
        std::vector<std::string> fields;
        std::size_t line;
    };
    bool ReadLine();
    bool Refill();
    bool FeedLine();
    void Parse(std::string_view bytes);
    void CheckBounds() const;
    static void OnField(void* field, std::size_t length, void* reader);
    static void OnRecordEnd(int terminator, void* reader);
    std::size_t FieldAt(std::string_view bytes, std::size_t offset) const;

    std::istream& in_;
    csv_parser* parser_;
    std::string block_;  // bytes read from the stream, not yet split into lines
    std::size_t blockUsed_ = 0;
    std::string line_;          // the physical line without its end
    std::string_view lineEnd_;  // "\n", "\r\n", "\r", or empty for a last line without
    std::size_t lineNumber_ = 0;
    std::size_t recordStart_ = 1;
    std::size_t recordBytes_ = 0;  // of the record being read, its line ends included
    std::size_t recordLine_ = 0;
    bool finished_ = false;
    // The record being read goes straight into the caller's vector, reusing its strings;
    // a second record ending on the same physical line waits in ready_.
    std::vector<std::string>* target_ = nullptr;
    std::size_t fieldCount_ = 0;
    bool targetFilled_ = false;
    std::optional<CsvError> overBounds_;  // a field past the bounds, met and not kept
    std::vector<std::string> spill_;
    std::deque<Record> ready_;
};

// Appends one field, quoted only when it holds ';', a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

// The byte-order mark that lets spreadsheets recognise UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace heatload
