#pragma once

// The checks of the inputs: values a run accepts but an engineer would not have meant (a year
// of construction typed as «75», hot water colder than the mains water). A check never stops,
// changes or delays a run; it flags, with its own Russian message that names the field and
// the value, the same words in the windows, the command line, the batch and the report.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"

namespace heatload {

class Engine;

// One warning: the fields it flags and what it says of them.
struct InputWarning {
    std::span<const Field> fields;
    std::string message;
};

// The warnings of a field set. Checking again reuses the messages' buffers, so that a batch
// row checks its inputs without allocating once the buffers have grown.
class InputWarnings {
  public:
    // Checks the inputs as they stand; a year of construction is plausible up to
    // `currentYear`. A text that does not read as a number is the run's to report, not a
    // check's.
    void Check(const FieldAccess& fields, int currentYear);
    // The same after a run of `engine` over the fields: a number the run read from a text that
    // still stands is taken as it read it, rather than read again.
    void Check(const FieldAccess& fields, int currentYear, const Engine& engine);

    // A warning of a check outside the engine's own (the climate directory's), after Check;
    // `fields` must outlive the warnings.
    void Add(std::span<const Field> fields, std::string_view message) {
        Next(fields).assign(message);
    }

    std::span<const InputWarning> All() const { return {warnings_.data(), count_}; }
    bool Empty() const { return count_ == 0; }
    // Whether a warning flags the field, and the messages that do, joined by "; ".
    bool Flags(Field field) const;
    std::string MessagesFor(Field field) const;
    // Every message joined by "; ", appended to `out` (the batch's column).
    void AppendJoined(std::string& out) const;

  private:
    void Check(const FieldAccess& fields, int currentYear, const Engine* engine);
    std::string& Next(std::span<const Field> fields);

    std::vector<InputWarning> warnings_;
    std::size_t count_ = 0;
};

// The year it is now, by the local clock, for the check of the year of construction.
int CurrentYear();

}  // namespace heatload
