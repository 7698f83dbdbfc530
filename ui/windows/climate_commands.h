#pragma once

// "Справочник климатических данных…" and "Удалить справочник": the user's own climate
// directory loaded into the program's data folder, or left for the built-in one.

class QMenu;
class QWidget;

namespace heatload {

class ClimateLibrary;
class Dialogs;

// Adds the two commands to `menu`; "Удалить справочник" is enabled while there is a directory
// of the user's. Messages belong to `window`.
void AddClimateDirectoryItems(QMenu& menu, ClimateLibrary& library, Dialogs& dialogs,
                              QWidget& window);

// Asks for a directory file (and its edition when the file has no column `source`) and loads
// it; a file refused is said with its line and column, and the library stays as it was.
void LoadClimateDirectory(ClimateLibrary& library, Dialogs& dialogs, QWidget& window);

// Asks first, then goes back to the built-in directory.
void RemoveClimateDirectory(ClimateLibrary& library, Dialogs& dialogs, QWidget& window);

}  // namespace heatload
