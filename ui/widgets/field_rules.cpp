// The rules that keep typed text numeric and dependent fields up to date.
#include "ui/widgets/field_rules.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"
#include "report/utf8.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/window_fields.h"

namespace heatload {
namespace {

// Selects the text backwards so the caret ends at the start: for "0", the selection starts at 1
// with length -1, covering the single character.
void SelectRefill(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setSelection(text.size(), -text.size());  // selected, caret at the start
}

}  // namespace

// The refill raises textChanged again, but with "0", so the handler returns at once; the
// connection's context is the field itself, so it ends with the field.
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
            // ReadNumber throws Failure for text that is not a number, which the catch below
            // leaves alone; "0.5" reads below 1 and falls through.
            if (ReadNumber(ToUtf8(text)) >= 1) return;
            // Setting "1" raises textChanged again; "1" reads as at least 1, so the second pass
            // returns without another status message.
            field->setText(QStringLiteral("1"));
            ShowStatusMessage(
                field, QStringLiteral("Скорость ветра не может быть меньше 1 м/с: принято «1»"));
        } catch (const Failure&) {
            // Not a number yet (a lone minus, say): the run's conversion reports it.
        }
    });
}

void InstallMirror(QLineEdit* from, QLineEdit* to) {
    // Each change of `from`, including the rules' own refills, overwrites `to`, so text typed into
    // `to` lasts only until `from` changes.
    QObject::connect(from, &QLineEdit::textChanged, to, [from, to] { to->setText(from->text()); });
}

namespace {

// Watches the keys of an editable list's line edit, so that erasing is not completed again.
class EntryCompletion final : public QObject {
  public:
    // Parented to the list, so the watcher is deleted with it; the filter sees each key press
    // before the edit emits textEdited for it.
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
        // False lets every key reach the line edit; the filter only notes whether the key erases.
        return false;
    }

  private:
    void Complete(const QString& text) {
        const bool erasing = erasing_;
        erasing_ = false;
        int match = -1;
        // While erasing, only an exact match counts, so deleting the completed tail is not
        // refilled; with entry "Жилое", erasing "Жило" to "Жил" selects nothing. Empty text
        // matches no entry.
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
            // Start at the entry's end with a negative length back to the typed length: typed 3 of
            // a 5-character entry selects the last 2, and the caret stays after the typed part.
            edit_->setSelection(entry.size(), text.size() - entry.size());  // the completed part
            return;
        }
        // The typed text and caret are put back after the list drops its selection.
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
    // One key filter, kept by `owner`, serves every numeric line edit of the window.
    auto* keys = new NumberKeyFilter(owner);
    for (const FieldInfo& info : AllFields()) {
        if (info.window != window) continue;
        QWidget* control = fields.Control(info.field);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            if (info.editableChoice) InstallEntryCompletion(list);
            continue;
        }
        // A control of a field that is not a drop-down list is taken to be a line edit.
        auto* edit = static_cast<QLineEdit*>(control);
        if (info.numberKeys) keys->Watch(edit);
        if (info.rule == TextRule::RefillZero) InstallEmptyFieldRule(edit);
        if (info.rule == TextRule::WindMinimum) InstallWindMinimum(edit);
    }
}

void InstallEntryCompletion(QComboBox* list) {
    QLineEdit* edit = list->lineEdit();
    // A list that is not editable has no line edit, so it gets no completion.
    if (edit == nullptr) return;
    list->setCompleter(nullptr);  // completion is done here, selecting the entry as it goes
    new EntryCompletion(list, edit);
}

std::optional<std::string> IndoorTemperatureFor(int purpose, std::string_view outdoor) {
    // Probing with 0 tells whether the purpose has an indoor temperature at all, so free text
    // never reads the outdoor text.
    if (!Engine::TemperVnut(purpose, 0)) return std::nullopt;
    return WriteNumber(*Engine::TemperVnut(purpose, ReadDouble(outdoor)));
}

}  // namespace heatload
