#pragma once

#include <QString>
#include <string_view>

#include "engine/fields.h"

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

QString FromUtf8(std::string_view text);

// A text, or a file's path, as a message of the windows echoes it: control characters
// escaped and shortened as on the command line (batch/text_checks.h), so that a huge name can
// neither stall the error box nor run off the screen.
QString Echoed(const QString& text);
QString EchoedFilePath(const QString& path);

// The control of a field, named after it, holding its default text (and entries), registered
// with its window's fields. A result is read-only, the other fields the program writes are
// disabled.
QLineEdit* MakeEdit(QWidget* parent, Field field, WindowFields& fields);
QComboBox* MakeCombo(QWidget* parent, Field field, WindowFields& fields);

// The small square "?" button beside a field that has a help text: its accessible name says
// which value it explains, a click shows the text. Nothing for a field without help.
QPushButton* MakeHelpButton(QWidget* parent, Field field, Dialogs& dialogs);

// Shows a result as stale (a dimmed text and the accessible description "не соответствует
// исходным данным") or as belonging to the inputs; its text stays as it is.
void ShowStale(QLineEdit* result, bool stale);

// Escape and Ctrl+W hide the window, as its close button does.
void AddHideShortcuts(QWidget* window);

// Adds a row: the wrapping label (the field's buddy, its text the field's accessible name),
// the field and, if given, the help button.
QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
               QPushButton* help = nullptr);
// The same row for a field: its label, its control and its help button, if it has one.
QLabel* AddFieldRow(QGridLayout* grid, int row, Field field, QWidget* control, Dialogs& dialogs);

}  // namespace heatload
