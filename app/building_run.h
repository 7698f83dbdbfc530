#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/fields.h"

namespace heatload {

// Puts a text given outside the windows (a `--set` value, a batch cell) into its field: a
// choice field takes the index of an entry, any other field the text itself. False, with the
// field unchanged, when the text names no entry of the choice field.
bool PutFieldText(FieldSet& fields, Field field, std::string_view text);

// One calculation run; the failure that stopped it as the error box shows it, if any.
std::optional<std::string> RunCalculation(Engine& engine);

}  // namespace heatload
