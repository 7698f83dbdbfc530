#pragma once

// The dialog "Сведения об объекте" of the building shown.

#include <QDialog>
#include <QString>
#include <array>

#include "batch/building_details.h"

class QLineEdit;

namespace heatload {

// The texts of a building's descriptive entries, in the order of AllDetails().
using DetailTexts = std::array<QString, kDetailCount>;

// "Сведения об объекте": the name, address, customer, design organisation and author of the
// building shown, which the document keeps and the report's title block prints.
class BuildingDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    BuildingDetailsDialog(const DetailTexts& details, QWidget* parent = nullptr);

    DetailTexts Details() const;

private:
    std::array<QLineEdit*, kDetailCount> edits_{};
};

}  // namespace heatload
