// The undo and redo actions of a document's history.
#include "ui/document/history_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QWidget>

namespace heatload {
namespace {

// "Отменить" alone, or with the step after a colon; an "&" of a building's name stays a
// character rather than marking a shortcut.
void Name(QAction* action, const QString& verb, QString step) {
    // A step such as «удаление здания «A&B»» becomes «A&&B», which the menu shows with a single
    // "&".
    step.replace(QLatin1Char('&'), QStringLiteral("&&"));
    action->setText(step.isEmpty() ? verb : verb + QStringLiteral(": ") + step);
}

QAction* MakeAction(QWidget& window, const char* name, const QList<QKeySequence>& keys) {
    // The action is parented to the window and added to it, so its shortcuts work while the window
    // is active even without a menu, and it is deleted along with the window.
    auto* action = new QAction(&window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    window.addAction(action);
    return action;
}

}  // namespace

HistoryActions MakeHistoryActions(QWidget& window, QUndoStack& history) {
    const QString undoVerb = QStringLiteral("Отменить");
    const QString redoVerb = QStringLiteral("Повторить");
    QAction* undo = MakeAction(window, "MenuUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo = MakeAction(
        window, "MenuRedo",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const auto show = [=, &history] {
        Name(undo, undoVerb, history.undoText());
        Name(redo, redoVerb, history.redoText());
        undo->setEnabled(history.canUndo());
        redo->setEnabled(history.canRedo());
    };
    // Called once so that both actions have the right text and state before any change.
    show();
    // With undo as the context object, the connection ends when that action is deleted.
    QObject::connect(&history, &QUndoStack::indexChanged, undo, show);
    QObject::connect(undo, &QAction::triggered, &history, &QUndoStack::undo);
    QObject::connect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    return {undo, redo};
}

QMenu* AddEditMenu(QMenuBar& bar, const HistoryActions& actions) {
    QMenu* edit = bar.addMenu(QStringLiteral("&Правка"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->menuAction()->setObjectName(QStringLiteral("MenuEditAction"));
    edit->addAction(actions.undo);
    edit->addAction(actions.redo);
    return edit;
}

}  // namespace heatload
