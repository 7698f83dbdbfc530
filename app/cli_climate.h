#pragma once

// The climate options of heatload-cli: a locality of the climate directory, the wind column,
// the user's own directory.

#include <optional>
#include <string>
#include <vector>

#include "batch/climate_fill.h"
#include "storage/buildings_document.h"

namespace CLI {
class App;
}

namespace heatload {

struct ClimateOptions {
    std::string locality;
    std::string region;
    std::string wind = "period";
    std::string file;
};

void DeclareClimateOptions(CLI::App& app, ClimateOptions& options);

// The options resolved: the directory (the file's or the built-in one), the wind column and,
// for one run, the chosen row. Throws ClimateOptionProblem with the usage error's message.
struct ClimateChoice {
    std::optional<ClimateDirectory> own;
    WindColumn wind = WindColumn::Period;
    std::optional<std::size_t> row;  // of Directory()

    const ClimateDirectory& Directory() const { return own ? *own : BuiltInClimate(); }
    const ClimateRow* Row() const { return row ? &Directory().Rows()[*row] : nullptr; }
};
struct ClimateOptionProblem {
    std::string message;
};
ClimateChoice ResolveClimate(const ClimateOptions& options, bool batch);

// The chosen row's values put into the fields as typing them would, and its source into the
// building's entries; nothing without a row.
void ApplyClimate(const ClimateChoice& choice, FieldSet& fields, Building& details);
// The notices of the fill and the fields that differ from the row, after the run's checks.
void AddClimateWarnings(const ClimateChoice& choice, const FieldSet& fields,
                        InputWarnings& warnings);

}  // namespace heatload
