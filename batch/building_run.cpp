// One building outside the windows: its inputs put into the field set, one calculation run.
#include "batch/building_run.h"

#include "engine/failure.h"

namespace heatload {

bool PutFieldText(FieldSet& fields, Field field, std::string_view text) {
    if (!IsChoice(field)) {
        fields.SetFieldText(field, text);
        return true;
    }
    const std::optional<int> index = EntryIndexFromText(field, text);
    if (!index) return false;
    fields.Select(field, *index);
    return true;
}

std::optional<RunFailure> RunCalculation(Engine& engine) {
    try {
        engine.Button1Click();
    } catch (const Failure& failure) {
        return RunFailure{ErrorBoxText(failure), failure.Context(), failure.Reason()};
    }
    return std::nullopt;
}

}  // namespace heatload
