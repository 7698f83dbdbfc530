// The message boxes, the file and print dialogs and the browser of the desktop.
#include "ui/desktop_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "ui/report_options.h"

namespace heatload {
namespace {

// Where the folder of the last saved report is kept between program runs.
const QString kLastFolderKey = QStringLiteral("dialogs/lastReportFolder");

// Sizes the box first so that frameGeometry already has its final size when it is centred; the
// box's own screen is preferred, then the primary one, and with neither the box keeps its place.
void CentreOnScreen(QMessageBox& box) {
    box.adjustSize();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

}  // namespace

// The extension decides before the filter, in any letter case: "Plan.ODT" gives Odt whatever
// filter is chosen, "a.pdf" with the ODT filter still gives Pdf, and "a.txt" follows the filter.
ReportType ReportTypeFor(const QString& path, bool odtFilterChosen) {
    if (path.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive)) return ReportType::Odt;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return ReportType::Pdf;
    return odtFilterChosen ? ReportType::Odt : ReportType::Pdf;
}

// Falls back in order: the last folder while it is still a directory, then the documents location
// when it exists, then the home folder; an empty lastUsed skips the first test.
QString ReportFolder(const QString& lastUsed) {
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) return lastUsed;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The context goes into the informative text; unlike the help box, this box is not centred by
// CentreOnScreen.
void DesktopDialogs::ShowError(QWidget* parent, const QString& message, const QString& context) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setInformativeText(context);
    box.exec();
}

// The box is centred on the screen before exec rather than left where Qt would place it beside its
// parent.
void DesktopDialogs::ShowHelp(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Справка"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("HelpBox"));
    CentreOnScreen(box);
    box.exec();
}

// Returns QDesktopServices' own answer, false when the desktop could not open the address.
bool DesktopDialogs::OpenInBrowser(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

std::optional<Dialogs::ReportFile> DesktopDialogs::AskReportFile(QWidget* parent) {
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString odt = QStringLiteral("Документ OpenDocument (*.odt)");
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчет"));
    dialog.setObjectName(QStringLiteral("ReportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({pdf, odt});
    // The dialog adds the chosen type's extension before it asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Keeps the default suffix in step with the chosen filter, so "Отчет" saved under the ODT
    // filter becomes "Отчет.odt"; the dialog captured by reference outlives exec, so the reference
    // stays valid.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, odt](const QString& filter) {
            dialog.setDefaultSuffix(filter == odt ? QStringLiteral("odt") : QStringLiteral("pdf"));
        });
    // The last folder is read before the dialog opens and written back only on acceptance, so a
    // cancelled dialog leaves it as it was.
    QSettings settings;
    dialog.setDirectory(ReportFolder(settings.value(kLastFolderKey).toString()));
    dialog.selectFile(QStringLiteral("Отчет.pdf"));
    // Cancelling, or accepting without a file, gives nothing; only the first selected file is
    // used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    settings.setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    return ReportFile{path, ReportTypeFor(path, dialog.selectedNameFilter() == odt)};
}

std::optional<ReportPrecision> DesktopDialogs::AskReportPrecision(QWidget* parent,
                                                                  const ReportPrecision& current) {
    // The options come back only when the dialog is accepted; any other ending gives nothing.
    ReportOptionsDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Precision();
}

// The dialog writes the user's choices into `printer` itself; the return says only whether it was
// accepted.
bool DesktopDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчета"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace heatload
