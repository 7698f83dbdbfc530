#pragma once

// The "Отчет" menu: each item performs the run as "Выполнить расчет" does and, when it
// completes, saves the report, prints it or puts the results on the clipboard.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "engine/fields.h"
#include "engine/technical_sheet.h"
#include "report/options.h"

class QMenuBar;
class QTextDocument;
class QWidget;

namespace heatload {

class Dialogs;
class DocumentSession;

class ReportCommands final : public QObject {
    Q_OBJECT

  public:
    // `calculate` performs the run with its error box and says whether it completed; the
    // report is made of `fields` and `coefficients` as the run left them, under `heading`, its
    // title block of the details of the document's building shown.
    ReportCommands(QWidget& window, const QString& heading, Dialogs& dialogs,
                   const FieldAccess& fields, const CoefficientValues& coefficients,
                   const DocumentSession& document, std::function<bool()> calculate);

    // Adds the "Отчет" menu to the menu bar.
    void BuildMenu(QMenuBar& bar);

    void SaveReport();
    void PrintReport();
    void CopyResults();
    // "Параметры отчета…": the options of every report from now on, printing's included,
    // chosen without making a report.
    void ChooseOptions();

  private:
    // The report with the options last chosen in "Параметры отчета".
    std::unique_ptr<QTextDocument> Report() const;
    template <typename Action>
    bool Guard(Action&& action);

    QWidget& window_;
    QString heading_;
    Dialogs& dialogs_;
    const FieldAccess& fields_;
    const CoefficientValues& coefficients_;
    const DocumentSession& document_;
    std::function<bool()> calculate_;
};

}  // namespace heatload
