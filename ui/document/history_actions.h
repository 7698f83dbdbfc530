#pragma once

// "Отменить" and "Повторить" of a document's history, and the "Правка" menu that holds them.

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class QWidget;

namespace heatload {

struct HistoryActions {
    QAction* undo;
    QAction* redo;
};

// The two actions of `window`, each naming the step it undoes or redoes ("Отменить: удаление
// здания «Баня»") and disabled when there is none: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo.
HistoryActions MakeHistoryActions(QWidget& window, QUndoStack& history);

// Adds the "Правка" menu with the two actions to the menu bar.
QMenu* AddEditMenu(QMenuBar& bar, const HistoryActions& actions);

}  // namespace heatload
