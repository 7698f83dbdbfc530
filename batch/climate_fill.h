#pragma once

// A locality's climate put into a building's fields outside the windows, as typing its values
// would leave them, and the checks of fields that no longer agree with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input_checks.h"
#include "storage/climate_table.h"

namespace heatload {

// One value of the row and the text its field takes: the table's text, or "1" for a wind
// below the design minimum of 1 м/с.
struct ClimateEntry {
    ClimateValue value;
    Field field;
    std::string text;
    bool raisedToMinimum = false;
};

// The four fields a row fills with the wind of `wind`; a value the row does not give, or its
// note tells not to use, is left out and named in `notices`, as is a wind raised to 1 м/с.
struct ClimateNotice {
    Field field;
    std::string text;
};
struct ClimateFill {
    std::vector<ClimateEntry> entries;
    std::vector<ClimateNotice> notices;
};
ClimateFill FillOf(const ClimateRow& row, WindColumn wind);

// The design wind speed as its field's rule leaves a typed text: below 1 м/с it is "1".
std::string WindWithMinimum(std::string_view text, bool* raised = nullptr);

// Puts the fill into the fields (the ventilation duration mirrors the heating's); with
// `unwrittenOnly`, only into the fields nothing has written since the field set was reset.
void PutClimate(FieldSet& fields, const ClimateFill& fill, bool unwrittenOnly = false);

// The row of `locality` (in `region` when given), or the problem in Russian: a name not
// found with up to five nearest names, or one that stands in several regions, `regionHint`
// saying how to choose one ("укажите --region").
struct ClimateLookup {
    const ClimateRow* row = nullptr;
    std::string problem;
};
ClimateLookup LookUpLocality(const ClimateDirectory& directory, std::string_view locality,
                             std::string_view region, std::string_view regionHint);

// The warnings of fields that differ from the locality's row since it was chosen (the wind
// compared with either column), and the row's note; appended to `warnings`.
void CheckClimate(const FieldAccess& fields, const ClimateRow& row, InputWarnings& warnings);

// The climate columns of a batch row (climate_locality, climate_region, climate_source): the
// row of the directory they name fills the fields the row's own cells leave empty. A run of
// rows naming the same locality looks it up once.
class RowClimate {
  public:
    // The directory and wind column of the batch; the built-in directory until then.
    void Use(const ClimateDirectory& directory, WindColumn wind);
    // Fills the fields for the row's columns; the row's failure when the locality is not found.
    std::optional<std::string> Apply(FieldSet& fields, std::string_view locality,
                                     std::string_view region, std::string_view source);
    // After the run's checks: what the fill left out and the fields that differ from the row.
    void AddWarnings(const FieldSet& fields, InputWarnings& warnings) const;

  private:
    const ClimateDirectory* directory_ = &BuiltInClimate();
    WindColumn wind_ = WindColumn::Period;
    std::string locality_, region_, source_;
    ClimateLookup lookup_;
    ClimateFill fill_;
    bool applied_ = false;  // the row named a locality
    bool looked_ = false;   // lookup_ and fill_ are those of locality_ and region_
};

}  // namespace heatload
