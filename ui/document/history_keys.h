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
    // The field's undo and redo keys go to the history from now on. A list field's keys are
    // taken where the list has them, before it hands them to its own line edit, whose undo
    // would change the text behind the history's back.
    void Watch(QWidget* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QUndoStack& history_;
};

}  // namespace heatload
