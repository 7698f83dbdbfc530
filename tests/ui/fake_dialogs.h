#pragma once

// The windows' dialogs replaced by a recorder that answers as a test tells it.

#include <QPrinter>
#include <QStringList>
#include <QUrl>

#include "ui/widgets/desktop_dialogs.h"

namespace heatload {

// Records what the windows would show, instead of opening boxes or a browser.
class FakeDialogs final : public Dialogs {
  public:
    void ShowError(QWidget*, const QString& message, const QString& context) override {
        errors << message;
        contexts << context;
    }
    void ShowHelp(QWidget*, const QString& text) override { helps << text; }
    bool OpenInBrowser(const QUrl& address) override {
        opened << address;
        return browserWorks;
    }

    std::optional<ReportFile> AskReportFile(QWidget*, const QString& folder,
                                            const QString& name) override {
        reportFolders << folder;
        reportNames << name;
        return reportFile;
    }
    std::optional<ReportOptions> AskReportOptions(QWidget*, const ReportOptions& current) override {
        askedOptions << current;
        return reportOptions;
    }
    bool SetUpPrinter(QWidget*, QPrinter& printer) override;
    std::optional<QString> AskOpenDocument(QWidget*, const QString&) override { return openFile; }
    std::optional<QString> AskCsvFile(QWidget*, const QString& suggested) override {
        suggestedFiles << suggested;
        return csvFile;
    }
    std::optional<ResultsFile> AskResultsFile(QWidget*, const QString& suggested,
                                              bool labels) override {
        suggestedFiles << suggested;
        offeredLabels << labels;
        return resultsFile;
    }
    Leave AskSaveChanges(QWidget*, const QString& name) override {
        saveQuestions << name;
        return leave;
    }
    bool Confirm(QWidget*, const QString& question) override {
        confirmations << question;
        return confirm;
    }
    std::optional<Details> AskDetails(QWidget*, const Details& current) override {
        shownDetails = current;
        return details;
    }
    std::optional<Details> AskDocumentDetails(QWidget*, const Details& current,
                                              const Details& defaults) override {
        shownDocumentDetails = current;
        shownDocumentDefaults = defaults;
        return documentDetails;
    }
    std::optional<FieldValue> AskFieldValue(QWidget*, const SelectedBuildings& selected) override {
        askedBuildings << selected.Count();
        return fieldValue;
    }
    std::optional<ChosenClimate> AskClimate(QWidget*, const ClimateDirectories& directories,
                                            WindColumn wind) override {
        offeredWinds << wind;
        offeredOwnDirectory << (directories.own != nullptr);
        return climate;
    }
    std::optional<QString> AskClimateFile(QWidget*) override { return climateFile; }
    std::optional<QString> AskClimateEdition(QWidget*, const QString& file) override {
        editionAsked << file;
        return climateEdition;
    }
    Recovery AskRecovery(QWidget*, const QString& question) override {
        recoveryQuestions << question;
        return recovery;
    }

    QStringList errors;
    QStringList contexts;  // the informative line of each error box
    QStringList helps;
    QStringList reportFolders;  // the folder and the name each save dialog of a report proposed
    QStringList reportNames;
    QList<QUrl> opened;
    bool browserWorks = true;
    std::optional<ReportFile> reportFile;  // what the save dialog answers
    QList<ReportOptions> askedOptions;     // what the report options dialog was shown
    std::optional<ReportOptions> reportOptions = ReportOptions{};  // what it answers
    QString printTo;                         // a PDF file the print dialog chooses, or cancel
    std::optional<QString> openFile;         // what the open dialog answers
    std::optional<QString> csvFile;          // what the save dialog for files of buildings answers
    std::optional<ResultsFile> resultsFile;  // what the export's save dialog answers
    QList<bool> offeredLabels;               // the header it offered first, each time
    QStringList suggestedFiles;
    QStringList saveQuestions;  // the documents "Сохранить изменения?" asked about
    Leave leave = Leave::Discard;  // its answer
    QStringList confirmations;
    bool confirm = true;
    Details shownDetails;
    std::optional<Details> details;  // what the details dialog answers
    Details shownDocumentDetails;    // "Сведения о документе": what it was shown
    Details shownDocumentDefaults;   // and the summary's own entries beside
    std::optional<Details> documentDetails;  // what it answers
    QList<int> askedBuildings;  // "Задать для выбранных…": for how many buildings
    std::optional<FieldValue> fieldValue;  // its answer
    QList<WindColumn> offeredWinds;  // "Климат по населенному пункту…": the wind offered first
    QList<bool> offeredOwnDirectory;        // whether the user's own directory was offered
    std::optional<ChosenClimate> climate;   // its answer
    std::optional<QString> climateFile;     // the directory file to load
    QStringList editionAsked;               // the files whose edition was asked
    std::optional<QString> climateEdition;  // the answer
    QStringList recoveryQuestions;
    Recovery recovery = Recovery::Later;
};

// The print dialog's answer: print into the PDF file `printTo`, or cancel when it is empty.
inline bool FakeDialogs::SetUpPrinter(QWidget*, QPrinter& printer) {
    if (printTo.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    return true;
}

}  // namespace heatload
