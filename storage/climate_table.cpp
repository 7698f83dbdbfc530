// The directory of climate by locality: its columns, its file read whole or not at all.
#include "storage/climate_table.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "storage/csv_io.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// InfoOf indexes this table by the enum's value, so the entries must stay in the enum's order and
// number kClimateValueCount. Each key is the exact header name that SlotOf matches.
constexpr std::array<ClimateValueInfo, kClimateValueCount> kValues = {{
    {ClimateValue::DesignTemperature, "t5_092",
     "Температура воздуха наиболее холодной пятидневки обеспеченностью 0,92", "°С",
     "температура воздуха наиболее холодной пятидневки обеспеченностью 0,92"},
    {ClimateValue::PeriodDuration, "duration_8",
     "Продолжительность периода со средней суточной температурой воздуха ≤ 8 °С", "сут",
     "продолжительность периода со средней суточной температурой воздуха ≤ 8 °С"},
    {ClimateValue::PeriodTemperature, "mean_8",
     "Средняя температура воздуха периода со средней суточной температурой ≤ 8 °С", "°С",
     "средняя температура воздуха периода со средней суточной температурой ≤ 8 °С"},
    {ClimateValue::JanuaryWind, "wind_jan_max",
     "Максимальная из средних скоростей ветра по румбам за январь", "м/с",
     "максимальная из средних скоростей ветра по румбам за январь"},
    {ClimateValue::PeriodWind, "wind_mean_8",
     "Средняя скорость ветра за период со средней суточной температурой ≤ 8 °С", "м/с",
     "средняя скорость ветра за период со средней суточной температурой ≤ 8 °С"},
}};

// The columns of a directory's file besides the values.
constexpr std::string_view kRegion = "region", kLocality = "locality", kConfirmed = "second_source",
                           kNote = "note", kSource = "source";

// A note that ends a value's use says so in these words, and names the value first.
constexpr std::string_view kDoNotUse = "не подставлять";
// Ties the opening words of a note to the value that the note names.
struct NoteSubject {
    std::string_view opening;
    ClimateValue value;
};
// Usable tries these openings in this order and stops at the first one the note starts with. A
// note that starts with none of them stops every value of its row from being used.
constexpr NoteSubject kNoteSubjects[] = {
    {"средняя скорость ветра периода", ClimateValue::PeriodWind},
    {"максимальная из средних скоростей", ClimateValue::JanuaryWind},
    {"январская скорость", ClimateValue::JanuaryWind},
    {"температура пятидневки", ClimateValue::DesignTemperature},
    {"продолжительность", ClimateValue::PeriodDuration},
    {"средняя температура", ClimateValue::PeriodTemperature},
};

// Where each column of the file is, by name; nullopt for a column the file lacks.
struct Layout {
    // These are indexes into the header, set by LayoutOf. Region and locality must be present; the
    // other three may be missing.
    std::optional<std::size_t> region, locality, confirmed, note, source;
    // Indexed by ClimateValue. Once LayoutOf returns, every entry is set.
    std::array<std::optional<std::size_t>, kClimateValueCount> values;
    // The header's field count. RowOf rejects a row of any other length.
    std::size_t width = 0;
};

// Returns the slot that a header name fills, or nullptr for a name that no column has. The match
// is exact, so case and blanks count.
std::optional<std::size_t>* SlotOf(Layout& layout, std::string_view key) {
    if (key == kRegion) return &layout.region;
    if (key == kLocality) return &layout.locality;
    if (key == kConfirmed) return &layout.confirmed;
    if (key == kNote) return &layout.note;
    if (key == kSource) return &layout.source;
    for (const ClimateValueInfo& info : kValues) {
        if (key == info.key) return &layout.values[static_cast<std::size_t>(info.value)];
    }
    return nullptr;
}

