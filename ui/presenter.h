#pragma once

#include <QString>
#include <QUrl>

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
};

class DesktopPresenter final : public Presenter {
public:
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowHelp(QWidget* parent, const QString& text) override;
    bool OpenInBrowser(const QUrl& address) override;
};

}  // namespace heatload
