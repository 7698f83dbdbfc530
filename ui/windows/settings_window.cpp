// The settings window: hot-water system, general and fuel data.
#include "ui/windows/settings_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include "engine/fields.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/field_rules.h"
#include "ui/widgets/screen_fit.h"

namespace heatload {
namespace {

// The preferred size in pixels, cut down to the screen by FittedWindowSize at construction.
constexpr int kWidth = 624;
constexpr int kHeight = 690;

// A minimum length of 30 characters keeps the list wide enough to read its long entries.
QComboBox* SettingsCombo(QWidget* parent, Field field, WindowFields& fields) {
    QComboBox* combo = MakeCombo(parent, field, fields);
    combo->setMinimumContentsLength(30);
    return combo;
}

}  // namespace

// The three groups make their controls through fields_. The field rules and hide shortcuts are
// installed only after every control exists.
TFormOVKNastroiki::TFormOVKNastroiki(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FormOVKNastroiki"));
    setWindowTitle(QStringLiteral("Настройки"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing only hides it
    PaintWindow(this);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("SettingsContent"));
    PaintWindow(content);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(BuildHotWaterGroup(content));
    layout->addWidget(BuildGeneralGroup(content));
    layout->addWidget(BuildFuelGroup(content));
    // The stretch keeps the groups at the top when the window is taller than its content.
    layout->addStretch();
    QScrollArea* scroll = ScrollingContent(content, this);
    scroll->setObjectName(QStringLiteral("SettingsScroll"));
    // A resizable widget lets the content widen with the window. It scrolls only when the window
    // is lower than the content.
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);
    // What a rule did to a typed or pasted value shows here for a few seconds.
    statusBar()->setObjectName(QStringLiteral("SettingsStatusBar"));
    // Clamps the 624×690 default to the screen's free area.
    resize(FittedWindowSize(*this, QSize(kWidth, kHeight)));

    InstallFieldRules(this, fields_, Window::Settings);
    AddHideShortcuts(this);
}

QWidget* TFormOVKNastroiki::BuildHotWaterGroup(QWidget* parent) {
    auto* group =
        new QGroupBox(QStringLiteral("Сведения о системе горячего водоснабжения здания"), parent);
    group->setObjectName(QStringLiteral("GroupBoxHotWater"));
    auto* column = new QVBoxLayout(group);
    // The lists have a grid of their own, so that their width does not narrow the labels of
    // the numeric fields below.
    auto* lists = new QGridLayout;
    lists->setColumnStretch(0, 1);
    column->addLayout(lists);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);

    // The label is the combo's buddy, so its mnemonic moves focus to the list. The label's text
    // also becomes the accessible name read by screen readers.
    auto addCombo = [&](int row, Field field) {
        const QString label = FromUtf8(LabelOf(field));
        QComboBox* combo = SettingsCombo(group, field, fields_);
        auto* text = new QLabel(label, group);
        text->setObjectName(QStringLiteral("Label") + combo->objectName());
        text->setWordWrap(true);
        text->setBuddy(combo);
        combo->setAccessibleName(label);
        lists->addWidget(text, row, 0);
        lists->addWidget(combo, row, 1);
        return combo;
    };
    // These take rows 0 and 1 of the list grid, both labelled.
    addCombo(0, Field::SettingsComboBox2);
    addCombo(1, Field::SettingsComboBox3);
    QComboBox* risers =
        SettingsCombo(group, Field::SettingsComboBox4, fields_);  // no label of its own
    // With no visible label, its name for screen readers still comes from the field's label text.
    risers->setAccessibleName(FromUtf8(LabelOf(Field::SettingsComboBox4)));
    lists->addWidget(risers, 2, 1);

    // This order sets the rows on screen, top to bottom; it does not follow the numbers in the
    // field names.
    const Field rows[] = {Field::SettingsEdit9, Field::SettingsEdit8, Field::SettingsEdit3,
                          Field::SettingsEdit5, Field::SettingsEdit6, Field::SettingsEdit1,
                          Field::SettingsEdit2, Field::SettingsEdit7};
    int row = 0;
    for (Field field : rows) {
        // row++ gives consecutive rows from 0, one per field in the order above.
        AddFieldRow(grid, row++, field, MakeEdit(group, field, fields_), dialogs_);
    }
    return group;
}

QWidget* TFormOVKNastroiki::BuildGeneralGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Общие сведения"), parent);
    group->setObjectName(QStringLiteral("GroupBoxGeneral"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    AddFieldRow(grid, 0, Field::SettingsEdit4, MakeEdit(group, Field::SettingsEdit4, fields_),
                dialogs_);
    // The zone list's label sits in row 1. The list itself sits in row 2 and spans three columns,
    // so the label column's stretch does not squeeze it.
    QComboBox* zone = SettingsCombo(group, Field::SettingsComboBox1, fields_);
    auto* label = new QLabel(FromUtf8(LabelOf(Field::SettingsComboBox1)), group);
    label->setObjectName(QStringLiteral("LabelComboBox1"));
    label->setBuddy(zone);
    zone->setAccessibleName(label->text());
    grid->addWidget(label, 1, 0);
    grid->addWidget(zone, 2, 0, 1, 3);  // its entries are long: the full width, below the label
    return group;
}

QWidget* TFormOVKNastroiki::BuildFuelGroup(QWidget* parent) {
    auto* group = new QGroupBox(
        QStringLiteral("Сведения о топливе - природный газ и теплогенерирующей установке"), parent);
    group->setObjectName(QStringLiteral("GroupBoxFuel"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    int row = 0;
    // The two fuel fields take rows 0 and 1 of this group's own grid.
    for (Field field : {Field::SettingsEdit10, Field::SettingsEdit11}) {
        AddFieldRow(grid, row++, field, MakeEdit(group, field, fields_), dialogs_);
    }
    return group;
}

}  // namespace heatload
