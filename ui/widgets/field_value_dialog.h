#pragma once

// "Задать для выбранных…": the dialog of one input field or descriptive entry and its value,
// set in several buildings.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "storage/building_details.h"
#include "ui/widgets/field_value.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace heatload {

// "Задать для выбранных": an input field of either window chosen by its label, or one of the
// descriptive entries of the title block, and its value: a typed field's under the field's
// own rules, a choice field's chosen from its entries. The value starts from the one the
// selected buildings share; where they differ it starts empty, "значения различаются", and
// OK waits for a value to be given.
class FieldValueDialog final : public QDialog {
    Q_OBJECT

  public:
    // `start`: the field (or entry) chosen first.
    FieldValueDialog(const SelectedBuildings& selected, const FieldValue& start,
                     QWidget* parent = nullptr);

    FieldValue Value() const;
    // What exec() returns when "Климат по населенному пункту…" was pressed instead of OK.
    static constexpr int kClimateChosen = 2;
    // The typed input fields in the field table's order, as the list offers them.
    static std::vector<Field> Offered();
    // The descriptive entries offered after them: those of the title block and the sheets,
    // which buildings of one project share (their names and addresses are their own).
    static std::vector<Detail> OfferedDetails();

  private:
    void AddTargets();
    void ShowField(int offered);
    void ShowDetail(Detail detail, const std::optional<std::string>& shared);
    void MakeChoice(const std::vector<QString>& entries, int shared);
    void MakeText(const QString& shared, bool differ);
    void UpdateOk();
    FieldValue Target() const;

    SelectedBuildings selected_;
    QComboBox* fields_;
    QVBoxLayout* valueArea_;
    QPushButton* ok_ = nullptr;
    QLineEdit* text_ = nullptr;   // the value of a typed field or a free-text entry
    QComboBox* entry_ = nullptr;  // the value of a choice field or of the stage
    bool differ_ = false;         // the selected buildings hold different values
};

}  // namespace heatload
