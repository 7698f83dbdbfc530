#pragma once

// "Задать для выбранных…": the dialog of one input field and its value, set in several buildings.

#include <QDialog>
#include <vector>

#include "engine/fields.h"
#include "ui/field_value.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace heatload {

// "Задать для выбранных": an input field of either window chosen by its label, and its value
// typed under the field's own rules (a choice field's value chosen from its entries).
class FieldValueDialog final : public QDialog {
    Q_OBJECT

public:
    // `buildings`: how many buildings will take the value, for the caption; `start`: the field
    // chosen first.
    FieldValueDialog(int buildings, Field start, QWidget* parent = nullptr);

    FieldValue Value() const;
    // What exec() returns when "Климат по населенному пункту…" was pressed instead of OK.
    static constexpr int kClimateChosen = 2;
    // The typed input fields in the field table's order, as the list offers them.
    static std::vector<Field> Offered();

private:
    void ShowField(int offered);

    QComboBox* fields_;
    QVBoxLayout* valueArea_;
    QLineEdit* text_ = nullptr;   // the value of a typed field
    QComboBox* entry_ = nullptr;  // the value of a choice field
};

}  // namespace heatload
