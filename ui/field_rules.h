#pragma once

// The rules that keep typed text numeric and dependent fields up to date.

#include <QObject>
#include <optional>

#include "engine/fields.h"

class QComboBox;
class QLineEdit;

namespace heatload {

class WindowFields;

// The key filter of the numeric fields: what a typed character becomes, given the field's
// text — the character to insert, or nothing when the key is cancelled. A full stop becomes
// the comma; a second comma or minus is cancelled; only digits, the comma, the minus,
// Backspace and Enter pass.
std::optional<QChar> VvodChisel1(QChar key, const QString& text);

// Applies VvodChisel1 to the characters typed into a line edit, before they reach it.
// Editing keys and shortcuts (Delete, arrows, Home/End, selection, undo, copy, paste) are
// left to the line edit; pasted text is not filtered.
class NumberKeyFilter final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    void Watch(QLineEdit* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// An emptied field gets "0", selected with the caret at the start, so that the next typed
// character replaces it.
void InstallEmptyFieldRule(QLineEdit* field);

// The design wind speed is at least 1 m/s: a text that reads below 1 becomes "1"; an emptied
// field becomes "1", selected; a text that does not read as a number is left alone.
void InstallWindMinimum(QLineEdit* field);

// Copies the heating duration into the ventilation duration of the settings window after
// every change (after the empty-field rule has refilled it).
void InstallMirror(QLineEdit* from, QLineEdit* to);

// The rules of every field of a window as its record names them: the number-key filter, the
// empty-field rule or the wind minimum, completion of the editable lists. `owner` keeps the
// key filter.
void InstallFieldRules(QObject* owner, const WindowFields& fields, Window window);

// Completion of an editable drop-down list: typed text that begins an entry is completed to
// it and selects it; text that matches no entry leaves no selection (index -1).
void InstallEntryCompletion(QComboBox* list);

}  // namespace heatload
