/*
 * Shows the program's modal message boxes and hands addresses to the desktop through
 * QDesktopServices. The help box is sized and centred on its screen before it runs; the error box
 * keeps Qt's placement over its parent.
 */
#include "presenter.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace heatload {
namespace {

void CentreOnScreen(QMessageBox& box) {
    // The box is sized to its text first, so that the frame centred below has its final size.
    box.adjustSize();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the box stays where Qt places it.
    if (screen == nullptr) return;
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
}

}  // namespace

void DesktopPresenter::ShowError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void DesktopPresenter::ShowHelp(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Справка"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("HelpBox"));
    CentreOnScreen(box);
    box.exec();
}

bool DesktopPresenter::OpenInBrowser(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

}  // namespace heatload
