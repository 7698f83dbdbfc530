// The number-key filter on the numeric fields' events: keys judged by JudgeKey, pastes and drops
// filtered, a double click selecting the whole number, a refused key said and shown.
#include "ui/widgets/number_keys_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "ui/widgets/controls.h"

namespace heatload {
namespace {

constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);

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

constexpr int kFlashMs = 700;

// The field's text as it will be once a key or a paste replaces its selection.
QString TextWithoutSelection(const QLineEdit& field) {
    QString text = field.text();
    if (field.hasSelectedText()) text.remove(field.selectionStart(), field.selectionLength());
    return text;
}

// A key that only changes the meaning of the next one.
bool IsModifierKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

// The field shows, for a moment, that a key went other than typed: a red frame over it.
void Flash(QLineEdit& field) {
    auto* flash =
        field.findChild<QFrame*>(QStringLiteral("RefusedKeyFlash"), Qt::FindDirectChildrenOnly);
    if (flash == nullptr) {
        flash = new QFrame(&field);
        flash->setObjectName(QStringLiteral("RefusedKeyFlash"));
        flash->setAttribute(Qt::WA_TransparentForMouseEvents);
        flash->setFocusPolicy(Qt::NoFocus);
        flash->setStyleSheet(QStringLiteral(
            "#RefusedKeyFlash { border: 2px solid #c62828; background: rgba(198, 40, 40, 48); }"));
        auto* timer = new QTimer(flash);
        timer->setObjectName(QStringLiteral("RefusedKeyFlashTimer"));
        timer->setSingleShot(true);
        timer->setInterval(kFlashMs);
        QObject::connect(timer, &QTimer::timeout, flash, &QWidget::hide);
    }
    flash->setGeometry(field.rect());
    flash->raise();
    flash->show();
    flash->findChild<QTimer*>(QStringLiteral("RefusedKeyFlashTimer"))->start();
}

// What the filter did other than typing the key, said where the user looks: the window's
// status bar, or beside the field in a window without one.
void Announce(QLineEdit& field, const QString& message) {
    if (message.isEmpty()) return;
    Flash(field);
    auto* window = qobject_cast<QMainWindow*>(field.window());
    if (window != nullptr && window->findChild<QStatusBar*>() != nullptr) {
        ShowStatusMessage(&field, message);
    } else {
        QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), message, &field);
    }
}

}  // namespace

void NumberKeyFilter::Watch(QLineEdit* field) {
    field->installEventFilter(this);
    // Text composed by an input method would arrive unfiltered; numbers need none.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::optional<NumberKeyFilter::TypedOver> NumberKeyFilter::Continuing(QLineEdit& field) const {
    if (!typedOver_ || typedOver_->field != &field || field.hasSelectedText()) return std::nullopt;
    const TypedOver& over = *typedOver_;
    if (field.text() != over.text ||
        field.text().mid(over.start, over.typed.size()) != over.typed ||
        field.cursorPosition() != over.start + over.typed.size()) {
        return std::nullopt;
    }
    return over;
}

std::optional<NumberKeyFilter::TypedOver> NumberKeyFilter::GoingOn(QLineEdit& field) const {
    if (field.hasSelectedText()) {
        return TypedOver{&field, field.selectionStart(), {}, field.text()};
    }
    return Continuing(field);
}

QString NumberKeyFilter::Rest(const QLineEdit& field, const std::optional<TypedOver>& over) {
    if (field.hasSelectedText() || !over) return TextWithoutSelection(field);
    return QString(field.text()).remove(over->start, over->typed.size());
}

void NumberKeyFilter::Keep(QLineEdit& field, std::optional<TypedOver> over) {
    if (over) over->text = field.text();
    typedOver_ = std::move(over);
}

// Puts the text in place of the selection, or at the caret, as if typed; the status bar says
// what was dropped on the way, or that the paste replaced the whole number.
void NumberKeyFilter::PasteFiltered(QLineEdit& field, const QString& text) {
    std::optional<TypedOver> over = GoingOn(field);
    const PastedNumber pasted = FilterPasted(
        text, Rest(field, over), over ? std::optional<QString>(over->typed) : std::nullopt);
    if (pasted.replacesAll) {
        field.selectAll();
        field.insert(pasted.text);
        Keep(field, TypedOver{&field, 0, pasted.text, {}});
    } else {
        if (!pasted.text.isEmpty()) field.insert(pasted.text);
        if (over) over->typed += pasted.text;
        Keep(field, over);
    }
    Announce(field, PasteMessage(pasted));
}

