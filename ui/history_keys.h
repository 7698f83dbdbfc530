#pragma once

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in an input field undo and redo through the document's
// history: a line edit's own undo would change a field behind the history's back.

#include <QObject>

class QUndoStack;
class QWidget;

namespace heatload {

class HistoryKeys final : public QObject {
    Q_OBJECT

public:
    HistoryKeys(QUndoStack& history, QObject* parent);
    // The field's undo and redo keys go to the history from now on.
    void Watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QUndoStack& history_;
};

}  // namespace heatload
