#pragma once

// The controls and the look the windows share: field controls, "?" buttons, rows.

#include <QString>
#include <string_view>

#include "engine/fields.h"
#include "report/utf8.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace heatload {

class Dialogs;
class WindowFields;

// The look shared by the windows: cream background, pale green fields.
void PaintWindow(QWidget* window);
void PaintField(QWidget* field);

// The control of a field, named after it, holding its default text (and entries), registered
// with its window's fields. A result is read-only, the other fields the program writes are
// disabled.
QLineEdit* MakeEdit(QWidget* parent, Field field, WindowFields& fields);
QComboBox* MakeCombo(QWidget* parent, Field field, WindowFields& fields);

// The small square "?" button beside a field that has a help text: its accessible name says
// which value it explains, a click shows the text. Nothing for a field without help.
QPushButton* MakeHelpButton(QWidget* parent, Field field, Dialogs& dialogs);

// Whether a result belongs to the inputs: current; stale (a dimmed text and the accessible
// description "не соответствует исходным данным"); or not computed yet, before the first run
// of the building shown (dimmed, "расчет не выполнен"). Its text stays as it is.
enum class ResultState { Current, Stale, NotComputed };
void ShowResultState(QLineEdit* result, ResultState state);

// A message in the status bar of the widget's window for a few seconds: what a rule did to
// what was typed or pasted. Nothing when the window has no status bar.
void ShowStatusMessage(QWidget* widget, const QString& message);

// Escape and Ctrl+W hide the window, as its close button does.
void AddHideShortcuts(QWidget* window);

// Adds a row: the wrapping label (the field's buddy, its text the field's accessible name),
// the field and, if given, the help button.
QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
               QPushButton* help = nullptr);
// The same row for a field: its label, its control and its help button, if it has one.
QLabel* AddFieldRow(QGridLayout* grid, int row, Field field, QWidget* control, Dialogs& dialogs);

}  // namespace heatload