// Each header cell fills its slot, and the function throws on an unknown or repeated name. It then
// requires region, locality and every value column. For example, "region;locality;t5_092;…" gives
// region 0 and locality 1.
Layout LayoutOf(const std::vector<std::string>& header, std::size_t line) {
    Layout layout;
    layout.width = header.size();
    for (std::size_t c = 0; c < header.size(); ++c) {
        std::optional<std::size_t>* slot = SlotOf(layout, header[c]);
        if (slot == nullptr) throw DocumentProblem{line, header[c], "неизвестный столбец"};
        if (*slot) throw DocumentProblem{line, header[c], "столбец повторяется"};
        *slot = c;
    }
    // A missing column has no header cell, so the message names it by its key.
    auto require = [&](const std::optional<std::size_t>& slot, std::string_view key) {
        if (!slot) throw DocumentProblem{line, std::string(key), "в заголовке нет этого столбца"};
    };
    require(layout.region, kRegion);
    require(layout.locality, kLocality);
    for (const ClimateValueInfo& info : kValues) {
        require(layout.values[static_cast<std::size_t>(info.value)], info.key);
    }
    return layout;
}

// Accepts exactly what ReadNumber accepts; any Failure that ReadNumber throws counts as not a
// number.
bool IsNumber(std::string_view text) {
    try {
        ReadNumber(text);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// An optional column that the header lacks reads as empty text.
std::string CellAt(const std::vector<std::string>& cells,
                   const std::optional<std::size_t>& column) {
    return column ? cells[*column] : std::string();
}

// The row of `cells` from `line`, each value checked to be a number or empty.
ClimateRow RowOf(const std::vector<std::string>& cells, const std::vector<std::string>& header,
                 const Layout& layout, std::size_t line, std::string_view edition) {
    // This is checked first, so the indexes into cells below stay in range. With a 9-column header
    // and a 7-cell row, at is 7 and the message names the eighth header column. A longer row gives
    // at 9, which is past the header, so the column is left empty.
    if (cells.size() != layout.width) {
        const std::size_t at = std::min(cells.size(), layout.width);
        const std::string column = at < header.size() ? header[at] : std::string();
        throw DocumentProblem{line, column,
                              "в строке " + std::to_string(cells.size()) + " полей, в заголовке " +
                                  std::to_string(layout.width)};
    }
    ClimateRow row;
    row.region = cells[*layout.region];
    row.locality = cells[*layout.locality];
    // Values are only checked, never converted; an empty cell is allowed.
    for (std::size_t v = 0; v < kClimateValueCount; ++v) {
        const std::string& text = cells[*layout.values[v]];
        if (!text.empty() && !IsNumber(text)) {
            throw DocumentProblem{line, header[*layout.values[v]],
                                  "«" + EchoedText(text) + "» — не число"};
        }
        row.values[v] = text;
    }
    row.confirmed = CellAt(cells, layout.confirmed);
    row.note = CellAt(cells, layout.note);
    // A present source column wins even when its cell is empty, and that empty cell then throws
    // below. The edition fills in only for files without the column.
    row.source = layout.source ? cells[*layout.source] : std::string(edition);
    if (row.source.empty()) throw DocumentProblem{line, std::string(kSource), "не указано издание"};
    if (row.locality.empty())
        throw DocumentProblem{line, header[*layout.locality], "пустое название"};
    row.line = line;
    return row;
}

// A record of only spaces and tabs, or with no fields at all, counts as blank.
bool IsBlankRecord(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    });
}

}  // namespace

std::span<const ClimateValueInfo> AllClimateValues() { return kValues; }

// Valid only while kValues keeps the enum's order.
const ClimateValueInfo& InfoOf(ClimateValue value) {
    return kValues[static_cast<std::size_t>(value)];
}

ClimateValue WindValue(WindColumn column) {
    return column == WindColumn::January ? ClimateValue::JanuaryWind : ClimateValue::PeriodWind;
}

Field FieldOf(ClimateValue value) {
    switch (value) {
        case ClimateValue::DesignTemperature:
            return qty::t_o;
        case ClimateValue::PeriodDuration:
            return qty::z;
        case ClimateValue::PeriodTemperature:
            return qty::t_m;
        case ClimateValue::JanuaryWind:
        case ClimateValue::PeriodWind:
            return qty::w;
    }
    // Reached only for a value outside the enum's named ones.
    return qty::t_o;
}

