#pragma once

// The number-key filter on the numeric fields' events: typed keys, pastes, drops and the
// mouse's selections, so that what the field holds is what was typed.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <optional>

#include "ui/widgets/number_keys.h"

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace heatload {

// Applies VvodChisel1 to the characters typed into a line edit, before they reach it: a key
// that replaces a selection is judged against the text without it, and a minus or a comma
// typed over a part of the number whose rest keeps its own makes what was typed over the part
// the whole number (JudgeKey). A key refused is said in the status bar, which and why, and the
// field shows it for a moment. A double click selects the whole number, as Ctrl+A does. Text
// pasted (Ctrl+V, Shift+Insert, the context menu, the middle button) or dropped goes through
// the same filter a character at a time, and the status bar says what was dropped. Editing
// keys and the other shortcuts (Delete, arrows, Home/End, selection, undo, copy) are left to
// the line edit.
class NumberKeyFilter final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    void Watch(QLineEdit* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What was typed over a selection of one field, from where the selection began, and the
    // field's text after it: it goes on while the field shows that text with the caret after
    // what was typed, and no other key, click or change came in between.
    struct TypedOver {
        QPointer<QLineEdit> field;
        int start = 0;
        QString typed;
        QString text;
    };

    bool FilterKey(QLineEdit& field, const QKeyEvent& key);
    void PasteFiltered(QLineEdit& field, const QString& text);
    bool ShowContextMenu(QLineEdit& field, const QContextMenuEvent& event);
    bool FilterDrop(QLineEdit& field, QDropEvent& event);
    bool FilterMouse(QLineEdit& field, const QMouseEvent& mouse);
    // What was typed over a selection of the field and still stands, if anything.
    std::optional<TypedOver> Continuing(QLineEdit& field) const;
    // What a key or a paste goes on: what is typed over a selection, or over the field's
    // selection, made afresh; nothing without one.
    std::optional<TypedOver> GoingOn(QLineEdit& field) const;
    // The field's text outside what was typed and outside the selection.
    static QString Rest(const QLineEdit& field, const std::optional<TypedOver>& over);
    void Keep(QLineEdit& field, std::optional<TypedOver> over);

    std::optional<TypedOver> typedOver_;
    // The last double click, for the third click that keeps the whole number selected, and
    // whether its button is still held.
    QPointer<QLineEdit> doubleClicked_;
    QElapsedTimer doubleClickTime_;
    QPoint doubleClickPoint_;
    bool doubleClickHeld_ = false;
};

}  // namespace heatload