bool NumberKeyFilter::FilterKey(QLineEdit& field, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        PasteFiltered(field, QGuiApplication::clipboard()->text());
        return true;
    }
    if (IsEditingKey(key)) {
        if (!IsModifierKey(key)) typedOver_.reset();  // the caret or the text moves otherwise
        return false;
    }
    const QString typed = key.text();
    if (typed.size() != 1) {  // several characters at once are not typing
        Announce(field, QStringLiteral("Знак «") + typed +
                            QStringLiteral("» не вводится: в числе только цифры, запятая и минус"));
        return true;
    }
    const QChar c = typed.front();
    if (c == kEnter) return false;  // the run, as from any field
    if (c == kBackspace) {
        // Erasing what was typed over the selection shortens it; erasing more ends it.
        std::optional<TypedOver> over = Continuing(field);
        if (!over || over->typed.isEmpty()) {
            typedOver_.reset();
            return false;
        }
        field.backspace();
        over->typed.chop(1);
        Keep(field, over);
        return true;
    }
    std::optional<TypedOver> over = GoingOn(field);
    const TypedKey judged =
        JudgeKey(c, Rest(field, over), over ? std::optional<QString>(over->typed) : std::nullopt);
    switch (judged.effect) {
        case TypedKey::Effect::Insert:
            field.insert(judged.text);
            if (over) over->typed += judged.text;
            Keep(field, over);
            break;
        case TypedKey::Effect::ReplaceAll:
            field.selectAll();
            field.insert(judged.text);
            Keep(field, TypedOver{&field, 0, judged.text, {}});
            Announce(field, judged.message);
            break;
        case TypedKey::Effect::Refuse:
            Announce(field, judged.message);  // the text, its selection and what was typed stay
            break;
    }
    return true;
}

// The field's own menu, its paste filtered; the paste is told by Qt's own text for it.
bool NumberKeyFilter::ShowContextMenu(QLineEdit& field, const QContextMenuEvent& event) {
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    menu->setObjectName(QStringLiteral("NumberFieldMenu"));
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != paste) continue;
        action->setObjectName(QStringLiteral("NumberFieldPaste"));
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        // The selection as the menu found it: the menu taking the focus may have cleared it.
        const int start = field.selectionStart(), length = field.selectionLength();
        QObject::connect(action, &QAction::triggered, &field, [this, &field, start, length] {
            if (length > 0) field.setSelection(start, length);
            PasteFiltered(field, QGuiApplication::clipboard()->text());
        });
    }
    menu->exec(event.globalPos());
    return true;
}

// Text dragged in from elsewhere is put where it is dropped, filtered; moving the field's own
// selection is left to the field, since it brings in nothing new.
bool NumberKeyFilter::FilterDrop(QLineEdit& field, QDropEvent& event) {
    typedOver_.reset();
    if (!event.mimeData()->hasText() || event.source() == &field) return false;
    field.deselect();
    field.setCursorPosition(field.cursorPositionAt(event.position().toPoint()));
    PasteFiltered(field, event.mimeData()->text());
    event.acceptProposedAction();
    return true;
}

// A double click selects the whole number, and keeps it selected while its button is held; a
// third click soon after selects it too, as in a line edit. The middle button pastes the
// desktop's selection, as a line edit does, filtered.
bool NumberKeyFilter::FilterMouse(QLineEdit& field, const QMouseEvent& mouse) {
    const bool left = mouse.button() == Qt::LeftButton;
    switch (mouse.type()) {
        case QEvent::MouseButtonDblClick:
            if (!left) return false;
            typedOver_.reset();
            field.selectAll();
            doubleClicked_ = &field;
            doubleClickTime_.start();
            doubleClickPoint_ = mouse.position().toPoint();
            doubleClickHeld_ = true;
            return true;
        case QEvent::MouseButtonPress:
            typedOver_.reset();
            if (left && doubleClicked_ == &field && doubleClickTime_.isValid() &&
                doubleClickTime_.elapsed() < QApplication::doubleClickInterval() &&
                (mouse.position().toPoint() - doubleClickPoint_).manhattanLength() <
                    QApplication::startDragDistance()) {
                field.selectAll();
                doubleClickTime_.invalidate();
                doubleClickHeld_ = true;
                return true;
            }
            doubleClickHeld_ = false;
            return false;
        case QEvent::MouseMove:
            return doubleClickHeld_ && doubleClicked_ == &field &&
                   (mouse.buttons() & Qt::LeftButton);
        case QEvent::MouseButtonRelease: {
            if (left) doubleClickHeld_ = false;
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
            field.deselect();
            field.setCursorPosition(field.cursorPositionAt(mouse.position().toPoint()));
            PasteFiltered(field, clipboard->text(QClipboard::Selection));
            return true;
        }
        default:
            return false;
    }
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr || field->isReadOnly() || !field->isEnabled()) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return FilterKey(*field, static_cast<const QKeyEvent&>(*event));
        case QEvent::ContextMenu:
            return ShowContextMenu(*field, static_cast<const QContextMenuEvent&>(*event));
        case QEvent::Drop:
            return FilterDrop(*field, static_cast<QDropEvent&>(*event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return FilterMouse(*field, static_cast<const QMouseEvent&>(*event));
        case QEvent::FocusOut:
            typedOver_.reset();
            return false;
        default:
            return false;
    }
}

}  // namespace heatload
