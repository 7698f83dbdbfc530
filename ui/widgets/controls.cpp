// The look, the field controls and the help buttons the windows share.
#include "ui/widgets/controls.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>

#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/window_fields.h"

namespace heatload {
namespace {

// kCream is the window background; kPaleGreen fills the Base and Button roles of fields.
const QColor kCream(255, 251, 240);
const QColor kPaleGreen(192, 220, 192);
const QColor kDisabledText(48, 48, 48);  // results and written fields stay legible
const QColor kStaleText(150, 150, 150);  // a result that no longer belongs to the inputs
constexpr int kFieldWidth = 130;
constexpr int kHelpButtonSide = 22;
// 8000 ms, so a status message stays eight seconds.
constexpr int kStatusMessageMs = 8000;

}  // namespace

// Auto-fill makes Qt paint the Window colour behind the widget even when it is a child, which Qt
// does not fill by default.
void PaintWindow(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kCream);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

// Base and Button are set in all three colour groups, so fields stay pale green in an inactive
// window and when disabled. Only disabled text is darkened, so disabled fields remain readable.
void PaintField(QWidget* field) {
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, kPaleGreen);
        palette.setColor(group, QPalette::Button, kPaleGreen);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    field->setPalette(palette);
}

namespace {

// A result can be selected and copied but not edited, and stays out of the Tab chain; its
// text has the colour of the fields the program writes.
void MakeResult(QLineEdit* edit) {
    // Read-only still allows selecting and copying. ClickFocus keeps the field out of the Tab
    // order while a click can still focus it.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    ShowResultState(edit, ResultState::Current);
}

}  // namespace

QLineEdit* MakeEdit(QWidget* parent, Field field, WindowFields& fields) {
    const FieldInfo& info = InfoOf(field);
    auto* edit = new QLineEdit(FromUtf8(info.defaultText), parent);
    edit->setObjectName(FromUtf8(info.control));
    edit->setFixedWidth(kFieldWidth);
    PaintField(edit);
    if (IsResult(field)) {
        MakeResult(edit);
    } else {
        // Only Typed fields are enabled. The rest are disabled, yet stay legible through the dark
        // disabled text set by PaintField.
        edit->setEnabled(info.source == Source::Typed);  // the run and the mirror write them
    }
    fields.Add(field, edit);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, Field field, WindowFields& fields) {
    const FieldInfo& info = InfoOf(field);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(FromUtf8(info.control));
    // editableChoice decides whether text can be typed. NoInsert keeps typed text out of the entry
    // list.
    combo->setEditable(info.editableChoice);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view entry : info.entries) combo->addItem(FromUtf8(entry));
    combo->setCurrentIndex(0);
    // Only an editable combo has a line edit. It is named after the combo plus "Text" (a combo "X"
    // gets "XText"), so it can be found by name.
    if (combo->lineEdit() != nullptr) {
        combo->lineEdit()->setObjectName(combo->objectName() + QStringLiteral("Text"));
    }
    PaintField(combo);
    fields.Add(field, combo);
    return combo;
}

QPushButton* MakeHelpButton(QWidget* parent, Field field, Dialogs& dialogs) {
    const FieldInfo& info = InfoOf(field);
    // A field whose help text is empty gets no button, and AddRow then leaves column 2 empty.
    if (info.help.empty()) return nullptr;
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(FromUtf8(info.helpButton));
    button->setFixedSize(kHelpButtonSide, kHelpButtonSide);
    button->setFocusPolicy(Qt::NoFocus);  // Tab goes from field to field
    button->setAccessibleName(QStringLiteral("Справка: ") + FromUtf8(info.label));
    button->setToolTip(button->accessibleName());
    const QString text = FromUtf8(info.help);
    // The lambda copies the text but holds dialogs by reference, so dialogs must outlive the
    // button. The window is looked up at click time, so the help box opens over the window that
    // holds the button then.
    QObject::connect(button, &QPushButton::clicked, button, [button, text, &dialogs] {
        QWidget* window = button->window();
        RunGuarded(dialogs, window, [&] { dialogs.ShowHelp(window, text); });
    });
    return button;
}

QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
               QPushButton* help) {
    auto* text = new QLabel(label, grid->parentWidget());
    text->setObjectName(QStringLiteral("Label") + field->objectName());
    text->setWordWrap(true);
    text->setBuddy(field);
    field->setAccessibleName(label);
    // Column 2 is reserved at the button's width even in rows without help, so every field's right
    // edge lines up.
    grid->setColumnMinimumWidth(2, kHelpButtonSide);  // fields line up with or without help
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignRight | Qt::AlignVCenter);
    if (help != nullptr) grid->addWidget(help, row, 2, Qt::AlignVCenter);
    return text;
}

void ShowResultState(QLineEdit* result, ResultState state) {
    QPalette palette = result->palette();
    // Only the Active and Inactive text colours change; Disabled keeps PaintField's colour. Stale
    // and NotComputed look the same grey and differ only in their accessible description.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text,
                         state == ResultState::Current ? kDisabledText : kStaleText);
    }
    result->setPalette(palette);
    switch (state) {
        case ResultState::Current:
            result->setAccessibleDescription({});
            break;
        case ResultState::Stale:
            result->setAccessibleDescription(QStringLiteral("не соответствует исходным данным"));
            break;
        case ResultState::NotComputed:
            result->setAccessibleDescription(QStringLiteral("расчет не выполнен"));
            break;
    }
}

void ShowStatusMessage(QWidget* widget, const QString& message) {
    auto* window = qobject_cast<QMainWindow*>(widget->window());
    // The findChild check comes first because QMainWindow::statusBar() would create a status bar
    // on a window that has none.
    if (window == nullptr || window->findChild<QStatusBar*>() == nullptr) return;
    window->statusBar()->showMessage(message, kStatusMessageMs);
}

void AddHideShortcuts(QWidget* window) {
    auto* hide = new QAction(QStringLiteral("Закрыть"), window);
    hide->setObjectName(QStringLiteral("ActionHide"));
    // Both keys only hide the window, and work anywhere in it because of WindowShortcut.
    hide->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    hide->setShortcutContext(Qt::WindowShortcut);
    window->addAction(hide);
    QObject::connect(hide, &QAction::triggered, window, &QWidget::hide);
}

QLabel* AddFieldRow(QGridLayout* grid, int row, Field field, QWidget* control, Dialogs& dialogs) {
    // MakeHelpButton returns null for a field without help, which AddRow accepts.
    return AddRow(grid, row, FromUtf8(LabelOf(field)), control,
                  MakeHelpButton(grid->parentWidget(), field, dialogs));
}

}  // namespace heatload
