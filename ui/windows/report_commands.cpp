// The "Отчет" menu's commands: the run, then the report saved, printed or copied.
#include "ui/windows/report_commands.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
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
#include "report/print.h"
#include "report/utf8.h"
#include "ui/document/document_session.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/desktop_dialogs.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/report_options.h"

namespace heatload {

// Parented to the window as a QObject, so it is destroyed with it. It keeps references to the
// fields, the coefficients and the document, which must outlive it. `calculate` is stored and
// called before each report command.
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

// The items are built from a table, so a new command needs a row here and a member function with
// no arguments.
void ReportCommands::BuildMenu(QMenuBar& bar) {
    QMenu* report = bar.addMenu(QStringLiteral("&Отчет"));
    report->setObjectName(QStringLiteral("MenuReport"));
    report->menuAction()->setObjectName(QStringLiteral("MenuReportAction"));
    const struct {
        const char* name;
        const char* text;
        void (ReportCommands::*action)();
        // An empty sequence means the item has no shortcut; only printing has one.
        QKeySequence shortcut;
    } items[] = {
        {"MenuSaveReport", "Сохранить отчет…", &ReportCommands::SaveReport, {}},
        {"MenuPrint", "Печать…", &ReportCommands::PrintReport, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"MenuCopyResults", "Копировать результаты", &ReportCommands::CopyResults, {}},
        {"MenuReportOptions", "Параметры отчета…", &ReportCommands::ChooseOptions, {}}};
    for (const auto& item : items) {
        // The separator goes before the options item, so the three commands that run the
        // calculation stand apart from the one that does not.
        if (item.action == &ReportCommands::ChooseOptions) report->addSeparator();
        // The actions are owned by the window, not by this object. This keeps their shortcuts tied
        // to the window.
        auto* action = new QAction(FromUtf8(item.text), &window_);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        report->addAction(action);
        connect(action, &QAction::triggered, this, item.action);
    }
}

// Cancelling the dialog gives no value, so the remembered options stay as they were.
void ReportCommands::ChooseOptions() {
    if (const std::optional<ReportOptions> options =
            dialogs_.AskReportOptions(&window_, RememberedReportOptions())) {
        RememberReportOptions(*options);
    }
}

template <typename Action>
bool ReportCommands::Guard(Action&& action) {
    // Any Failure thrown inside the action becomes an error box over the window. Writes made
    // before the throw are not undone.
    return RunGuarded(dialogs_, &window_, action);
}

// The title comes from the document's current building and the present time. The body is read from
// the fields and coefficients as they stand, so the callers run the calculation first.
std::unique_ptr<QTextDocument> ReportCommands::Report() const {
    const ReportTitle title = BuildingTitle(heading_, document_.Buildings()[document_.Current()],
                                            QDateTime::currentDateTime());
    return BuildReport(fields_, coefficients_, title, RememberedReportOptions());
}

void ReportCommands::SaveReport() {
    // If the run fails or is stopped, no dialog appears and nothing is written.
    if (!calculate_()) return;
    const Building& building = document_.Buildings()[document_.Current()];
    // An unsaved document has no path, so the dialog starts in its own default folder.
    const QString folder =
        document_.Path().isEmpty() ? QString() : QFileInfo(document_.Path()).absolutePath();
    const QString name = ReportFileName(FromUtf8(building.DetailText(Detail::Name)),
                                        QStringLiteral("расчет"), QStringLiteral("Отчет"));
    // This stays empty on a cancel at either dialog or on a thrown failure. The status message
    // therefore appears only after a file was written.
    QString saved;
    Guard([&] {
        const std::optional<Dialogs::ReportFile> file =
            dialogs_.AskReportFile(&window_, folder, name);
        if (!file) return;
        const std::optional<ReportOptions> options =
            dialogs_.AskReportOptions(&window_, RememberedReportOptions());
        if (!options) return;
        RememberReportOptions(*options);  // the next report starts from the same choice
        const std::unique_ptr<QTextDocument> report = Report();
        // Only the ODT choice writes ODT; any other file type goes to PDF.
        if (file->type == ReportType::Odt) {
            WriteOdt(*report, file->path);
        } else {
            WritePdf(*report, file->path);
        }
        saved = file->path;
    });
    if (!saved.isEmpty()) ShowStatusMessage(&window_, QStringLiteral("Отчет сохранен: ") + saved);
}

void ReportCommands::PrintReport() {
    if (!calculate_()) return;
    Guard([this] {
        // The printer starts at high resolution on A4. The setup dialog below can still change
        // this.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(heading_);
        // Declining the printer dialog ends the command without printing and without an error.
        if (!dialogs_.SetUpPrinter(&window_, printer)) return;
        heatload::PrintReport(*Report(), printer);
    });
}

void ReportCommands::CopyResults() {
    if (!calculate_()) return;
    Guard([this] {
        // Plain text and HTML are both offered, so each paste target takes the form it supports.
        // The clipboard takes ownership of the data.
        auto* data = new QMimeData;
        data->setText(ResultsAsText(fields_));
        data->setHtml(ResultsAsHtml(fields_));
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

}  // namespace heatload
