// Feeds arbitrary bytes to the climate directory's reader and searches what it reads: a file
// is read or refused with its line, never a crash; every row found by its own locality (and
// alone in its region), and a fill of it never more than the four fields.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "batch/climate_fill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    heatload::ClimateDirectory directory;
    try {
        directory = heatload::ClimateDirectory::Read(in, "издание");
    } catch (const heatload::DocumentProblem&) {
        return 0;
    }
    for (const heatload::ClimateRow& row : directory.Rows()) {
        const std::size_t found = directory.Find(row.locality, row.region).size();
        if (found == 0 || (!row.region.empty() && found != 1)) std::abort();
        if (heatload::FillOf(row, heatload::WindColumn::Period).entries.size() > 4) std::abort();
        directory.Search(row.locality.substr(0, 3));
    }
    directory.Nearest(text.substr(0, 16), 5);
    return 0;
}
