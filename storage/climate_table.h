#pragma once

// The climate of the cold period by locality: the directory of the code of practice shipped
// with the program, or the user's own in the same columns, read whole or not at all, and
// searched by the locality or the region.

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/fields.h"
#include "storage/building_rows.h"

namespace heatload {

// The values of a locality's row a heat-load calculation takes.
enum class ClimateValue {
    DesignTemperature,  // t5_092: the coldest five-day period, probability 0,92, °С
    PeriodDuration,     // duration_8: days with a mean daily temperature ≤ 8 °С
    PeriodTemperature,  // mean_8: the mean temperature of that period, °С
    JanuaryWind,        // wind_jan_max: the maximum of January's mean speeds by rhumbs, м/с
    PeriodWind,         // wind_mean_8: the mean speed of the period ≤ 8 °С, м/с
};
inline constexpr std::size_t kClimateValueCount = 5;

struct ClimateValueInfo {
    ClimateValue value;
    std::string_view key;    // the column of the directory's file
    std::string_view label;  // its meaning, in Russian, for the dialog and the messages
    std::string_view unit;
    std::string_view phrase;  // the label as the middle of a sentence names it
};
std::span<const ClimateValueInfo> AllClimateValues();
const ClimateValueInfo& InfoOf(ClimateValue value);

// Which of the two wind columns fills the design wind speed.
enum class WindColumn { Period, January };
ClimateValue WindValue(WindColumn column);

// The edition of the built-in directory, cited with every value taken from it.
inline constexpr std::string_view kBuiltInClimateSource = "СП 131.13330.2012, табл. 3.1";

// One locality's row. Values are kept as the file writes them ("-3,0"), so that a field takes
// exactly the table's text; an empty value is one the table does not give.
struct ClimateRow {
    std::string region;
    std::string locality;
    std::array<std::string, kClimateValueCount> values;
    std::string confirmed;  // the columns a second transcription confirmed
    std::string note;       // a reason to check or not to use a value
    std::string source;     // the edition: "СП 131.13330.2012, табл. 3.1"
    std::size_t line = 0;   // in its file

    const std::string& Value(ClimateValue value) const {
        return values[static_cast<std::size_t>(value)];
    }
    // A value the row gives and its note does not tell to leave out.
    bool Usable(ClimateValue value) const;
    // "СП 131.13330.2012, табл. 3.1, «Тверь» (Тверская область)"
    std::string Citation() const;
};

// The field a climate value fills: the wind columns both fill the design wind speed.
Field FieldOf(ClimateValue value);

// A file with no column `source` whose edition was not given: the caller asks for it.
struct ClimateSourceMissing {};

// The rows of one directory, in the file's order, with their search keys.
class ClimateDirectory {
  public:
    ClimateDirectory() = default;
    // Reads a directory in the columns of the built-in one (`source` optional, else every row
    // takes `edition`). A row of another length, a value that is no number, a repeated
    // locality of a region, a missing or unknown column throws DocumentProblem naming the
    // line and the column; no `source` and an empty `edition` throws ClimateSourceMissing.
    static ClimateDirectory Read(std::istream& in, std::string_view edition);

    std::span<const ClimateRow> Rows() const { return rows_; }
    // The rows whose locality or region holds `query`, case-insensitive and with ё read as е:
    // the localities that begin with it first, then those that hold it, then the region's.
    std::vector<std::size_t> Search(std::string_view query) const;
    // The rows of a locality, in the region when one is given (both compared as Search does).
    std::vector<std::size_t> Find(std::string_view locality, std::string_view region = {}) const;
    // Up to `count` localities nearest to `name` in spelling, nearest first.
    std::vector<std::size_t> Nearest(std::string_view name, std::size_t count) const;

  private:
    void Add(ClimateRow row, std::unordered_map<std::u32string, std::size_t>& seen);

    std::vector<ClimateRow> rows_;
    std::vector<std::u32string> localityKeys_, regionKeys_;
};

// The directory of the code of practice the program carries, read once.
const ClimateDirectory& BuiltInClimate();
// Its file's bytes exactly as shipped.
std::string_view BuiltInClimateFile();

// A text folded for comparison: lower case, ё read as е, in code points.
std::u32string FoldedForSearch(std::string_view text);

}  // namespace heatload
