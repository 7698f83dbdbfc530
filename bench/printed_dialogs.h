#pragma once

// The windows of the windows' benchmarks: the dialogs with an error printed instead of shown
// and every question answered without a window, and the three windows attached and shown.

#include <QString>
#include <QUrl>
#include <iostream>

#include "report/utf8.h"
#include "ui/widgets/dialogs.h"
#include "ui/windows/buildings_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

namespace heatload {

class PrintedDialogs final : public Dialogs {
  public:
    void ShowError(QWidget*, const QString& message, const QString& context) override {
        std::cerr << ToUtf8(message) << ' ' << ToUtf8(context) << '\n';
        failed = true;
    }
    void ShowHelp(QWidget*, const QString&) override {}
    bool OpenInBrowser(const QUrl&) override { return false; }
    std::optional<ReportFile> AskReportFile(QWidget*, const QString&, const QString&) override {
        return {};
    }
    std::optional<ReportOptions> AskReportOptions(QWidget*, const ReportOptions&) override {
        return {};
    }
    bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
    std::optional<QString> AskOpenDocument(QWidget*, const QString&) override { return {}; }
    std::optional<QString> AskCsvFile(QWidget*, const QString&) override { return {}; }
    std::optional<ResultsFile> AskResultsFile(QWidget*, const QString&, bool) override {
        return {};
    }
    Leave AskSaveChanges(QWidget*, const QString&) override { return Leave::Discard; }
    bool Confirm(QWidget*, const QString&) override { return true; }
    std::optional<Details> AskDetails(QWidget*, const Details&) override { return {}; }
    std::optional<Details> AskDocumentDetails(QWidget*, const Details&, const Details&) override {
        return {};
    }
    std::optional<FieldValue> AskFieldValue(QWidget*, const SelectedBuildings&) override {
        return fieldValue;
    }
    std::optional<ChosenClimate> AskClimate(QWidget*, const ClimateDirectories&,
                                            WindColumn) override {
        return {};
    }
    std::optional<QString> AskClimateFile(QWidget*) override { return {}; }
    std::optional<QString> AskClimateEdition(QWidget*, const QString&) override { return {}; }
    Recovery AskRecovery(QWidget*, const QString&) override { return Recovery::Later; }
    std::optional<FieldValue> fieldValue;  // what "Задать для выбранных…" answers
    bool failed = false;
};

// The windows attached as the program attaches them, the main window and the buildings window
// shown (offscreen).
struct BenchWindows {
    BenchWindows() {
        main.AttachWindows(sheet, settings);
        main.show();
        main.Buildings()->show();
    }

    PrintedDialogs dialogs;
    TFormZimbro main{dialogs, QUrl()};
    TFormZimbroTEMP sheet;
    TFormOVKNastroiki settings{dialogs};
};

}  // namespace heatload
