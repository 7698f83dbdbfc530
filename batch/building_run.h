#pragma once

// One building's run outside the windows: texts put into fields, the run and its failure.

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

// What stopped a run: its message as the error box shows it, and where it stopped (the step
// and the fields involved, in Russian).
struct RunFailure {
    std::string message;
    std::string context;
    std::string reason;  // in Russian, as the status bar says it; empty when the run gave none
};

// One calculation run; the failure that stopped it, if any.
std::optional<RunFailure> RunCalculation(Engine& engine);

}  // namespace heatload
