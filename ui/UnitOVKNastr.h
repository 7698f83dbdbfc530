#pragma once

#include <QWidget>

class QPushButton;

namespace heatload {

class Presenter;

// The settings window: hot-water system, general and fuel data that the run reads as they
// stand at the moment of the run. No OK or Cancel: closing it only hides it.
class TFormOVKNastroiki final : public QWidget {
    Q_OBJECT

public:
    explicit TFormOVKNastroiki(Presenter& presenter, QWidget* parent = nullptr);

private:
    QWidget* BuildHotWaterGroup();
    QWidget* BuildGeneralGroup();
    QWidget* BuildFuelGroup();
    void InstallFieldRules();
    void ConnectHelp(QPushButton* button, const QString& text);

    Presenter& presenter_;
};

}  // namespace heatload
