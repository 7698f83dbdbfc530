// A locality's climate in a building's fields outside the windows, and its checks.
#include "batch/climate_fill.h"

#include <algorithm>

#include "engine/failure.h"
#include "engine/number_text.h"
#include "engine/quantities.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// Notice added to a fill when the table's wind was below 1 м/с and the field was given "1"
// instead.
constexpr std::string_view kWindMinimumNotice =
    "Скорость ветра не может быть меньше 1 м/с: принято «1»";
// How many names LookUpLocality lists when no row matches at all; the directory's Nearest picks
// them.
constexpr std::size_t kNearestNames = 5;

// ReadNumber reports a text that is no number by throwing Failure. Here that becomes an empty
// optional, so a check can pass over such a text instead of stopping.
std::optional<Extended> NumberOf(std::string_view text) {
    try {
        return ReadNumber(text);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The fields a climate warning flags, one each, kept for as long as the warnings are.
std::span<const Field> Flagged(Field field) {
    // The returned span points into this static array, not at the argument, so it stays valid
    // after the call for as long as a warning holds it.
    static constexpr Field kFields[] = {qty::t_o, qty::z, qty::t_m, qty::w};
    const auto* at = std::find(std::begin(kFields), std::end(kFields), field);
    return {at, 1};
}

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string LowerName(ClimateValue value) { return std::string(InfoOf(value).phrase); }

// «Тверь» (Тверская область): the locality as the messages name it.
std::string NameOf(const ClimateRow& row) {
    return Quoted(row.locality) + (row.region.empty() ? "" : " (" + row.region + ")");
}

// Compares the values ReadNumber reads, not the texts, so two spellings that read as the same
// Extended value agree.
bool SameNumber(std::string_view field, std::string_view table) {
    const std::optional<Extended> a = NumberOf(field), b = NumberOf(table);
    return !a || !b || *a == *b;  // a text that is no number is the run's to report
}

}  // namespace

// A text that is no number comes back unchanged and does not count as raised. For example, "0"
// gives "1" with *raised true, and "3" gives "3" with *raised false. `raised` may be null.
std::string WindWithMinimum(std::string_view text, bool* raised) {
    const std::optional<Extended> speed = NumberOf(text);
    const bool below = speed && *speed < 1;
    if (raised != nullptr) *raised = below;
    return below ? std::string("1") : std::string(text);
}

// Walks the three fixed values, then the chosen wind column, in that order. Each value becomes
// either an entry or a notice. The one exception is a wind raised to 1, which is an entry and also
// gets a notice.
ClimateFill FillOf(const ClimateRow& row, WindColumn wind) {
    ClimateFill fill;
    const ClimateValue taken[] = {ClimateValue::DesignTemperature, ClimateValue::PeriodDuration,
                                  ClimateValue::PeriodTemperature, WindValue(wind)};
    for (ClimateValue value : taken) {
        const Field field = FieldOf(value);
        // The empty check comes first, so a value the row lacks gets the "no value" notice rather
        // than the row's note.
        if (row.Value(value).empty()) {
            fill.notices.push_back({field, "В справочнике для " + NameOf(row) +
                                               " нет значения: " + LowerName(value) + "; поле " +
                                               Quoted(FieldName(field)) + " оставлено как есть"});
            continue;
        }
        if (!row.Usable(value)) {
            fill.notices.push_back({field, "Значение справочника для " + NameOf(row) +
                                               " не подставлено (" + LowerName(value) +
                                               "): " + row.note});
            continue;
        }
        ClimateEntry entry{value, field, row.Value(value)};
        // Only the wind field is raised. Every other entry keeps raisedToMinimum false, so the
        // next line adds a notice only for the wind.
        if (field == qty::w) entry.text = WindWithMinimum(entry.text, &entry.raisedToMinimum);
        if (entry.raisedToMinimum) fill.notices.push_back({field, std::string(kWindMinimumNotice)});
        fill.entries.push_back(std::move(entry));
    }
    return fill;
}

// With unwrittenOnly, a field already written since the reset, such as by the batch row's own
// cell, keeps its text.
void PutClimate(FieldSet& fields, const ClimateFill& fill, bool unwrittenOnly) {
    const auto put = [&](Field field, const std::string& text) {
        if (!unwrittenOnly || !fields.Written(field)) fields.SetFieldText(field, text);
    };
    for (const ClimateEntry& entry : fill.entries) {
        // The mirror is put before its source field, because once the source is put it counts as
        // written. If the row already wrote the source, the mirror is left alone too, even when
        // the mirror itself is unwritten.
        if (entry.field == kMirroredFrom && !(unwrittenOnly && fields.Written(kMirroredFrom))) {
            put(kMirroredTo, entry.text);
        }
        put(entry.field, entry.text);
    }
}

ClimateLookup LookUpLocality(const ClimateDirectory& directory, std::string_view locality,
                             std::string_view region, std::string_view regionHint) {
    const std::vector<std::size_t> found = directory.Find(locality, region);
    const std::span<const ClimateRow> rows = directory.Rows();
    // Exactly one match is the row, and the problem is empty.
    if (found.size() == 1) return {&rows[found.front()], {}};
    std::string names;
    // With no match, the nearest names are listed. With several matches, every match is listed, so
    // the message shows the regions to choose from.
    const std::vector<std::size_t> listed =
        found.empty() ? directory.Nearest(locality, kNearestNames) : found;
    for (std::size_t r : listed) names += (names.empty() ? "" : ", ") + NameOf(rows[r]);
    const std::string asked =
        Quoted(EchoedText(locality)) + (region.empty() ? "" : " (" + EchoedText(region) + ")");
    if (found.empty()) {
        return {nullptr, "населенного пункта " + asked +
                             " нет в справочнике климатических данных; ближайшие: " + names};
    }
    return {nullptr, "населенный пункт " + asked + " есть в нескольких субъектах РФ: " + names +
                         " — " + std::string(regionHint)};
}

// A value the row's note marks unusable was never filled, so it is not compared.
void CheckClimate(const FieldAccess& fields, const ClimateRow& row, InputWarnings& warnings) {
    const ClimateValue checked[] = {ClimateValue::DesignTemperature, ClimateValue::PeriodDuration,
                                    ClimateValue::PeriodTemperature};
    for (ClimateValue value : checked) {
        const std::string_view text = fields.FieldText(FieldOf(value));
        if (!row.Usable(value) || SameNumber(text, row.Value(value))) continue;
        warnings.Add(Flagged(FieldOf(value)),
                     Quoted(FieldName(FieldOf(value))) + " " + Quoted(text) +
                         " не совпадает со справочником для " + NameOf(row) + " (" + row.source +
                         "): " + Quoted(row.Value(value)));
    }
    const std::string_view wind = fields.FieldText(qty::w);
    bool agrees = false, given = false;
    // The wind agrees when it equals either usable column after that column is raised as the fill
    // would raise it. For example, a table wind of "0" is compared as "1". With neither column
    // usable, no wind warning is given.
    for (ClimateValue value : {ClimateValue::PeriodWind, ClimateValue::JanuaryWind}) {
        if (!row.Usable(value)) continue;
        given = true;
        agrees = agrees || SameNumber(wind, WindWithMinimum(row.Value(value)));
    }
    if (given && !agrees) {
        warnings.Add(Flagged(qty::w),
                     Quoted(FieldName(qty::w)) + " " + Quoted(wind) +
                         " не совпадает ни с одной скоростью ветра справочника для " + NameOf(row) +
                         " (" + row.source + ")");
    }
    // The row's note is attached to the design temperature field.
    if (!row.note.empty()) {
        warnings.Add(Flagged(qty::t_o),
                     "Примечание справочника для " + NameOf(row) + ": " + row.note);
    }
}

// Clears looked_ so that the next Apply looks up again, even for the same locality, against the
// new directory and wind column.
void RowClimate::Use(const ClimateDirectory& directory, WindColumn wind) {
    directory_ = &directory;
    wind_ = wind;
    looked_ = false;
}

std::optional<std::string> RowClimate::Apply(FieldSet& fields, std::string_view locality,
                                             std::string_view region, std::string_view source) {
    // A row without a locality fills nothing, and AddWarnings adds nothing for it.
    applied_ = !locality.empty();
    if (!applied_) return std::nullopt;
    // Consecutive rows with the same locality and region reuse lookup_ and fill_. The source is
    // not part of this key, because it only decides whether the fill is put.
    if (!looked_ || locality != locality_ || region != region_) {
        locality_.assign(locality);
        region_.assign(region);
        lookup_ = LookUpLocality(*directory_, locality, region, "укажите столбец climate_region");
        if (lookup_.row != nullptr) fill_ = FillOf(*lookup_.row, wind_);
        looked_ = true;
    }
    source_.assign(source);
    // A locality that was not found is returned as each repeating row's failure, without a new
    // lookup.
    if (lookup_.row == nullptr) return lookup_.problem;
    // The fill goes in only when the row names no source or names this row's own source, and only
    // into fields the row's cells left unwritten.
    if (source_.empty() || source_ == lookup_.row->source) PutClimate(fields, fill_, true);
    return std::nullopt;
}

void RowClimate::AddWarnings(const FieldSet& fields, InputWarnings& warnings) const {
    if (!applied_ || lookup_.row == nullptr) return;
    const ClimateRow& row = *lookup_.row;
    // A building whose climate came from another edition is not this directory's to check.
    if (!source_.empty() && source_ != row.source) return;
    for (const ClimateNotice& notice : fill_.notices) {
        // A notice for a field the row wrote itself is dropped. A wind notice is kept even then.
        if (!fields.Written(notice.field) || notice.field == qty::w) {
            warnings.Add(Flagged(notice.field), notice.text);
        }
    }
    CheckClimate(fields, row, warnings);
}

}  // namespace heatload
