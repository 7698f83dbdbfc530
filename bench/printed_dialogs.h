#pragma once

// The dialogs of the windows' benchmarks: an error printed instead of shown, every question
// answered without a window.

#include <QString>
#include <iostream>

#include "ui/desktop_dialogs.h"

namespace heatload {

class PrintedDialogs final : public Dialogs {
public:
    void ShowError(QWidget*, const QString& message, const QString& context) override {
        std::cerr << message.toStdString() << ' ' << context.toStdString() << '\n';
        failed = true;
    }
    void ShowHelp(QWidget*, const QString&) override {}
    bool OpenInBrowser(const QUrl&) override { return false; }
    std::optional<ReportFile> AskReportFile(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<ReportOptions> AskReportOptions(QWidget*, const ReportOptions&) override { return {}; }
    bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
    std::optional<QString> AskOpenDocument(QWidget*, const QString&) override { return {}; }
    std::optional<QString> AskCsvFile(QWidget*, const QString&) override { return {}; }
    std::optional<ResultsFile> AskResultsFile(QWidget*, const QString&, bool) override { return {}; }
    Leave AskSaveChanges(QWidget*, const QString&) override { return Leave::Discard; }
    bool Confirm(QWidget*, const QString&) override { return true; }
    std::optional<Details> AskDetails(QWidget*, const Details&) override { return {}; }
    std::optional<FieldValue> AskFieldValue(QWidget*, int) override { return fieldValue; }
    Recovery AskRecovery(QWidget*, const QString&) override { return Recovery::Later; }
    std::optional<FieldValue> fieldValue;  // what "Задать для выбранных…" answers
    bool failed = false;
};

}  // namespace heatload
