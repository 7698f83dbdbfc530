#pragma once

// The dialog "Параметры отчета": the places of each unit in the report.

#include <QDialog>
#include <array>

#include "report/options.h"

class QSpinBox;

namespace heatload {

// "Параметры отчета": the places after the comma of each unit in the report's results tables
// and charts. The exact figures stay in the steps and in the appendix whatever is chosen.
class ReportOptionsDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ReportOptionsDialog(const ReportPrecision& precision, QWidget* parent = nullptr);

    ReportPrecision Precision() const;
    // Back to three places for МВт and Гкал/ч, one for МВт·ч, Гкал and нм³/ч, none for нм³.
    void RestoreDefaults();

private:
    void Show(const ReportPrecision& precision);

    static constexpr std::size_t kUnits = 6;  // one row per member of ReportPrecision
    std::array<QSpinBox*, kUnits> places_{};
};

}  // namespace heatload
