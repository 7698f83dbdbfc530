#pragma once

// Commands that are both a menu item and a button: the action holds the text, the shortcut and
// whether it can be performed, and the button follows it.

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace heatload {

// An action of `window` named `name` in `menu`, its shortcut active wherever the window has
// the focus.
QAction* AddCommand(QWidget& window, QMenu& menu, const char* name, const QString& text,
                    const QKeySequence& keys = {});

// A button that performs the action, enabled and shown as the action is, its tooltip naming
// the shortcut the menu shows. The shortcut stays the action's alone, so that the key is
// never ambiguous.
QPushButton* ButtonFor(QAction& action, const char* name, QWidget* parent);

// "Экспорт результатов… (Ctrl+Shift+E)": the action's text and shortcut as a tooltip says it.
QString TipOf(const QAction& action);

}  // namespace heatload
