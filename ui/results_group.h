#pragma once

// The main window's results: "Результаты расчета", a tab for each group of results.

class QWidget;

namespace heatload {

class Dialogs;
class WindowFields;

// The group with its result fields, each registered with `fields`, and their help buttons.
QWidget* BuildResultsGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs);

}  // namespace heatload
