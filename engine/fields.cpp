// The fields as the program reaches them: their groups, keys and names, and the field set
// without windows.
#include "engine/fields.h"

#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

namespace heatload {
namespace {

using namespace std::string_view_literals;

// Any window other than Main yields "settings". So FieldKey gives "main.Edit2" for MainEdit2 and
// "settings.Edit2" for SettingsEdit2, which share a control name.
constexpr std::string_view WindowKey(Window window) {
    return window == Window::Main ? "main" : "settings";
}

std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

}  // namespace

std::span<const ResultGroup> ResultGroups() {
    static constexpr ResultGroup kGroups[] = {
        {"Часовые тепловые нагрузки"sv,
         {Field::MainEdit8, Field::MainEdit9, Field::MainEdit10, Field::MainEdit19}},
        {"Годовые тепловые нагрузки"sv,
         {Field::MainEdit13, Field::MainEdit14, Field::MainEdit15, Field::MainEdit21}},
        {"Расход газа (годовой)"sv,
         {Field::MainEdit16, Field::MainEdit17, Field::MainEdit18, Field::MainEdit20}},
        {"Расход газа (часовой)"sv,
         {Field::MainEdit22, Field::MainEdit23, Field::MainEdit24, Field::MainEdit25}},
    };
    return kGroups;
}

// Counts up from kFirstResult instead of filtering the table, which is valid because
// ResultsStandTogether proves the results contiguous. The array is built once, at compile time.
std::span<const Field> ResultFields() {
    static constexpr auto kResults = [] {
        std::array<Field, kResultCount> results{};
        for (std::size_t i = 0; i < kResultCount; ++i) {
            results[i] = static_cast<Field>(static_cast<std::size_t>(kFirstResult) + i);
        }
        return results;
    }();
    return kResults;
}

// Built on first call and kept, in table order. A function-local static is initialised only once,
// even with concurrent callers.
std::span<const Field> InputFields() {
    static const std::vector<Field> kInputs = [] {
        std::vector<Field> inputs;
        for (const FieldInfo& info : AllFields()) {
            if (!IsWrittenByTheRun(info.field)) inputs.push_back(info.field);
        }
        return inputs;
    }();
    return kInputs;
}

// Trims trailing spaces and semicolons, then a trailing ", unit". For example, "Расчетная тепловая
// нагрузка отопления здания (часовая), МВт;" with unit "МВт" loses ";" and then ", МВт". A label
// not ending in its unit, or a field without a unit, keeps its full text.
std::string FieldName(Field field) {
    const FieldInfo& info = InfoOf(field);
    std::string_view label = info.label;
    while (!label.empty() && (label.back() == ' ' || label.back() == ';')) label.remove_suffix(1);
    const std::string unit = ", " + std::string(info.unit);
    if (!info.unit.empty() && label.ends_with(unit)) label.remove_suffix(unit.size());
    return std::string(label);
}

// The whole text must be a decimal integer: "1" passes, while " 1" or "1.0" fail, because
// from_chars skips no spaces and end must reach the text's end. -1 passes only for an editable
// list, and "2" fails for the two-entry risers list.
std::optional<int> EntryIndexFromText(Field field, std::string_view text) {
    const FieldInfo& info = InfoOf(field);
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    const int lowest = info.editableChoice ? -1 : 0;
    if (error != std::errc() || end != text.data() + text.size() || index < lowest ||
        index >= static_cast<int>(info.entries.size())) {
        return std::nullopt;
    }
    return index;
}

std::string FieldKey(Field field) {
    const FieldInfo& info = InfoOf(field);
    return std::string(WindowKey(info.window)) + "." + std::string(info.control);
}

// Linear search for an exact "window.control" match, so "Main.Edit2" or "main.Edit2x" find
// nothing.
std::optional<Field> FieldFromKey(std::string_view key) {
    for (const FieldInfo& info : AllFields()) {
        const std::string_view window = WindowKey(info.window);
        if (key.size() == window.size() + 1 + info.control.size() && key.starts_with(window) &&
            key[window.size()] == '.' && key.substr(window.size() + 1) == info.control) {
            return info.field;
        }
    }
    return std::nullopt;
}

FieldSet::FieldSet() {
    for (const FieldInfo& info : AllFields()) texts_[IndexOf(info.field)].assign(info.defaultText);
}

// Restores only the fields written since the last Reset, walking writtenList_ rather than all
// fields, and sets their selection back to 0.
void FieldSet::Reset() {
    const std::span<const FieldInfo> all = AllFields();
    for (std::size_t i = 0; i < writtenCount_; ++i) {
        const std::size_t index = writtenList_[i];
        texts_[index].assign(all[index].defaultText);
        selected_[index] = 0;
        written_[index] = false;
    }
    writtenCount_ = 0;
}

// The written_ flag keeps each index in writtenList_ at most once, so writtenCount_ never exceeds
// the number of distinct fields written.
void FieldSet::MarkWritten(std::size_t index) {
    if (written_[index]) return;
    written_[index] = true;
    writtenList_[writtenCount_++] = index;
}

std::string_view FieldSet::FieldText(Field field) const { return texts_[IndexOf(field)]; }

void FieldSet::SetFieldText(Field field, std::string_view text) {
    MarkWritten(IndexOf(field));
    texts_[IndexOf(field)].assign(text);
}

int FieldSet::SelectedIndex(Field field) const { return selected_[IndexOf(field)]; }

void FieldSet::Select(Field field, int index) {
    const FieldInfo& info = InfoOf(field);
    const int count = static_cast<int>(info.entries.size());
    // Out-of-range indices, and -1 on a fixed list, throw before anything is marked or assigned,
    // so a failed Select leaves the set unchanged.
    if (index < -1 || index >= count || (index == -1 && !info.editableChoice)) {
        throw std::out_of_range("no such entry in " + FieldKey(field));
    }
    MarkWritten(IndexOf(field));
    selected_[IndexOf(field)] = index;
    // Assigned in place, so that a batch row reuses the text's buffer instead of allocating.
    if (index >= 0) {
        texts_[IndexOf(field)].assign(info.entries[index]);
    } else {
        texts_[IndexOf(field)].clear();
    }
}

}  // namespace heatload
