#pragma once

#include <QStringList>
#include <QUrl>

#include "presenter.h"

namespace heatload {

// Records what the windows would show, instead of opening boxes or a browser.
class FakePresenter final : public Presenter {
public:
    void ShowError(QWidget*, const QString& message) override { errors << message; }
    void ShowHelp(QWidget*, const QString& text) override { helps << text; }
    bool OpenInBrowser(const QUrl& address) override {
        opened << address;
        return browserWorks;
    }

    QStringList errors;
    QStringList helps;
    QList<QUrl> opened;
    bool browserWorks = true;
};

}  // namespace heatload
