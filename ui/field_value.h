#pragma once

// One value set in an input field of several buildings.

#include <string>

#include "engine/fields.h"

namespace heatload {

// An input field and the text to put into it, as a document holds it: a choice field's text
// is its entry's index.
struct FieldValue {
    Field field;
    std::string text;
    // "Климат по населенному пункту…" was chosen instead: the four climate fields are filled
    // from a locality of the climate directory.
    bool climate = false;
};

}  // namespace heatload
