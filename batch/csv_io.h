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

// What is wrong with a file that is not well-formed CSV, for a message in the reader's words.
enum class CsvProblem { Quoting, Unclosed, Encoding, Unreadable, Cells, Nul };

// A file that is not well-formed CSV: the problem, the line it is on and, when known, the
// field of the record (from 0). The message is a string with its length, so that nothing of it
// is lost to a NUL byte.
class CsvError {
public:
    CsvError(std::size_t line, std::string problem, CsvProblem kind = CsvProblem::Cells,
             std::optional<std::size_t> field = std::nullopt);
    // "line N: problem"
    std::string Message() const;

    std::size_t line;
    std::string problem;
    CsvProblem kind;
    std::optional<std::size_t> field;
};

// Reads the spreadsheet files of Russian-locale programs record by record: ';' between
// fields, quoting as RFC 4180 (';', quotes and line breaks inside quoted fields), UTF-8 with
// or without a byte-order mark. A line ends in LF, CRLF or CR alone, so that line numbers
// are right and memory holds one line whatever the program that wrote the file. Cells are
// kept exactly as written, blanks and quoted line breaks included.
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
    static void OnField(void* field, std::size_t length, void* reader);
    static void OnRecordEnd(int terminator, void* reader);
    std::size_t FieldAt(std::string_view bytes, std::size_t offset) const;

    std::istream& in_;
    csv_parser* parser_;
    std::string block_;            // bytes read from the stream, not yet split into lines
    std::size_t blockUsed_ = 0;
    std::string line_;             // the physical line without its end
    std::string_view lineEnd_;     // "\n", "\r\n", "\r", or empty for a last line without
    std::size_t lineNumber_ = 0;
    std::size_t recordStart_ = 1;
    std::size_t recordLine_ = 0;
    bool finished_ = false;
    // The record being read goes straight into the caller's vector, reusing its strings;
    // a second record ending on the same physical line waits in ready_.
    std::vector<std::string>* target_ = nullptr;
    std::size_t fieldCount_ = 0;
    bool targetFilled_ = false;
    std::vector<std::string> spill_;
    std::deque<Record> ready_;
};

// Appends one field, quoted only when it holds ';', a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

// The byte-order mark that lets spreadsheets recognise UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace heatload
