#pragma once

#include <QDialog>
#include <array>

#include "ui/desktop_dialogs.h"

class QLineEdit;

namespace heatload {

// "Сведения об объекте": the name, address, customer, design organisation and author of the
// building shown, which the document keeps and the report's title block prints.
class BuildingDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    BuildingDetailsDialog(const Dialogs::Details& details, QWidget* parent = nullptr);

    Dialogs::Details Details() const;

private:
    std::array<QLineEdit*, kDetailCount> edits_{};
};

}  // namespace heatload
