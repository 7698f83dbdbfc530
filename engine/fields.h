#pragma once

// The fields the engine reads and writes, their records, and how the engine reaches them.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace heatload {

enum class Window { Main, Settings };

// Every field the engine reads or writes, named after its window and control, in the order
// of the program's field table.
enum class Field {
    MainEdit2,
    MainEdit6,
    MainEdit11,
    MainEdit12,
    MainEdit3,
    MainEdit5,
    MainEdit4,
    MainComboBox1,
    MainEdit1,
    MainEdit7,
    MainEdit8,
    MainEdit9,
    MainEdit10,
    MainEdit19,
    MainEdit13,
    MainEdit14,
    MainEdit15,
    MainEdit21,
    MainEdit16,
    MainEdit17,
    MainEdit18,
    MainEdit20,
    MainEdit22,
    MainEdit23,
    MainEdit24,
    MainEdit25,
    SettingsEdit1,
    SettingsEdit2,
    SettingsEdit3,
    SettingsEdit5,
    SettingsEdit6,
    SettingsEdit7,
    SettingsEdit8,
    SettingsEdit9,
    SettingsEdit4,
    SettingsEdit10,
    SettingsEdit11,
    SettingsComboBox2,
    SettingsComboBox3,
    SettingsComboBox4,
    SettingsComboBox1,
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::SettingsComboBox1) + 1;

// The sixteen result fields stand together in the table, from the hourly heating load to the
// total hourly gas.
inline constexpr Field kFirstResult = Field::MainEdit8;
inline constexpr Field kLastResult = Field::MainEdit25;
inline constexpr std::size_t kResultCount =
    static_cast<std::size_t>(kLastResult) - static_cast<std::size_t>(kFirstResult) + 1;

// Who puts a field's text there: the user, the run (indoor temperature and results), or the
// copy of another field (the ventilation duration mirrors the heating duration).
enum class Source { Typed, Run, Mirror };

// What a change of the field's text sets off in the windows.
enum class TextRule {
    None,
    RefillZero,   // an emptied field gets "0", selected
    WindMinimum,  // a value below 1 becomes "1"
};

// How the report, a document an engineer signs, names a field: the windows keep their own
// texts, misspellings included, while the report writes correct Russian, units as a document
// writes them (м³, one sign for the degree) and, for a choice field, its entries' wording in
// the order of the window's entries.
struct ReportLabel {
    std::string_view text;
    std::string_view unit = {};
    std::span<const std::string_view> entries = {};
};

// The short names of a result where a table or a chart has no room for its label: the buildings
// window's column heading (broken into lines for a narrow column, its unit included), the
// summary's column heading (for an hourly load the heading over its МВт and Гкал/ч columns)
// and the label of its bar in the report's charts; empty where the result is not shown there.
struct ShortNames {
    std::string_view column = {};
    std::string_view summary = {};
    std::string_view chart = {};
};

// Everything the program knows of one field; the windows, the report, the command line and
// the batch files all take a field's facts from here.
struct FieldInfo {
    Field field;
    Window window;
    std::string_view control;      // designer name of the control, e.g. "Edit2"
    std::string_view meaning;      // what the field holds, for the command line's help
    std::string_view label;        // the window's label (UTF-8), blanks included
    std::string_view unit = {};    // the unit the report shows in a column of its own
    std::string_view defaultText;  // text at start-up; for a choice field its first entry
    std::span<const std::string_view> entries = {};  // entries of a choice field, else empty
    bool editableChoice = false;  // a choice field that also accepts free text (index -1)
    Source source = Source::Typed;
    bool numberKeys = false;  // typed keys pass the number-key filter
    TextRule rule = TextRule::None;
    std::string_view helpButton = {};  // object name of the "?" button beside it, if any
    std::string_view help = {};        // the text that button shows
    ReportLabel reportLabel = {};      // the field as the report names it
    ShortNames shortNames = {};        // a result's names in the tables and charts
};

// The field set in the order of the program's field table.
std::span<const FieldInfo> AllFields();
const FieldInfo& InfoOf(Field field);
inline bool IsChoice(Field field) { return !InfoOf(field).entries.empty(); }
inline std::string_view LabelOf(Field field) { return InfoOf(field).label; }
// The window's label as a sentence or a table names the field: without the unit it ends in
// (and the blanks and ";" after it).
std::string FieldName(Field field);
// The indoor temperature and the result fields: the run writes them.
inline bool IsWrittenByTheRun(Field field) { return InfoOf(field).source == Source::Run; }
inline bool IsResult(Field field) { return field >= kFirstResult && field <= kLastResult; }
// The sixteen results, in the order of the field table.
std::span<const Field> ResultFields();
// The fields the user gives (typed, chosen or mirrored), in the order of the field table.
std::span<const Field> InputFields();

// The heating duration of the main window is copied into the ventilation duration of the
// settings window on every change.
inline constexpr Field kMirroredFrom = Field::MainEdit11;
inline constexpr Field kMirroredTo = Field::SettingsEdit4;

// The entry index a text names for a choice field: a whole number from 0 (from -1 for a list
// that takes free text) to the last entry; nothing for any other text.
std::optional<int> EntryIndexFromText(Field field, std::string_view text);

// The four groups of results, as the result tabs and the report show them.
struct ResultGroup {
    std::string_view caption;
    std::array<Field, 4> fields;
};
std::span<const ResultGroup> ResultGroups();

// "main.Edit2", "settings.ComboBox1": the key a field is named by outside the windows.
std::string FieldKey(Field field);
std::optional<Field> FieldFromKey(std::string_view key);

// How the engine reaches the fields: the windows implement it on their controls, the
// in-memory field set below implements it headless.
class FieldAccess {
  public:
    virtual ~FieldAccess() = default;
    // The field's text, valid until the field changes or its text is asked for again.
    virtual std::string_view FieldText(Field field) const = 0;
    virtual void SetFieldText(Field field, std::string_view text) = 0;
    // ItemIndex of a drop-down list: 0-based, -1 when its text matches no entry.
    virtual int SelectedIndex(Field field) const = 0;
};

// The fields without any window, holding the start-up defaults until changed.
class FieldSet final : public FieldAccess {
  public:
    FieldSet();

    std::string_view FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    int SelectedIndex(Field field) const override;

    // Back to the start-up defaults. Only the fields written since the last reset are put
    // back, so that a batch row costs its own cells rather than the whole field table.
    void Reset();
    // Whether the field may differ from its default: it was written since the last reset.
    bool Written(Field field) const { return written_[static_cast<std::size_t>(field)]; }

    // Selects an entry of a choice field (its text becomes the entry's); -1 leaves free text.
    void Select(Field field, int index);

  private:
    void MarkWritten(std::size_t index);

    std::array<std::string, kFieldCount> texts_;
    std::array<int, kFieldCount> selected_{};
    std::array<bool, kFieldCount> written_{};
    std::array<std::size_t, kFieldCount> writtenList_{};  // the written fields, in order
    std::size_t writtenCount_ = 0;
};

}  // namespace heatload
