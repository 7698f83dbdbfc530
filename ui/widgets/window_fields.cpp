// The engine's access to the controls of one window.
#include "ui/widgets/window_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include "engine/failure.h"
#include "report/utf8.h"

namespace heatload {
namespace {

std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

}  // namespace

// A second Add for the same field replaces the earlier control.
void WindowFields::Add(Field field, QWidget* control) { controls_[IndexOf(field)] = control; }

QWidget* WindowFields::Control(Field field) const {
    QWidget* control = controls_[IndexOf(field)];
    // A slot left null means the field was never added for this window. The Failure names the
    // field's key.
    if (control == nullptr) throw Failure("Поле " + FieldKey(field) + " недоступно");
    return control;
}

std::string_view WindowFields::FieldText(Field field) const {
    QWidget* control = Control(field);
    auto* combo = qobject_cast<QComboBox*>(control);
    // Any control that is not a combo box is taken to be a line edit, which matches what Add
    // registers.
    const QString text = combo ? combo->currentText() : static_cast<QLineEdit*>(control)->text();
    // The returned view points into texts_[field]. It stays valid until the next FieldText for the
    // same field overwrites that copy.
    return texts_[IndexOf(field)] = ToUtf8(text);
}

void WindowFields::SetFieldText(Field field, std::string_view text) {
    QWidget* control = Control(field);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentText(FromUtf8(text));
    } else {
        static_cast<QLineEdit*>(control)->setText(FromUtf8(text));
    }
}

int WindowFields::SelectedIndex(Field field) const {
    // Asking a line edit for an index throws a Failure instead of returning a made-up position.
    auto* combo = qobject_cast<QComboBox*>(Control(field));
    if (combo == nullptr) throw Failure("Поле " + FieldKey(field) + " не является списком");
    return combo->currentIndex();
}

}  // namespace heatload
