/*
 * Builds the parts the input windows share. MakeEdit and MakeCombo make a field's control from its
 * FieldInfo record: named by the record's control text, holding its default, and painted by
 * PaintField. AddRow places such a control in a grid row with a wrapping label and an optional
 * help button. Every widget made here gets a parent, which deletes it.
 */
#include "form_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace heatload {
namespace {

const QColor kCream(255, 251, 240);
const QColor kPaleGreen(192, 220, 192);
const QColor kDisabledText(48, 48, 48);  // results stay legible in disabled fields
constexpr int kFieldWidth = 130;
constexpr int kHelpButtonSide = 22;

}  // namespace

void PaintWindow(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kCream);
    window->setPalette(palette);
    // Needed for a child widget to fill its background with the Window colour.
    window->setAutoFillBackground(true);
}

void PaintField(QWidget* field) {
    QPalette palette = field->palette();
    // Set in every colour group, so a field stays green when its window is inactive or the field
    // is disabled. Base colours a line edit and Button a combo box.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, kPaleGreen);
        palette.setColor(group, QPalette::Button, kPaleGreen);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    field->setPalette(palette);
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* MakeEdit(QWidget* parent, Field field) {
    const FieldInfo& info = InfoOf(field);
    auto* edit = new QLineEdit(FromUtf8(info.defaultText), parent);
    edit->setObjectName(FromUtf8(info.control));
    edit->setFixedWidth(kFieldWidth);
    PaintField(edit);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, Field field) {
    const FieldInfo& info = InfoOf(field);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(FromUtf8(info.control));
    combo->setEditable(info.editableChoice);
    // Text typed into an editable list that matches no entry is not added to it on Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view entry : info.entries) combo->addItem(FromUtf8(entry));
    // With no entries the index stays -1.
    combo->setCurrentIndex(0);
    if (combo->lineEdit() != nullptr) {
        // The editable list's line edit is named after the list: a list "X" gives "XText".
        combo->lineEdit()->setObjectName(combo->objectName() + QStringLiteral("Text"));
    }
    PaintField(combo);
    return combo;
}

QPushButton* MakeHelpButton(QWidget* parent, const QString& name, const QString& explains) {
    auto* button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    button->setFixedSize(kHelpButtonSide, kHelpButtonSide);
    button->setAccessibleName(QStringLiteral("Справка: ") + explains);
    button->setToolTip(button->accessibleName());
    return button;
}

QLabel* AddRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
               QPushButton* help) {
    auto* text = new QLabel(label, grid->parentWidget());
    // The field's object name must be set before this call; MakeEdit and MakeCombo set it.
    text->setObjectName(QStringLiteral("Label") + field->objectName());
    text->setWordWrap(true);
    text->setBuddy(field);
    field->setAccessibleName(label);
    // Repeated on every row; it reserves the help column even in grids without help buttons.
    grid->setColumnMinimumWidth(2, kHelpButtonSide);  // fields line up with or without help
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignRight | Qt::AlignVCenter);
    if (help != nullptr) grid->addWidget(help, row, 2, Qt::AlignVCenter);
    return text;
}

}  // namespace heatload
