// The message boxes, the file and print dialogs and the browser of the desktop.
#include "ui/widgets/desktop_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "ui/widgets/building_details_dialog.h"
#include "ui/widgets/echoed.h"
#include "ui/widgets/field_value_dialog.h"
#include "ui/widgets/report_options.h"

namespace heatload {
namespace {

// Where the folder of the last saved report is kept between program runs.
const QString kLastFolderKey = QStringLiteral("dialogs/lastReportFolder");

// adjustSize runs first so frameGeometry holds the box's final size before it is centred. The
// primary screen is used when the box has none yet; with no screen at all, the box stays where it
// is.
void CentreOnScreen(QMessageBox& box) {
    box.adjustSize();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

// A save dialog for a spreadsheet file: the extension is added to a name without one before
// the dialog asks about replacing a file.
void SetUpCsvSave(QFileDialog& dialog, const QString& suggested) {
    // The default suffix makes a bare name such as "дом" become "дом.csv" before any overwrite
    // question.
    dialog.setObjectName(QStringLiteral("SaveCsvDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested);
}

// Returns nothing when the dialog is cancelled or returns no file, otherwise the first selected
// path.
std::optional<QString> ChosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// An explicit extension wins over the chosen filter, in any case. "a.ODT" under the PDF filter
// gives Odt, a bare "отчет" under the ODT filter gives Odt, and any other path gives Pdf.
ReportType ReportTypeFor(const QString& path, bool odtFilterChosen) {
    if (path.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive)) return ReportType::Odt;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return ReportType::Pdf;
    return odtFilterChosen ? ReportType::Odt : ReportType::Pdf;
}

// Tries the last used folder if it still exists, then the Documents location, then the home
// folder.
QString ReportFolder(const QString& lastUsed) {
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir()) return lastUsed;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ReportFileName(const QString& name, const QString& what, const QString& fallback) {
    QString base = name.trimmed();
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    while (base.endsWith(u'.') || base.endsWith(u' ')) base.chop(1);
    return (base.isEmpty() ? fallback : base + QStringLiteral(" — ") + what) +
           QStringLiteral(".pdf");
}

void DesktopDialogs::ShowError(QWidget* parent, const QString& message, const QString& context) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The context goes in the smaller informative text under the message.
    box.setInformativeText(context);
    box.exec();
}

void DesktopDialogs::ShowHelp(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Справка"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("HelpBox"));
    // The help box is centred on the screen rather than over its parent.
    CentreOnScreen(box);
    box.exec();
}

bool DesktopDialogs::OpenInBrowser(const QUrl& address) {
    // Returns whether the desktop managed to hand the address to a program.
    return QDesktopServices::openUrl(address);
}

std::optional<Dialogs::ReportFile> DesktopDialogs::AskReportFile(QWidget* parent,
                                                                 const QString& folder,
                                                                 const QString& name) {
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString odt = QStringLiteral("Документ OpenDocument (*.odt)");
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчет"));
    dialog.setObjectName(QStringLiteral("ReportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({pdf, odt});
    // The dialog adds the chosen type's extension before it asks about replacing a file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Switching filters switches the suffix, so a bare "отчет" saved under the OpenDocument filter
    // becomes "отчет.odt".
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, odt](const QString& filter) {
            dialog.setDefaultSuffix(filter == odt ? QStringLiteral("odt") : QStringLiteral("pdf"));
        });
    QSettings settings;
    // The given folder is used only if it is an existing directory. Otherwise the folder is the
    // stored last one, or its fallbacks from ReportFolder.
    dialog.setDirectory(folder.isEmpty() || !QFileInfo(folder).isDir()
                            ? ReportFolder(settings.value(kLastFolderKey).toString())
                            : folder);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    // The saved file's folder is stored only after the dialog is accepted, for the next report.
    settings.setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    // The type comes from the path's extension, or, for a bare name, from whether the OpenDocument
    // filter was chosen.
    return ReportFile{path, ReportTypeFor(path, dialog.selectedNameFilter() == odt)};
}

std::optional<ReportOptions> DesktopDialogs::AskReportOptions(QWidget* parent,
                                                              const ReportOptions& current) {
    ReportOptionsDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Options();
}

bool DesktopDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    // The dialog configures the printer in place; the result is true only when it is accepted.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчета"));
    return dialog.exec() == QDialog::Accepted;
}

QString CsvFileFilter() { return QStringLiteral("Файлы зданий (*.csv);;Все файлы (*)"); }

std::optional<QString> DesktopDialogs::AskOpenDocument(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("Открыть"), folder, CsvFileFilter());
    dialog.setObjectName(QStringLiteral("OpenDocumentDialog"));
    // ExistingFile lets only an existing file be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

std::optional<QString> DesktopDialogs::AskCsvFile(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("Сохранить как"));
    SetUpCsvSave(dialog, suggested);
    dialog.setNameFilter(CsvFileFilter());
    return ChosenFile(dialog);
}

// The header is chosen with the file's type, so that one dialog asks both.
std::optional<Dialogs::ResultsFile> DesktopDialogs::AskResultsFile(QWidget* parent,
                                                                   const QString& suggested,
                                                                   bool labels) {
    // Both filters match *.csv; they differ only in the header style they stand for.
    const QString withLabels = QStringLiteral("Таблица с русскими заголовками (*.csv)");
    const QString withKeys = QStringLiteral("Таблица с ключами полей в заголовке (*.csv)");
    QFileDialog dialog(parent, QStringLiteral("Экспорт результатов"));
    SetUpCsvSave(dialog, suggested);
    dialog.setNameFilters({withLabels, withKeys});
    dialog.selectNameFilter(labels ? withLabels : withKeys);
    const std::optional<QString> path = ChosenFile(dialog);
    if (!path) return std::nullopt;
    // The second member is true when the Russian-headers filter was the one chosen.
    return ResultsFile{*path, dialog.selectedNameFilter() == withLabels};
}

Dialogs::Leave DesktopDialogs::AskSaveChanges(QWidget* parent, const QString& documentName) {
    // The document name goes through EchoedFilePath before it is placed in the question.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Сохранение"),
                    QStringLiteral("Сохранить изменения в «%1»?").arg(EchoedFilePath(documentName)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Save is the Enter answer and Cancel the Escape one; any result other than Save or Discard
    // counts as Cancel.
    switch (box.exec()) {
        case QMessageBox::Save:
            return Leave::Save;
        case QMessageBox::Discard:
            return Leave::Discard;
        default:
            return Leave::Cancel;
    }
}

bool DesktopDialogs::Confirm(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // No is the default, so Enter declines.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<Dialogs::Details> DesktopDialogs::AskDetails(QWidget* parent,
                                                           const Details& current) {
    BuildingDetailsDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Details();
}

std::optional<Dialogs::Details> DesktopDialogs::AskDocumentDetails(QWidget* parent,
                                                                   const Details& current,
                                                                   const Details& defaults) {
    BuildingDetailsDialog dialog(current, defaults, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Details();
}

std::optional<FieldValue> DesktopDialogs::AskFieldValue(QWidget* parent,
                                                        const SelectedBuildings& selected) {
    // lastSet_ fills the dialog with the field and detail set last time.
    FieldValueDialog dialog(selected, lastSet_, parent);
    const int answer = dialog.exec();
    // The dialog's own kClimateChosen exit returns a FieldValue for the remembered field, with
    // empty second and third members and its last member true. lastSet_ is left unchanged.
    if (answer == FieldValueDialog::kClimateChosen)
        return FieldValue{lastSet_.field, {}, std::nullopt, true};
    if (answer != QDialog::Accepted) return std::nullopt;
    FieldValue value = dialog.Value();
    // Only an accepted value updates the memory, keeping its field and detail and leaving the
    // second member empty.
    lastSet_ = {value.field, {}, value.detail};
    return value;
}

std::optional<ChosenClimate> DesktopDialogs::AskClimate(QWidget* parent,
                                                        const ClimateDirectories& directories,
                                                        WindColumn wind) {
    ClimateDialog dialog(directories, wind, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

std::optional<QString> DesktopDialogs::AskClimateFile(QWidget* parent) {
    // An empty starting folder leaves the choice of start to the file dialog.
    QFileDialog dialog(parent, QStringLiteral("Справочник климатических данных"), {},
                       CsvFileFilter());
    dialog.setObjectName(QStringLiteral("OpenClimateDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

std::optional<QString> DesktopDialogs::AskClimateEdition(QWidget* parent, const QString& file) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ClimateEditionDialog"));
    dialog.setWindowTitle(QStringLiteral("Издание климатических данных"));
    // The file name is put into the question, followed by an example of how an edition is written.
    dialog.setLabelText(
        QStringLiteral("В файле «%1» нет столбца «source». Из какого издания взяты значения?\n"
                       "Например: СП 131.13330.2020, табл. 3.1")
            .arg(file));
    dialog.setOkButtonText(QStringLiteral("Загрузить"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The text exactly as typed, possibly empty.
    return dialog.textValue();
}

Dialogs::Recovery DesktopDialogs::AskRecovery(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Восстановление"), question,
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("RecoveryBox"));
    // The buttons are custom, so the result is read from clickedButton rather than from exec's
    // return value.
    QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RecoveryRestore"));
    QPushButton* remove = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("RecoveryDelete"));
    QPushButton* later = box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("RecoveryLater"));
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore) return Recovery::Restore;
    if (box.clickedButton() == remove) return Recovery::Delete;
    // Later covers the Later button, Escape, and any other way of closing the box.
    return Recovery::Later;
}

}  // namespace heatload
