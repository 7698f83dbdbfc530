// The "Отчет" menu's commands: the run, then the report saved, printed or copied.
#include "ui/report_commands.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QTextDocument>
#include <QWidget>

#include "report/building_report.h"
#include "report/clipboard.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/utf8.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/document_session.h"
#include "ui/guarded.h"

namespace heatload {

// Parented to the window, so Qt deletes these commands with it. The dialogs, fields, coefficients
// and document session are held by reference and must outlive the window. `calculate` runs before
// each command, and a false answer ends that command.
ReportCommands::ReportCommands(QWidget& window, const QString& heading, Dialogs& dialogs,
                               const FieldAccess& fields, const CoefficientValues& coefficients,
                               const DocumentSession& document, std::function<bool()> calculate)
    : QObject(&window),
      window_(window),
      heading_(heading),
      dialogs_(dialogs),
      fields_(fields),
      coefficients_(coefficients),
      document_(document),
      calculate_(std::move(calculate)) {}

// Every action is owned by the window and connected to the member named in its row. Only printing
// gets a shortcut; the empty key sequence of the other rows leaves them without one.
void ReportCommands::BuildMenu(QMenuBar& bar) {
    QMenu* report = bar.addMenu(QStringLiteral("&Отчет"));
    report->setObjectName(QStringLiteral("MenuReport"));
    report->menuAction()->setObjectName(QStringLiteral("MenuReportAction"));
    const struct {
        const char* name;
        const char* text;
        void (ReportCommands::*action)();
        QKeySequence shortcut;
    } items[] = {
        {"MenuSaveReport", "Сохранить отчет…", &ReportCommands::SaveReport, {}},
        {"MenuPrint", "Печать…", &ReportCommands::PrintReport, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"MenuCopyResults", "Копировать результаты", &ReportCommands::CopyResults, {}}};
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromUtf8(item.text), &window_);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        report->addAction(action);
        connect(action, &QAction::triggered, this, item.action);
    }
}

// Hands the action to RunGuarded with the dialogs and the window as parent, and passes back its
// answer, which the three commands ignore.
template <typename Action>
bool ReportCommands::Guard(Action&& action) {
    return RunGuarded(dialogs_, &window_, action);
}

// The title block takes the current building's details, converted from UTF-8, and the present
// moment as the calculation time. Figures are rounded to precision_, the choice SaveReport keeps.
std::unique_ptr<QTextDocument> ReportCommands::Report() const {
    ReportTitle title;
    title.heading = heading_;
    const Building& building = document_.Buildings()[document_.Current()];
    const auto detail = [&](Detail d) { return FromUtf8(building.DetailText(d)); };
    title.object = detail(Detail::Name);
    title.address = detail(Detail::Address);
    title.customer = detail(Detail::Customer);
    title.organisation = detail(Detail::Organisation);
    title.author = detail(Detail::Author);
    title.calculated = QDateTime::currentDateTime();
    return BuildReport(fields_, coefficients_, title, precision_);
}

// Asks for the file, then the precision. Cancelling either writes nothing and leaves precision_ as
// it was. The report is built only after both answers.
void ReportCommands::SaveReport() {
    if (!calculate_()) return;
    Guard([this] {
        const std::optional<Dialogs::ReportFile> file = dialogs_.AskReportFile(&window_);
        if (!file) return;
        const std::optional<ReportPrecision> precision =
            dialogs_.AskReportPrecision(&window_, precision_);
        if (!precision) return;
        precision_ = *precision;  // the next report starts from the same choice
        const std::unique_ptr<QTextDocument> report = Report();
        if (file->type == ReportType::Odt) {
            WriteOdt(*report, file->path);
        } else {
            WritePdf(*report, file->path);
        }
    });
}

void ReportCommands::PrintReport() {
    if (!calculate_()) return;
    Guard([this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(heading_);
        // A declined printer dialog returns before any report is built.
        if (!dialogs_.SetUpPrinter(&window_, printer)) return;
        Report()->print(&printer);
    });
}

void ReportCommands::CopyResults() {
    if (!calculate_()) return;
    Guard([this] {
        // The clipboard takes ownership of the mime data, so it is made with new and not deleted
        // here. Both text and HTML are set, so the paste target takes the form it reads.
        auto* data = new QMimeData;
        data->setText(ResultsAsText(fields_));
        data->setHtml(ResultsAsHtml(fields_));
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

}  // namespace heatload
