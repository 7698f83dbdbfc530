#pragma once

// The rules that keep typed text numeric and dependent fields up to date.

#include <QObject>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields.h"
#include "ui/widgets/number_keys_filter.h"

class QComboBox;
class QLineEdit;

namespace heatload {

class WindowFields;

// An emptied field gets "0", selected with the caret at the start, so that the next typed
// character replaces it.
void InstallEmptyFieldRule(QLineEdit* field);

// The design wind speed is at least 1 m/s: a text that reads below 1 becomes "1", and the
// status bar says so; an emptied field becomes "1", selected; a text that does not read as a
// number is left alone.
void InstallWindMinimum(QLineEdit* field);

// Copies the heating duration into the ventilation duration of the settings window after
// every change (after the empty-field rule has refilled it).
void InstallMirror(QLineEdit* from, QLineEdit* to);

// The rules of every field of a window as its record names them: the number-key filter, the
// empty-field rule or the wind minimum, completion of the editable lists. `owner` keeps the
// key filter.
void InstallFieldRules(QObject* owner, const WindowFields& fields, Window window);

// The indoor design temperature that follows the building's purpose (its entry's index) at the
// design outdoor temperature typed; nothing for free text in the list, which selects no
// purpose. An outdoor text that is no number is a failure, for the run to report.
std::optional<std::string> IndoorTemperatureFor(int purpose, std::string_view outdoor);

// Completion of an editable drop-down list: typed text that begins an entry is completed to
// it and selects it; text that matches no entry leaves no selection (index -1).
void InstallEntryCompletion(QComboBox* list);

}  // namespace heatload
