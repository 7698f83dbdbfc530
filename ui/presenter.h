#pragma once

#include <QString>
#include <QUrl>
#include <optional>

class QPrinter;
class QWidget;

namespace heatload {

// What the windows show outside themselves: message boxes and the desktop's browser.
// The program uses DesktopPresenter; tests put a recorder in its place.
class Presenter {
public:
    virtual ~Presenter() = default;
    // The error box: stop icon, one OK button.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // A help text: modal, no icon, one OK button, centred on the screen.
    virtual void ShowHelp(QWidget* parent, const QString& text) = 0;
    // Opens the address in the desktop's default browser; false when that failed.
    virtual bool OpenInBrowser(const QUrl& address) = 0;

    // Where to save the report, chosen in the save dialog (which asks before replacing a
    // file); nothing when cancelled.
    struct ReportFile {
        QString path;
        bool odt;  // ODT, else PDF
    };
    virtual std::optional<ReportFile> AskReportFile(QWidget* parent) = 0;
    // The print dialog for the printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

class DesktopPresenter final : public Presenter {
public:
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowHelp(QWidget* parent, const QString& text) override;
    bool OpenInBrowser(const QUrl& address) override;
    std::optional<ReportFile> AskReportFile(QWidget* parent) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace heatload
