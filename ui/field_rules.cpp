// The rules that keep typed text numeric and dependent fields up to date.
#include "ui/field_rules.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "engine/failure.h"
#include "engine/number_text.h"
#include "ui/controls.h"
#include "ui/number_keys.h"
#include "ui/window_fields.h"

namespace heatload {
namespace {

constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);

void SelectRefill(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setSelection(text.size(), -text.size());  // selected, caret at the start
}

// Whether a key press is an editing key or a shortcut rather than a typed character.
bool IsEditingKey(const QKeyEvent& key) {
    // Ctrl (with or without Shift) makes a shortcut; with Alt or Meta a line edit still
    // inserts the character, so those go through the filter.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::ControlModifier) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        return true;
    }
    const QString text = key.text();
    if (text.isEmpty()) return true;  // arrows, Home/End, function keys
    const QChar c = text.front();
    return c != kBackspace && c != kEnter && (c.category() == QChar::Other_Control);
}

}  // namespace


void NumberKeyFilter::Watch(QLineEdit* field) {
    field->installEventFilter(this);
    // Text composed by an input method would arrive unfiltered; numbers need none.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

namespace {

// The field's text as it will be once a key or a paste replaces its selection.
QString TextWithoutSelection(const QLineEdit& field) {
    QString text = field.text();
    if (field.hasSelectedText()) text.remove(field.selectionStart(), field.selectionLength());
    return text;
}

// Puts the text in place of the selection, or at the caret, as if typed; the status bar says
// what was dropped on the way.
void PasteFiltered(QLineEdit& field, const QString& text) {
    const PastedNumber pasted = FilterPasted(text, TextWithoutSelection(field));
    if (!pasted.text.isEmpty()) field.insert(pasted.text);
    if (const QString message = PasteMessage(pasted); !message.isEmpty()) ShowStatusMessage(&field, message);
}

bool FilterKey(QLineEdit& field, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        PasteFiltered(field, QGuiApplication::clipboard()->text());
        return true;
    }
    if (IsEditingKey(key)) return false;
    const QString typed = key.text();
    if (typed.size() != 1) return true;  // several characters at once are not typing
    // A key that replaces a selection is judged against the text without it, so that "-"
    // typed over a selected "-32" begins the new value rather than being cancelled.
    const std::optional<QChar> accepted =
        VvodChisel1(typed.front(), field.hasSelectedText() ? TextWithoutSelection(field) : field.text());
    if (!accepted) return true;
    if (*accepted == typed.front()) return false;  // the field handles it as typed
    field.insert(QString(*accepted));             // the full stop, typed as a comma
    return true;
}

// The field's own menu, its paste filtered; the paste is told by Qt's own text for it.
bool ShowContextMenu(QLineEdit& field, const QContextMenuEvent& event) {
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    menu->setObjectName(QStringLiteral("NumberFieldMenu"));
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != paste) continue;
        action->setObjectName(QStringLiteral("NumberFieldPaste"));
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        // The selection as the menu found it: the menu taking the focus may have cleared it.
        const int start = field.selectionStart(), length = field.selectionLength();
        QObject::connect(action, &QAction::triggered, &field, [&field, start, length] {
            if (length > 0) field.setSelection(start, length);
            PasteFiltered(field, QGuiApplication::clipboard()->text());
        });
    }
    menu->exec(event.globalPos());
    return true;
}

// Text dragged in from elsewhere is put where it is dropped, filtered; moving the field's own
// selection is left to the field, since it brings in nothing new.
bool FilterDrop(QLineEdit& field, QDropEvent& event) {
    if (!event.mimeData()->hasText() || event.source() == &field) return false;
    field.deselect();
    field.setCursorPosition(field.cursorPositionAt(event.position().toPoint()));
    PasteFiltered(field, event.mimeData()->text());
    event.acceptProposedAction();
    return true;
}

