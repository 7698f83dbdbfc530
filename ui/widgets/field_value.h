#pragma once

// One value set in an input field or a descriptive entry of several buildings.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"
#include "storage/building_details.h"
#include "storage/buildings_document.h"

namespace heatload {

// An input field, or the descriptive entry `detail` when it is given, and the text to put into
// it, as a document holds it: a choice field's text is its entry's index.
struct FieldValue {
    Field field;
    std::string text;
    std::optional<Detail> detail = std::nullopt;
    // "Климат по населенному пункту…" was chosen instead: the four climate fields are filled
    // from a locality of the climate directory.
    bool climate = false;
};

// The buildings a value is to be set in: the document's buildings and the selected ones.
struct SelectedBuildings {
    const std::vector<Building>& all;
    std::span<const int> indexes;

    int Count() const { return static_cast<int>(indexes.size()); }
    // The text every selected building has in the field (or the entry) of `target`, as its
    // run reads it: an empty field cell is the field's default, a choice field's entry by its
    // index; nothing when the buildings differ.
    std::optional<std::string> SharedText(const FieldValue& target) const;
};

}  // namespace heatload
