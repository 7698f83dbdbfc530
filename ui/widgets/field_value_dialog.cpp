// The dialog that sets one input field or descriptive entry in several buildings at once.
#include "ui/widgets/field_value_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "report/utf8.h"
#include "ui/widgets/field_rules.h"

namespace heatload {
namespace {

constexpr int kListWidth = 60;  // characters: the labels are long sentences

const QString kDiffer = QStringLiteral("значения различаются");

// The list's item data: a field's number, or a descriptive entry's as a negative number.
int DataOf(const FieldValue& target) {
    return target.detail ? -1 - static_cast<int>(IndexOf(*target.detail))
                         : static_cast<int>(target.field);
}

FieldValue TargetOf(int data) {
    if (data >= 0) return {static_cast<Field>(data), {}};
    return {Field::MainEdit2, {}, static_cast<Detail>(-1 - data)};
}

}  // namespace

std::vector<Field> FieldValueDialog::Offered() {
    std::vector<Field> fields;
    for (Field field : InputFields()) {
        if (InfoOf(field).source == Source::Typed) fields.push_back(field);
    }
    return fields;
}

std::vector<Detail> FieldValueDialog::OfferedDetails() {
    std::vector<Detail> details;
    for (const DetailInfo& info : EnteredDetails()) {
        if (info.detail != Detail::Name && info.detail != Detail::Address)
            details.push_back(info.detail);
    }
    return details;
}

FieldValueDialog::FieldValueDialog(const SelectedBuildings& selected, const FieldValue& start,
                                   QWidget* parent)
    : QDialog(parent),
      selected_(selected),
      fields_(new QComboBox(this)),
      valueArea_(new QVBoxLayout) {
    setObjectName(QStringLiteral("FieldValueDialog"));
    setWindowTitle(QStringLiteral("Задать для выбранных зданий (%1)").arg(selected.Count()));
    fields_->setObjectName(QStringLiteral("FieldValueField"));
    fields_->setMinimumContentsLength(kListWidth);
    fields_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AddTargets();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Поле:"), fields_);
    form->addRow(QStringLiteral("Значение:"), valueArea_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("FieldValueButtons"));
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("FieldValueOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("FieldValueCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The four climate fields at once, from a locality of the climate directory.
    QPushButton* climate = buttons->addButton(QStringLiteral("Климат по населенному пункту…"),
                                              QDialogButtonBox::ActionRole);
    climate->setObjectName(QStringLiteral("FieldValueClimate"));
    climate->setAutoDefault(false);
    connect(climate, &QPushButton::clicked, this, [this] { done(kClimateChosen); });
    layout->addWidget(buttons);
    connect(fields_, &QComboBox::currentIndexChanged, this, &FieldValueDialog::ShowField);
    const int first = std::max(0, fields_->findData(DataOf(start)));
    fields_->setCurrentIndex(first);
    ShowField(first);
}

// Every typed input by its label, then the descriptive entries after a separator.
void FieldValueDialog::AddTargets() {
    for (Field field : Offered())
        fields_->addItem(FromUtf8(LabelOf(field)).trimmed(), static_cast<int>(field));
    fields_->insertSeparator(fields_->count());
    for (Detail detail : OfferedDetails()) {
        fields_->addItem(FromUtf8(InfoOf(detail).label), DataOf({Field::MainEdit2, {}, detail}));
    }
}

FieldValue FieldValueDialog::Target() const { return TargetOf(fields_->currentData().toInt()); }

// The value's control as the window's own field would be: a choice field's entries, or a line
// edit under the field's key filter and text rule (an emptied field gets "0"), starting from
// the value the buildings share.
void FieldValueDialog::ShowField(int offered) {
    if (fields_->itemData(offered).isNull()) return;  // the separator
    delete text_;
    delete entry_;
    text_ = nullptr;
    entry_ = nullptr;
    const FieldValue target = Target();
    const std::optional<std::string> shared = selected_.SharedText(target);
    differ_ = !shared;
    if (target.detail) {
        ShowDetail(*target.detail, shared);
        return;
    }
    const FieldInfo& info = InfoOf(target.field);
    if (IsChoice(info.field)) {
        std::vector<QString> entries;
        for (std::string_view entry : info.entries) entries.push_back(FromUtf8(entry));
        MakeChoice(entries, shared ? EntryIndexFromText(info.field, *shared).value_or(-1) : -1);
        return;
    }
    MakeText(FromUtf8(shared.value_or("")), differ_);
    if (info.numberKeys) (new NumberKeyFilter(text_))->Watch(text_);
    if (info.rule == TextRule::RefillZero) InstallEmptyFieldRule(text_);
    if (info.rule == TextRule::WindMinimum) InstallWindMinimum(text_);
}

// A free-text entry on a line, the stage as a list of its choices that keeps a text the file
// held beside them.
void FieldValueDialog::ShowDetail(Detail detail, const std::optional<std::string>& shared) {
    const DetailInfo& info = InfoOf(detail);
    const QString text = FromUtf8(shared.value_or(""));
    if (info.choices.empty()) {
        MakeText(text, differ_);
        return;
    }
    std::vector<QString> entries;
    for (std::string_view choice : info.choices) entries.push_back(FromUtf8(choice));
    if (shared && std::find(entries.begin(), entries.end(), text) == entries.end())
        entries.push_back(text);
    const auto at = std::find(entries.begin(), entries.end(), text) - entries.begin();
    MakeChoice(entries, shared ? static_cast<int>(at) : -1);
}

void FieldValueDialog::MakeChoice(const std::vector<QString>& entries, int shared) {
    entry_ = new QComboBox(this);
    entry_->setObjectName(QStringLiteral("FieldValueEntry"));
    for (const QString& entry : entries) entry_->addItem(entry);
    entry_->setAccessibleName(fields_->currentText());
    if (differ_) {
        entry_->setPlaceholderText(kDiffer);
        entry_->setAccessibleDescription(kDiffer);
    }
    entry_->setCurrentIndex(shared);
    connect(entry_, &QComboBox::currentIndexChanged, this, &FieldValueDialog::UpdateOk);
    valueArea_->addWidget(entry_);
    setTabOrder(fields_, entry_);
    UpdateOk();
}

void FieldValueDialog::MakeText(const QString& shared, bool differ) {
    text_ = new QLineEdit(shared, this);
    text_->setObjectName(QStringLiteral("FieldValueText"));
    text_->setAccessibleName(fields_->currentText());
    if (differ) {
        text_->setPlaceholderText(kDiffer);
        text_->setAccessibleDescription(kDiffer);
    }
    text_->selectAll();
    connect(text_, &QLineEdit::textChanged, this, &FieldValueDialog::UpdateOk);
    valueArea_->addWidget(text_);
    setTabOrder(fields_, text_);  // next after the list, though made after the buttons
    UpdateOk();
}

// OK sets a value the user sees: the one the buildings share, or one given here. An input
// field is never set empty, which would give every building the program's default.
void FieldValueDialog::UpdateOk() {
    if (ok_ == nullptr) return;
    bool given = false;
    if (entry_ != nullptr) {
        given = entry_->currentIndex() >= 0 || !differ_;
    } else if (text_ != nullptr) {
        given = Target().detail ? !differ_ || text_->isModified() : !text_->text().isEmpty();
    }
    ok_->setEnabled(given);
}

FieldValue FieldValueDialog::Value() const {
    FieldValue value = Target();
    if (text_ != nullptr) {
        value.text = ToUtf8(text_->text());
    } else if (value.detail) {
        value.text = ToUtf8(entry_->currentText());
    } else {
        value.text = std::to_string(entry_->currentIndex());
    }
    return value;
}

}  // namespace heatload
