#pragma once

// The dialog "Параметры отчета": the places of each unit in the report and the figures its
// steps put into the formulas.

#include <QDialog>
#include <array>

#include "report/options.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace heatload {

// "Параметры отчета": the places after the comma of each unit in the report's results tables
// and charts, whether the steps put the figures in rounded or exact, and whether the sheets
// carry the frame and title block of design documentation. The exact figures
// stay in the appendix whatever is chosen.
class ReportOptionsDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit ReportOptionsDialog(const ReportOptions& options, QWidget* parent = nullptr);

    ReportOptions Options() const;
    // Back to three places for МВт and Гкал/ч, one for МВт·ч, Гкал and нм³/ч, none for нм³,
    // rounded figures in the steps, and no frame.
    void RestoreDefaults();

  private:
    void Show(const ReportOptions& options);

    static constexpr std::size_t kUnits = 6;  // one row per member of ReportPrecision
    std::array<QSpinBox*, kUnits> places_{};
    QComboBox* substitution_ = nullptr;
    QCheckBox* frame_ = nullptr;
};

// The options last chosen in "Параметры отчета", for every report and summary the program
// makes, kept in the program's settings for the next start: the defaults until a choice is
// made, and in place of any value the settings file holds that the dialog could not give.
ReportOptions RememberedReportOptions();
void RememberReportOptions(const ReportOptions& options);

}  // namespace heatload
