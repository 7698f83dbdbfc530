#pragma once

// The main window's groups of fields: climate data, building data, and the results on four
// tabs, each field's control registered with the window's fields.

class QWidget;

namespace heatload {

class Dialogs;
class WindowFields;

QWidget* BuildClimateGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs);
QWidget* BuildBuildingGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs);
QWidget* BuildResultsGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs);

}  // namespace heatload
