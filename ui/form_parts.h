#pragma once

#include <QString>
#include <string_view>

#include "fields.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace heatload {

// The look shared by the windows: cream background, pale green fields.
void PaintWindow(QWidget* window);
void PaintField(QWidget* field);

QString FromUtf8(std::string_view text);

// The control of a field, named after it, holding its default text (and entries).
QLineEdit* MakeEdit(QWidget* parent, Field field);
QComboBox* MakeCombo(QWidget* parent, Field field);
// A small square "?" button whose accessible name says which value it explains.
QPushButton* MakeHelpButton(QWidget* parent, const QString& name, const QString& explains);

// Adds a row: the wrapping label (the field's buddy, its text the field's accessible name),
// the field and, if given, the help button.
QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
               QPushButton* help = nullptr);

}  // namespace heatload
