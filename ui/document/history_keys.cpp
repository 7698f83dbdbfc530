// The undo and redo keys of the input fields, taken from the fields for the document's history.
#include "ui/document/history_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUndoStack>
#include <QWidget>
#include <optional>

namespace heatload {
namespace {

enum class Step { Undo, Redo };

std::optional<Step> StepOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) return Step::Undo;
    if (key.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return Step::Redo;
    }
    if (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) return Step::Redo;
    return std::nullopt;
}

}  // namespace

HistoryKeys::HistoryKeys(QUndoStack& history, QObject* parent)
    : QObject(parent), history_(history) {}

// An editable list keeps the focus itself and passes its keys to its line edit by calling it
// directly, past the line edit's filters: the keys are taken on the list, and on its line edit
// too for a key sent to it.
void HistoryKeys::Watch(QWidget* field) {
    field->installEventFilter(this);
    if (auto* list = qobject_cast<QComboBox*>(field);
        list != nullptr && list->lineEdit() != nullptr) {
        list->lineEdit()->installEventFilter(this);
    }
}

// The field claims the keys before the window's shortcuts see them, as a line edit does for its
// own undo, and the key press then steps the history instead of the field.
bool HistoryKeys::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    const std::optional<Step> step = StepOf(static_cast<const QKeyEvent&>(*event));
    if (!step) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (*step == Step::Undo) {
        history_.undo();
    } else {
        history_.redo();
    }
    return true;
}

}  // namespace heatload
