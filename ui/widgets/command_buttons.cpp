// Buttons that perform the actions of the windows' menus.
#include "ui/widgets/command_buttons.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace heatload {

// The action is owned by the window. Adding it to the window as well as to the menu makes its
// WindowShortcut work anywhere in that window, even while the menu is closed.
QAction* AddCommand(QWidget& window, QMenu& menu, const char* name, const QString& text,
                    const QKeySequence& keys) {
    auto* action = new QAction(text, &window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    menu.addAction(action);
    return action;
}

// Mnemonic ampersands are dropped and the shortcut is appended in the platform's notation:
// "&Открыть" with Ctrl+O gives "Открыть (Ctrl+O)".
QString TipOf(const QAction& action) {
    QString text = action.text();
    text.remove(QLatin1Char('&'));
    if (action.shortcut().isEmpty()) return text;
    return text + QStringLiteral(" (") + action.shortcut().toString(QKeySequence::NativeText) +
           QLatin1Char(')');
}

// follow copies the action's text, tooltip and enabled state once, then again on every changed
// signal. The connection's context is the button, so the copying stops when the button goes.
QPushButton* ButtonFor(QAction& action, const char* name, QWidget* parent) {
    auto* button = new QPushButton(action.text(), parent);
    button->setObjectName(QString::fromLatin1(name));
    const auto follow = [button, &action] {
        button->setText(action.text());
        button->setToolTip(TipOf(action));
        button->setEnabled(action.isEnabled());
    };
    follow();
    QObject::connect(&action, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, &action, &QAction::trigger);
    return button;
}

}  // namespace heatload
