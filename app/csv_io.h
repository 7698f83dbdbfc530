#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace heatload {

// A file that is not well-formed CSV: the message names the line.
class CsvError : public std::runtime_error {
public:
    CsvError(std::size_t line, const std::string& problem);
    std::size_t line;
};

// Reads the spreadsheet files of Russian-locale programs record by record: ';' between
// fields, quoting as RFC 4180 (';', quotes and line breaks inside quoted fields), UTF-8 with
// or without a byte-order mark, Unix or Windows line ends. Cells are kept exactly as written,
// blanks included. Memory holds one record at a time, whatever the file's size.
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
    bool FeedLine();
    void Parse(std::string_view bytes);
    static void OnField(void* field, std::size_t length, void* reader);
    static void OnRecordEnd(int terminator, void* reader);

    std::istream& in_;
    csv_parser* parser_;
    std::string line_;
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

bool IsValidUtf8(std::string_view text);

}  // namespace heatload
