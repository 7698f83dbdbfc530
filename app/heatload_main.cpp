// Start-up of the desktop program: the main window first (its creation loads the reference
// tables), then the technical sheet and the settings window, hidden; then the event loop
// until the main window is closed.
#include <QApplication>
#include <QUrl>

#include "UnitOVK.h"
#include "UnitOVKNastr.h"
#include "UnitTemp.h"
#include "presenter.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("heatload"));
    QApplication::setApplicationDisplayName(QStringLiteral("heatload"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.heatload.Heatload"));

    heatload::DesktopPresenter presenter;
    heatload::TFormZimbro formZimbro(presenter, QUrl(QStringLiteral(HEATLOAD_FEEDBACK_URL)));
    heatload::TFormZimbroTEMP formZimbroTemp;
    heatload::TFormOVKNastroiki formOvkNastroiki(presenter);
    formZimbro.AttachWindows(formZimbroTemp, formOvkNastroiki);

    formZimbro.show();
    return QApplication::exec();
}
