// The floor of the batch's throughput: the input file read record by record with the batch's
// own CSV reader, and as many bytes as the batch wrote put through the batch's own result
// writer, in blocks of a chunk's rows, with its sync and rename. No building is computed.
//   batch_floor IN.csv OUT.csv BYTES ROWS
// ROWS, the buildings of the file, spreads the bytes as the batch spreads its output rows;
// it is given rather than counted so that the file is read only once.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "storage/csv_io.h"
#include "storage/file_problem.h"
#include "storage/interrupt_cleanup.h"
#include "storage/result_file.h"

namespace heatload {
namespace {

// The batch hands the writer one chunk's output at a time.
constexpr std::size_t kRowsPerBlock = 256;

// Reads the input while writing `bytes` bytes spread evenly over its records.
void ReadAndWrite(const std::string& input, const std::string& output, std::size_t rows,
                  std::size_t bytes) {
    InterruptCleanup cleanup;
    ResultFile result(output, cleanup);
    std::ifstream in(input, std::ios::binary);
    CsvReader reader(in);
    std::vector<std::string> fields;
    reader.Next(fields);  // the header
    const std::size_t perRow = rows > 0 ? bytes / rows : 0;
    std::string block;
    std::size_t written = 0, inBlock = 0;
    while (reader.Next(fields)) {
        block.append(perRow, 'x');
        if (++inBlock == kRowsPerBlock) {
            result.Write(block);
            written += block.size();
            block.clear();
            inBlock = 0;
        }
    }
    written += block.size();
    if (written < bytes) block.append(bytes - written, 'x');  // the rest: header and totals
    result.Write(block);
    result.Commit();
}

}  // namespace
}  // namespace heatload

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: batch_floor IN.csv OUT.csv BYTES ROWS\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2];
    const std::size_t bytes = std::strtoull(argv[3], nullptr, 10);
    const std::size_t rows = std::strtoull(argv[4], nullptr, 10);
    try {
        heatload::ReadAndWrite(input, output, rows, bytes);
    } catch (const heatload::FileProblem& problem) {
        std::fprintf(stderr, "%s\n", problem.message.c_str());
        return 1;
    } catch (const heatload::CsvError& error) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.Message().c_str());
        return 1;
    }
    return 0;
}
