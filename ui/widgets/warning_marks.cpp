// The warning marks beside the fields the checks of the inputs flag.
#include "ui/widgets/warning_marks.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

#include "engine/input_checks.h"
#include "report/utf8.h"
#include "ui/widgets/window_fields.h"

namespace heatload {

// Only this window's typed fields that are not choices get a mark. That rule is what makes the
// QLineEdit cast valid.
WarningMarks::WarningMarks(const WindowFields& fields, Window window, QObject* parent)
    : QObject(parent) {
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const FieldInfo& info : AllFields()) {
        if (info.window != window || info.source != Source::Typed || IsChoice(info.field)) continue;
        auto* field = static_cast<QLineEdit*>(fields.Control(info.field));
        // The field owns the action, so the mark is destroyed with its field.
        auto* mark = new QAction(icon, QString(), field);
        mark->setObjectName(QStringLiteral("Warning") + FromUtf8(info.control));
        field->addAction(mark, QLineEdit::TrailingPosition);
        mark->setVisible(false);  // after it is added, so that its button in the field hides too
        // marks_ is indexed by Field value. Fields without a mark keep a null field pointer, and
        // Show skips them.
        marks_[static_cast<std::size_t>(info.field)] = {field, mark};
    }
}

// Each marked field is updated on every call. A field with no messages therefore loses its icon,
// its tooltip and its accessible description at the same time.
void WarningMarks::Show(const InputWarnings& warnings) {
    for (std::size_t f = 0; f < marks_.size(); ++f) {
        const Mark& mark = marks_[f];
        if (mark.field == nullptr) continue;
        const QString messages = FromUtf8(warnings.MessagesFor(static_cast<Field>(f)));
        mark.icon->setVisible(!messages.isEmpty());
        mark.icon->setToolTip(messages);
        mark.field->setAccessibleDescription(messages);
    }
}

}  // namespace heatload