// The match is case-sensitive. A note without the closing words leaves every value usable. A note
// that starts with the period-wind opening and holds those words makes only PeriodWind unusable.
bool ClimateRow::Usable(ClimateValue value) const {
    if (Value(value).empty()) return false;
    if (note.find(kDoNotUse) == std::string::npos) return true;
    for (const NoteSubject& subject : kNoteSubjects) {
        // The first opening matched decides the result: false for the value it names, true for
        // every other value.
        if (note.starts_with(subject.opening)) return subject.value != value;
    }
    return false;  // a note that tells not to use a value it does not name: none is used
}

// The region is added in parentheses only when the row has one.
std::string ClimateRow::Citation() const {
    std::string text = source + ", «" + locality + "»";
    if (!region.empty()) text += " (" + region + ")";
    return text;
}

// Rows go into a local directory that is returned only at the end, so any throw leaves the caller
// nothing. A CsvError becomes a DocumentProblem that keeps its line and problem but not its field
// index.
ClimateDirectory ClimateDirectory::Read(std::istream& in, std::string_view edition) {
    try {
        CsvReader reader(in);
        std::vector<std::string> header, cells;
        // An empty stream has no line to name, so the line given is 0.
        if (!reader.Next(header)) throw DocumentProblem{0, {}, "в файле нет строки заголовка"};
        const std::size_t headerLine = reader.RecordLine();
        for (const std::string& key : header) {
            if (!IsValidUtf8(key))
                throw DocumentProblem{headerLine, {}, "текст не в кодировке UTF-8"};
        }
        const Layout layout = LayoutOf(header, headerLine);
        // Thrown before any row is read, and only when both the column and the edition are
        // missing.
        if (!layout.source && edition.empty()) throw ClimateSourceMissing{};
        ClimateDirectory directory;
        // The key is the folded locality, a newline, then the folded region. The same locality may
        // appear in different regions. The mapped index points into rows_ for the duplicate's
        // message.
        std::unordered_map<std::u32string, std::size_t> seen;  // locality and region: the row
        while (reader.Next(cells)) {
            // The blank test comes before the UTF-8 check, so a blank record never raises an
            // error.
            if (IsBlankRecord(cells)) continue;
            const std::size_t line = reader.RecordLine();
            for (const std::string& cell : cells) {
                if (!IsValidUtf8(cell))
                    throw DocumentProblem{line, {}, "текст не в кодировке UTF-8"};
            }
            directory.Add(RowOf(cells, header, layout, line, edition), seen);
        }
        if (directory.rows_.empty())
            throw DocumentProblem{0, {}, "в файле нет ни одного населенного пункта"};
        return directory;
    } catch (const CsvError& error) {
        throw DocumentProblem{error.line, {}, error.problem};
    }
}

void ClimateDirectory::Add(ClimateRow row, std::unordered_map<std::u32string, std::size_t>& seen) {
    // Both names are folded, so localities that differ only in case or in ё versus е collide.
    std::u32string locality = FoldedForSearch(row.locality), region = FoldedForSearch(row.region);
    // try_emplace inserts only when the key is new. On a duplicate, place points to the first row
    // that holds the key.
    const auto [place, added] = seen.try_emplace(locality + U'\n' + region, rows_.size());
    if (!added) {
        throw DocumentProblem{row.line, std::string(kLocality),
                              "населенный пункт «" + EchoedText(row.locality) +
                                  "» уже есть в строке " +
                                  std::to_string(rows_[place->second].line)};
    }
    // The three vectors grow together, so index i of each one describes the same row.
    rows_.push_back(std::move(row));
    localityKeys_.push_back(std::move(locality));
    regionKeys_.push_back(std::move(region));
}

const ClimateDirectory& BuiltInClimate() {
    // A function-local static is initialised once, on the first call, even across threads. If Read
    // throws, the next call tries again.
    static const ClimateDirectory kDirectory = [] {
        std::istringstream in{std::string(BuiltInClimateFile())};
        return ClimateDirectory::Read(in, kBuiltInClimateSource);
    }();
    return kDirectory;
}

}  // namespace heatload
