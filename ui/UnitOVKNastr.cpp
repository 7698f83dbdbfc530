/*
 * Builds the settings window that the main window's run reads: hot-water, general and fuel groups,
 * each a grid of labelled fields, some with help buttons. The window keeps no state of its own
 * beyond the presenter used for help and error boxes. Widgets get their object names through the
 * shared form helpers. InstallFieldRules then finds them by those names, so it must run after all
 * three groups exist.
 */
#include "UnitOVKNastr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field_rules.h"
#include "fields.h"
#include "form_parts.h"
#include "guarded.h"
#include "help_texts.h"

namespace heatload {
namespace {

// Every settings list is widened to fit at least 30 characters of its entries.
QComboBox* SettingsCombo(QWidget* parent, Field field) {
    QComboBox* combo = MakeCombo(parent, field);
    combo->setMinimumContentsLength(30);
    return combo;
}

}  // namespace

// Qt::Window makes it a separate top-level window even though it has a parent.
TFormOVKNastroiki::TFormOVKNastroiki(Presenter& presenter, QWidget* parent)
    : QWidget(parent, Qt::Window), presenter_(presenter) {
    setObjectName(QStringLiteral("FormOVKNastroiki"));
    setWindowTitle(QStringLiteral("Настройки"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing only hides it
    PaintWindow(this);
    resize(624, 690);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHotWaterGroup());
    layout->addWidget(BuildGeneralGroup());
    layout->addWidget(BuildFuelGroup());
    layout->addStretch();
    InstallFieldRules();
}

// Edit4 was already disabled in BuildGeneralGroup before this runs. The isEnabled test therefore
// keeps the key filter off it, while it still gets the empty-field rule.
void TFormOVKNastroiki::InstallFieldRules() {
    auto* keys = new NumberKeyFilter(this);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                             "Edit8", "Edit9", "Edit10", "Edit11"}) {
        auto* field = findChild<QLineEdit*>(QString::fromLatin1(name));
        InstallEmptyFieldRule(field);
        if (field->isEnabled()) keys->Watch(field);  // the mirrored Edit4 is never typed into
    }
    // Only the three hot-water lists get entry completion; the zone list ComboBox1 does not.
    for (const char* name : {"ComboBox2", "ComboBox3", "ComboBox4"}) {
        InstallEntryCompletion(findChild<QComboBox*>(QString::fromLatin1(name)));
    }
}

// Help is shown inside RunGuarded, so a failure while showing it becomes an error box instead of
// escaping the click handler.
void TFormOVKNastroiki::ConnectHelp(QPushButton* button, const QString& text) {
    connect(button, &QPushButton::clicked, this,
            [this, text] { RunGuarded(presenter_, this, [&] { presenter_.ShowHelp(this, text); }); });
}

QWidget* TFormOVKNastroiki::BuildHotWaterGroup() {
    auto* group = new QGroupBox(QStringLiteral("Сведения о системе горячего водоснабжения здания"), this);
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

    // Adds a labelled list to the lists grid. The label is named after the list, wraps, and is the
    // list's buddy, and the list takes the label as its accessible name.
    auto addCombo = [&](int row, const QString& label, Field field) {
        QComboBox* combo = SettingsCombo(group, field);
        auto* text = new QLabel(label, group);
        text->setObjectName(QStringLiteral("Label") + combo->objectName());
        text->setWordWrap(true);
        text->setBuddy(combo);
        combo->setAccessibleName(label);
        lists->addWidget(text, row, 0);
        lists->addWidget(combo, row, 1);
        return combo;
    };
    addCombo(0, FromUtf8(LabelOf(Field::SettingsComboBox2)), Field::SettingsComboBox2);
    addCombo(1, FromUtf8(LabelOf(Field::SettingsComboBox3)), Field::SettingsComboBox3);
    QComboBox* risers = SettingsCombo(group, Field::SettingsComboBox4);  // no label of its own
    risers->setAccessibleName(FromUtf8(LabelOf(Field::SettingsComboBox4)));
    // Placed in column 1 under the other lists, leaving column 0 of that row empty.
    lists->addWidget(risers, 2, 1);

    struct Row {
        Field field;
        const char* help;      // help button name, or none
        const char* helpText;
    };
    // Rows with a help name get a button; the rest pass a null button to AddRow. The order here,
    // not the field numbers, sets the order on screen.
    const Row rows[] = {
        {Field::SettingsEdit9, "S2", help::kS2},   {Field::SettingsEdit8, "S3", help::kS2},
        {Field::SettingsEdit3, nullptr, nullptr},  {Field::SettingsEdit5, nullptr, nullptr},
        {Field::SettingsEdit6, nullptr, nullptr},  {Field::SettingsEdit1, "S1", help::kS1},
        {Field::SettingsEdit2, nullptr, nullptr},  {Field::SettingsEdit7, nullptr, nullptr},
    };
    int row = 0;
    for (const Row& r : rows) {
        const QString label = FromUtf8(LabelOf(r.field));
        QPushButton* help = nullptr;
        if (r.help != nullptr) {
            help = MakeHelpButton(group, QString::fromLatin1(r.help), label);
            ConnectHelp(help, QString::fromUtf8(r.helpText));
        }
        AddRow(grid, row++, label, MakeEdit(group, r.field), help);
    }
    return group;
}

QWidget* TFormOVKNastroiki::BuildGeneralGroup() {
    auto* group = new QGroupBox(QStringLiteral("Общие сведения"), this);
    group->setObjectName(QStringLiteral("GroupBoxGeneral"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    // Disabled because the main window copies its climate field MainEdit11 into it once the
    // windows are attached.
    QLineEdit* ventilationDays = MakeEdit(group, Field::SettingsEdit4);
    ventilationDays->setEnabled(false);
    AddRow(grid, 0, FromUtf8(LabelOf(Field::SettingsEdit4)), ventilationDays);
    QComboBox* zone = SettingsCombo(group, Field::SettingsComboBox1);
    auto* label = new QLabel(FromUtf8(LabelOf(Field::SettingsComboBox1)), group);
    label->setObjectName(QStringLiteral("LabelComboBox1"));
    label->setBuddy(zone);
    zone->setAccessibleName(label->text());
    grid->addWidget(label, 1, 0);
    grid->addWidget(zone, 2, 0, 1, 3);  // its entries are long: the full width, below the label
    return group;
}

QWidget* TFormOVKNastroiki::BuildFuelGroup() {
    auto* group = new QGroupBox(
        QStringLiteral("Сведения о топливе - природный газ и теплогенерирующей установке"), this);
    group->setObjectName(QStringLiteral("GroupBoxFuel"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    AddRow(grid, 0, FromUtf8(LabelOf(Field::SettingsEdit10)), MakeEdit(group, Field::SettingsEdit10));
    AddRow(grid, 1, FromUtf8(LabelOf(Field::SettingsEdit11)), MakeEdit(group, Field::SettingsEdit11));
    return group;
}

}  // namespace heatload
