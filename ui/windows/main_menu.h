#pragma once

// The main window's menu bar: "Файл", "Правка", "Выход", "Настройки" (the settings window
// and the climate directory), "Технический лист",
// "Здания", "Отчет" and "Справка", each top-level item with its Alt accelerator.

#include <QUrl>
#include <functional>

#include "ui/document/history_actions.h"

class QMainWindow;

namespace heatload {

class Dialogs;
class DocumentFiles;
class ReportCommands;
class ClimateLibrary;

// What the items do: the document's and the report's menus come from their own commands,
// "Правка" steps the document's history, the other windows are shown by the main window, and
// "Справка" shows the literature or opens the feedback page in the browser.
struct MainMenuItems {
    DocumentFiles& files;
    HistoryActions history;
    ReportCommands& reports;
    Dialogs& dialogs;
    QUrl feedbackAddress;
    std::function<void()> showSettings;
    std::function<void()> showSheet;
    std::function<void()> showBuildings;
    // "Настройки" → "Справочник климатических данных…", "Удалить справочник".
    ClimateLibrary* climate = nullptr;
    // "Настройки" → "Климат по населенному пункту…" (Ctrl+L) for the building shown.
    std::function<void()> fillClimate = {};
};

// Fills the window's menu bar; Ctrl+Q closes the window, F1 opens "Справка".
void BuildMainMenu(QMainWindow& window, const MainMenuItems& items);

}  // namespace heatload
