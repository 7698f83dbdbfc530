// The spreadsheet reader and writer: records, their lines, quoting and refused files.
#include "storage/csv_io.h"

#include <gtest/gtest.h>

#include <sstream>

namespace heatload {
namespace {

using Records = std::vector<std::vector<std::string>>;

// One record's fields and the line its record began on, kept as parallel vectors so the same index
// matches a record to its line.
struct Parsed {
    Records records;
    std::vector<std::size_t> lines;
};

Parsed Parse(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    Parsed parsed;
    std::vector<std::string> fields;
    // `fields` is reused for every record, and push_back stores a copy of it each time.
    while (reader.Next(fields)) {
        parsed.records.push_back(fields);
        parsed.lines.push_back(reader.RecordLine());
    }
    return parsed;
}

// `name` becomes the test's suffix through the lambda at the end of the instantiation. It must
// therefore be unique among the cases and made only of letters and digits.
struct ReadCase {
    const char* name;
    std::string text;
    Records records;
    std::vector<std::size_t> lines;
};

class CsvReads : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvReads, RecordsAndTheirLines) {
    const Parsed parsed = Parse(GetParam().text);
    EXPECT_EQ(parsed.records, GetParam().records);
    EXPECT_EQ(parsed.lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvReads,
    testing::Values(ReadCase{"Plain", "a;b\n1;2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ReadCase{"ByteOrderMark",
                             "\xEF\xBB\xBF"
                             "a;b\n",
                             {{"a", "b"}},
                             {1}},
                    ReadCase{"WindowsLineEnds", "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ReadCase{"CarriageReturnLineEnds",
                             "a;b\r1;2\r\r3;4\r",
                             {{"a", "b"}, {"1", "2"}, {"3", "4"}},
                             {1, 2, 4}},
                    // The stream is read in blocks of 64 KiB: a CR ending one and an LF beginning
                    // the next are one line end.
                    ReadCase{"WindowsLineEndAcrossReadBlocks",
                             "a\r\n" + std::string(65532, 'x') + "\r\nb\r\n",
                             {{"a"}, {std::string(65532, 'x')}, {"b"}},
                             {1, 2, 3}},
                    ReadCase{"NoLastLineEnd", "a;b\n1;2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                    ReadCase{"EmptyLastLines", "a\n1\n\n\n", {{"a"}, {"1"}}, {1, 2}},
                    ReadCase{"QuotedSeparator", "\"x;y\";2\n", {{"x;y", "2"}}, {1}},
                    ReadCase{"DoubledQuotes", "\"say \"\"hi\"\"\";2\n", {{"say \"hi\"", "2"}}, {1}},
                    ReadCase{"LineBreakInField",
                             "\"two\r\nlines\";2\nnext\n",
                             {{"two\r\nlines", "2"}, {"next"}},
                             {1, 3}},
                    ReadCase{"BlanksKept", " 5 ;\t7\n", {{" 5 ", "\t7"}}, {1}},
                    ReadCase{"EmptyCells", ";;\n", {{"", "", ""}}, {1}},
                    ReadCase{"Cyrillic", "Баня;Прачечная\n", {{"Баня", "Прачечная"}}, {1}},
                    ReadCase{"DecimalCommas", "33,520;\"1,5\"\n", {{"33,520", "1,5"}}, {1}},
                    ReadCase{"LongestCellKept",
                             "a\n" + std::string(kMaxCellBytes, 'x') + "\n",
                             {{"a"}, {std::string(kMaxCellBytes, 'x')}},
                             {1, 2}},
                    ReadCase{"MostFieldsKept",
                             std::string(kMaxRecordFields - 1, ';') + "\n",
                             {Records::value_type(kMaxRecordFields)},
                             {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// `line` is the line the CsvError must name. `make`, when set, is called instead of reading
// `text`.
struct BrokenCase {
    const char* name;
    std::string text;
    std::size_t line;
    std::string problem = {};  // when the case is about the wording
    // Makes a text too large to be built for every test of the program; then `text` is empty.
    std::string (*make)() = nullptr;
};

class CsvRejects : public testing::TestWithParam<BrokenCase> {};

// Only a CsvError is caught. Any other exception leaves the test and fails it, and a parse that
// throws nothing reaches FAIL.
TEST_P(CsvRejects, NamingTheLine) {
    try {
        Parse(GetParam().make ? GetParam().make() : GetParam().text);
        FAIL() << "accepted";
    } catch (const CsvError& error) {
        // Message() is printed only on a mismatch, to show the whole report.
        EXPECT_EQ(error.line, GetParam().line) << error.Message();
        // An empty `problem` leaves the wording unchecked, so those cases check only the line.
        if (!GetParam().problem.empty()) {
            EXPECT_EQ(error.problem, GetParam().problem);
        }
    }
}

// Fields of almost a mebibyte, quoted with a line break each, as one record over many lines.
std::string LongRecord(std::size_t fields) {
    // Each field holds kMaxCellBytes - 16 bytes of filler plus a quoted newline, which keeps it
    // under the cell limit. Only the record limit can then be exceeded. With the 1 MiB cell limit
    // and 16 MiB record limit named in the messages, 17 such fields come to about 17 MiB.
    std::string record;
    for (std::size_t i = 0; i < fields; ++i) {
        // The first field opens with a bare quote and later ones with ";\"". Every field closes
        // with "\n\"", so the newline lies inside the quotes and the record runs over many lines.
        record += (i > 0 ? ";\"" : "\"") + std::string(kMaxCellBytes - 16, 'x') + "\n\"";
    }
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvRejects,
    testing::Values(BrokenCase{"UnclosedQuote", "a\n1\n\"open;2\nmore\n", 3},
                    BrokenCase{"QuoteInsideUnquoted", "a\nx\"y\n", 2},
                    BrokenCase{"TextAfterClosingQuote", "a\n\"x\"y;1\n", 2},
                    BrokenCase{"InvalidUtf8", "a\n1\n\xC3\x28\n", 3},
                    BrokenCase{"OverlongUtf8", "a\n\xC0\xAF\n", 2},
                    BrokenCase{"CutUtf8", "a\n\xD0\n", 2},
                    BrokenCase{
                        "CellOverOneMebibyte",
                        {},
                        3,
                        "поле длиннее 1 МиБ",
                        [] { return "a\n1\n" + std::string(kMaxCellBytes + 1, 'x') + "\n"; }},
                    BrokenCase{"QuotedCellOverOneMebibyte",
                               {},
                               2,
                               "поле длиннее 1 МиБ",
                               [] {
                                   const std::string half(kMaxCellBytes / 2, 'x');
                                   return "a\n\"" + half + "\n" + half + "\"\n";
                               }},
                    BrokenCase{"LastCellOverOneMebibyte",
                               {},
                               2,
                               "поле длиннее 1 МиБ",
                               [] { return "a\n" + std::string(kMaxCellBytes + 10, 'x'); }},
                    BrokenCase{"LineThatNeverEnds",
                               {},
                               2,
                               "запись длиннее 16 МиБ",
                               [] { return "a\n" + std::string(kMaxRecordBytes + 1, '\0'); }},
                    BrokenCase{"RecordOverSixteenMebibytes",
                               {},
                               2,
                               "запись длиннее 16 МиБ",
                               [] { return "a\n" + LongRecord(17) + "\n"; }},
                    BrokenCase{"TooManyFields", "a\n" + std::string(kMaxRecordFields, ';') + "\n",
                               2, "в записи больше 16384 полей"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only fields containing a separator, quote or line break are quoted. A comma, as in a decimal
// number, and an empty field are written as they are. An inner quote is doubled.
TEST(CsvWrite, QuotesOnlyWhatNeedsIt) {
    std::string out;
    for (std::string_view field : {"plain", "33,520", "a;b", "say \"hi\"", "two\nlines", ""}) {
        AppendCsvField(out, field);
        out += '|';
    }
    EXPECT_EQ(out, "plain|33,520|\"a;b\"|\"say \"\"hi\"\"\"|\"two\nlines\"||");
}

// The quoting test looks at eight and at sixteen bytes at once; every byte value at every
// position of fields up to three blocks long, in plain and in Cyrillic filler, must be judged
// as the byte alone would be.
TEST(CsvWrite, QuotesForEveryByteAtEveryPosition) {
    // These are the four bytes that make a field need quoting. A CR alone counts as well, though
    // the test above tries only LF.
    const auto special = [](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; };
    // The first filler is 48 bytes, three 16-byte blocks. The second mixes multi-byte sequences
    // with bytes that are not valid UTF-8, so the judgement is checked apart from the text's
    // validity.
    for (const std::string_view filler :
         {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV",
          "\xD0\x97\xD0\xB4\xD0\xB0"
          "\xD0\xBD\xD0\xB8\xD0\xB5\xC2\xBB\xE2\x80\xA2\xFF\x80\x7F"}) {
        for (std::size_t length = 1; length <= filler.size(); ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                for (int byte = 0; byte < 256; ++byte) {
                    // The field is rebuilt for every byte, so it differs from the filler at `at`
                    // alone.
                    std::string field(filler.substr(0, length));
                    field[at] = static_cast<char>(byte);
                    std::string out;
                    AppendCsvField(out, field);
                    // An unquoted field is written unchanged, so output that differs from the
                    // input means the field was quoted.
                    ASSERT_EQ(out != field, special(static_cast<char>(byte)))
                        << "length " << length << ", byte " << byte << " at " << at;
                }
            }
        }
    }
}

// The fields are joined by separators only as AppendCsvField writes them, then read back as one
// CRLF-ended record. The quoted CRLF inside "x\r\ny" must survive as field text, not end the
// record.
TEST(CsvWrite, ReadsBackAsWritten) {
    const std::vector<std::string> fields = {"a;b", "\"", "x\r\ny", " ", "Итого", ""};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ';';
        AppendCsvField(line, fields[i]);
    }
    // `Records{fields}` is a single record, so the whole line must come back as exactly one
    // record.
    EXPECT_EQ(Parse(line + "\r\n").records, Records{fields});
}

}  // namespace
}  // namespace heatload
