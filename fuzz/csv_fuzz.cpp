// Feeds arbitrary bytes to the spreadsheet reader: it either reads records or reports a
// malformed line, never crashes; records written back and read again come out the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "storage/csv_io.h"

namespace {

std::vector<std::vector<std::string>> ReadAll(const std::string& text) {
    std::istringstream in(text);
    heatload::CsvReader reader(in);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        if (reader.RecordLine() == 0) std::abort();
        records.push_back(fields);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::vector<std::string>> records;
    try {
        records = ReadAll(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const heatload::CsvError&) {
        return 0;
    }
    // Written as the batch output is: after a byte-order mark, so that a field that itself
    // begins with one keeps it.
    std::string written(heatload::kUtf8ByteOrderMark);
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            if (i > 0) written += ';';
            heatload::AppendCsvField(written, record[i]);
        }
        written += "\r\n";
    }
    // Records made only of one empty field vanish as blank lines; the rest must round-trip.
    std::vector<std::vector<std::string>> kept;
    for (const auto& record : records) {
        if (!(record.size() == 1 && record[0].empty())) kept.push_back(record);
    }
    if (ReadAll(written) != kept) std::abort();
    return 0;
}
