#pragma once

#include <QWidget>

#include "ui/window_fields.h"

namespace heatload {

class Dialogs;

// The settings window: hot-water system, general and fuel data that the run reads as they
// stand at the moment of the run. No OK or Cancel: closing it only hides it.
class TFormOVKNastroiki final : public QWidget {
    Q_OBJECT

public:
    explicit TFormOVKNastroiki(Dialogs& dialogs, QWidget* parent = nullptr);

    // The engine's access to this window's fields.
    WindowFields& Fields() { return fields_; }

private:
    QWidget* BuildHotWaterGroup();
    QWidget* BuildGeneralGroup();
    QWidget* BuildFuelGroup();

    Dialogs& dialogs_;
    WindowFields fields_;
};

}  // namespace heatload
