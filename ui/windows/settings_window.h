#pragma once

// The settings window TFormOVKNastroiki.

#include <QMainWindow>

#include "ui/widgets/window_fields.h"

namespace heatload {

class Dialogs;

// The settings window: hot-water system, general and fuel data that the run reads as they
// stand at the moment of the run. No OK or Cancel: closing it (or Escape, Ctrl+W) only hides
// it. A window of its own for screen readers; its content scrolls on a small screen.
class TFormOVKNastroiki final : public QMainWindow {
    Q_OBJECT

  public:
    explicit TFormOVKNastroiki(Dialogs& dialogs, QWidget* parent = nullptr);

    // The engine's access to this window's fields.
    WindowFields& Fields() { return fields_; }

  private:
    QWidget* BuildHotWaterGroup(QWidget* parent);
    QWidget* BuildGeneralGroup(QWidget* parent);
    QWidget* BuildFuelGroup(QWidget* parent);

    Dialogs& dialogs_;
    WindowFields fields_;
};

}  // namespace heatload