// The middle button pastes the desktop's selection, as a line edit does, filtered.
bool FilterSelectionPaste(QLineEdit& field, const QMouseEvent& mouse) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
    field.deselect();
    field.setCursorPosition(field.cursorPositionAt(mouse.position().toPoint()));
    PasteFiltered(field, clipboard->text(QClipboard::Selection));
    return true;
}

}  // namespace

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr || field->isReadOnly() || !field->isEnabled()) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return FilterKey(*field, static_cast<const QKeyEvent&>(*event));
        case QEvent::ContextMenu: return ShowContextMenu(*field, static_cast<const QContextMenuEvent&>(*event));
        case QEvent::Drop: return FilterDrop(*field, static_cast<QDropEvent&>(*event));
        case QEvent::MouseButtonRelease:
            return FilterSelectionPaste(*field, static_cast<const QMouseEvent&>(*event));
        default: return false;
    }
}

void InstallEmptyFieldRule(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        if (text.isEmpty()) SelectRefill(field, QStringLiteral("0"));
    });
}

void InstallWindMinimum(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        if (text.isEmpty()) {
            SelectRefill(field, QStringLiteral("1"));
            return;
        }
        try {
            if (ReadNumber(text.toStdString()) >= 1) return;
            field->setText(QStringLiteral("1"));
            ShowStatusMessage(field, QStringLiteral("Скорость ветра не может быть меньше 1 м/с: принято «1»"));
        } catch (const Failure&) {
            // Not a number yet (a lone minus, say): the run's conversion reports it.
        }
    });
}

void InstallMirror(QLineEdit* from, QLineEdit* to) {
    QObject::connect(from, &QLineEdit::textChanged, to, [from, to] { to->setText(from->text()); });
}

namespace {

// Watches the keys of an editable list's line edit, so that erasing is not completed again.
class EntryCompletion final : public QObject {
  public:
    EntryCompletion(QComboBox* list, QLineEdit* edit) : QObject(list), list_(list), edit_(edit) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, &EntryCompletion::Complete);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            erasing_ = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
                       key.matches(QKeySequence::Cut) ||
                       key.matches(QKeySequence::DeleteStartOfWord) ||
                       key.matches(QKeySequence::DeleteEndOfWord);
        }
        return false;
    }

  private:
    void Complete(const QString& text) {
        const bool erasing = erasing_;
        erasing_ = false;
        int match = -1;
        for (int i = 0; i < list_->count() && match < 0 && !text.isEmpty(); ++i) {
            const QString entry = list_->itemText(i);
            const bool fits = erasing ? entry.compare(text, Qt::CaseInsensitive) == 0
                                      : entry.startsWith(text, Qt::CaseInsensitive);
            if (fits) match = i;
        }
        if (match >= 0) {
            list_->setCurrentIndex(match);
            const QString entry = list_->itemText(match);
            edit_->setText(entry);
            edit_->setSelection(entry.size(), text.size() - entry.size());  // the completed part
            return;
        }
        const int caret = edit_->cursorPosition();
        list_->setCurrentIndex(-1);
        edit_->setText(text);
        edit_->setCursorPosition(caret);
    }

    QComboBox* list_;
    QLineEdit* edit_;
    bool erasing_ = false;
};

}  // namespace

void InstallFieldRules(QObject* owner, const WindowFields& fields, Window window) {
    auto* keys = new NumberKeyFilter(owner);
    for (const FieldInfo& info : AllFields()) {
        if (info.window != window) continue;
        QWidget* control = fields.Control(info.field);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            if (info.editableChoice) InstallEntryCompletion(list);
            continue;
        }
        auto* edit = static_cast<QLineEdit*>(control);
        if (info.numberKeys) keys->Watch(edit);
        if (info.rule == TextRule::RefillZero) InstallEmptyFieldRule(edit);
        if (info.rule == TextRule::WindMinimum) InstallWindMinimum(edit);
    }
}

void InstallEntryCompletion(QComboBox* list) {
    QLineEdit* edit = list->lineEdit();
    if (edit == nullptr) return;
    list->setCompleter(nullptr);  // completion is done here, selecting the entry as it goes
    new EntryCompletion(list, edit);
}

}  // namespace heatload
