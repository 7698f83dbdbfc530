// The value the selected buildings share in a field or a descriptive entry.
#include "ui/widgets/field_value.h"

namespace heatload {
namespace {

// A building's text as its run reads it: an empty cell keeps the field's default, and a
// choice field's entry is compared by its index ("" and "0" are the first entry).
std::string Effective(const Building& building, const FieldValue& target) {
    if (target.detail) return std::string(building.DetailText(*target.detail));
    const std::string_view cell = building.InputText(target.field);
    if (IsChoice(target.field)) {
        if (cell.empty()) return "0";
        const std::optional<int> entry = EntryIndexFromText(target.field, cell);
        return entry ? std::to_string(*entry) : std::string(cell);
    }
    return std::string(cell.empty() ? InfoOf(target.field).defaultText : cell);
}

}  // namespace

std::optional<std::string> SelectedBuildings::SharedText(const FieldValue& target) const {
    if (indexes.empty()) return std::nullopt;
    std::string shared = Effective(all[indexes.front()], target);
    for (int index : indexes.subspan(1)) {
        if (Effective(all[index], target) != shared) return std::nullopt;
    }
    return shared;
}

}  // namespace heatload
