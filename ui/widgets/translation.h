#pragma once

// Qt's own texts in Russian.

class QCoreApplication;

namespace heatload {

// Loads Qt's own Russian texts (qtbase_ru from Qt's translations folder) into the application,
// whatever the system locale, since the program's user interface is Russian by design: the
// buttons of message boxes, the file and print dialogs and the fields' context menus.
// Returns false when the translation is not installed; Qt's texts then stay English.
bool InstallQtRussian(QCoreApplication& application);

}  // namespace heatload
