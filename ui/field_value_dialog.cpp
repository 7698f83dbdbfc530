// The dialog that sets one input field in several buildings at once.
#include "ui/field_value_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/field_rules.h"

namespace heatload {
namespace {

// Measured in characters, not pixels; the list's width comes from this through
// setMinimumContentsLength.
constexpr int kListWidth = 60;  // characters: the labels are long sentences

// Converts with an explicit length, because a string_view need not end in a null character.
QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

// Keeps InputFields' order and only the fields whose source is Typed. Because some fields are
// skipped, a row's position in the list is not the Field's value, so each row carries the Field as
// its item data.
std::vector<Field> FieldValueDialog::Offered() {
    std::vector<Field> fields;
    for (Field field : InputFields()) {
        if (InfoOf(field).source == Source::Typed) fields.push_back(field);
    }
    return fields;
}

// valueArea_ is created without a parent; addRow places it in the form, which then owns it.
FieldValueDialog::FieldValueDialog(int buildings, Field start, QWidget* parent)
    : QDialog(parent), fields_(new QComboBox(this)), valueArea_(new QVBoxLayout) {
    setObjectName(QStringLiteral("FieldValueDialog"));
    setWindowTitle(QStringLiteral("Задать для выбранных зданий (%1)").arg(buildings));
    fields_->setObjectName(QStringLiteral("FieldValueField"));
    fields_->setMinimumContentsLength(kListWidth);
    fields_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (Field field : Offered()) {
        fields_->addItem(Text(LabelOf(field)).trimmed(), static_cast<int>(field));
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Поле:"), fields_);
    form->addRow(QStringLiteral("Значение:"), valueArea_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FieldValueButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("FieldValueOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("FieldValueCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The four climate fields at once, from a locality of the climate directory.
    QPushButton* climate = buttons->addButton(QStringLiteral("Климат по населенному пункту…"),
                                              QDialogButtonBox::ActionRole);
    climate->setObjectName(QStringLiteral("FieldValueClimate"));
    // Not auto-default, so giving this button the focus does not make it the one Enter presses.
    climate->setAutoDefault(false);
    // done() ends exec() with 2. That differs from Rejected (0) and Accepted (1), so the caller
    // can tell the climate choice from OK and Cancel.
    connect(climate, &QPushButton::clicked, this, [this] { done(kClimateChosen); });
    layout->addWidget(buttons);
    connect(fields_, &QComboBox::currentIndexChanged, this, &FieldValueDialog::ShowField);
    // findData gives -1 when `start` is not offered, and max then falls back to the first row.
    const int first = std::max(0, fields_->findData(static_cast<int>(start)));
    fields_->setCurrentIndex(first);
    // Called directly: the first addItem already made row 0 current before the connection, so
    // setCurrentIndex(0) emits nothing. For any other row the signal has already built the
    // control, and this call builds it again.
    ShowField(first);
}

// The value's control as the window's own field would be: a choice field's entries, or a line
// edit under the field's key filter and text rule (an emptied field gets "0"), starting from
// the field's default.
void FieldValueDialog::ShowField(int offered) {
    // Deleting the old control also removes it from valueArea_, so the area holds one control at a
    // time. On the first call both pointers are null and nothing is deleted.
    delete text_;
    delete entry_;
    text_ = nullptr;
    entry_ = nullptr;
    // The Field comes from the row's item data, not from its position.
    const FieldInfo& info = InfoOf(static_cast<Field>(fields_->itemData(offered).toInt()));
    if (IsChoice(info.field)) {
        entry_ = new QComboBox(this);
        entry_->setObjectName(QStringLiteral("FieldValueEntry"));
        // The list starts on the first entry, which the combo box makes current as it is added.
        for (std::string_view entry : info.entries) entry_->addItem(Text(entry));
        entry_->setAccessibleName(fields_->currentText());
        valueArea_->addWidget(entry_);
        setTabOrder(fields_, entry_);
    } else {
        text_ = new QLineEdit(Text(info.defaultText), this);
        text_->setObjectName(QStringLiteral("FieldValueText"));
        text_->setAccessibleName(fields_->currentText());
        // Selected, so that the first typed character replaces the default.
        text_->selectAll();
        // The filter is parented to the edit, so it is deleted with it when another field is
        // shown.
        if (info.numberKeys) (new NumberKeyFilter(text_))->Watch(text_);
        if (info.rule == TextRule::RefillZero) InstallEmptyFieldRule(text_);
        if (info.rule == TextRule::WindMinimum) InstallWindMinimum(text_);
        valueArea_->addWidget(text_);
        setTabOrder(fields_, text_);  // next after the list, though made after the buttons
    }
}

FieldValue FieldValueDialog::Value() const {
    const auto field = static_cast<Field>(fields_->currentData().toInt());
    // A choice field's value is its entry's index as decimal text; the third entry gives "2".
    if (entry_ != nullptr) return {field, std::to_string(entry_->currentIndex())};
    return {field, text_->text().toStdString()};
}

}  // namespace heatload
