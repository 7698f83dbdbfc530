// Start-up of the desktop program: the main window first (its creation loads the reference
// tables), then the technical sheet and the settings window, hidden; the file of buildings
// named on the command line, if any; the recovery copies of a program that ended without
// saving, offered; then the event loop until the main window is closed, after which this
// program's recovery copy is removed.
#include <QApplication>
#include <QSettings>
#include <QUrl>

#include "report/shipped_fonts.h"
#include "ui/document/document_files.h"
#include "ui/document/document_recovery.h"
#include "ui/widgets/desktop_dialogs.h"
#include "ui/widgets/translation.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

int main(int argc, char** argv) {
    heatload::ChooseFontEngine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("heatload"));  // the settings folder
    QApplication::setApplicationName(QStringLiteral("heatload"));
#ifdef Q_OS_WIN
    // The settings and the recent files go beside the recovery copies in the user's AppData
    // (heatload\heatload.ini), not into the registry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    // No display name: the title bar shows each window's caption exactly as it is.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.heatload.Heatload"));
    if (!heatload::InstallQtRussian(application)) {
        qWarning("heatload: Qt's Russian translation (qtbase_ru) is not installed");
    }

    heatload::DesktopDialogs dialogs;
    heatload::TFormZimbro formZimbro(dialogs, QUrl(QStringLiteral(HEATLOAD_FEEDBACK_URL)));
    heatload::TFormZimbroTEMP formZimbroTemp;
    heatload::TFormOVKNastroiki formOvkNastroiki(dialogs);
    formZimbro.AttachWindows(formZimbroTemp, formOvkNastroiki);
    heatload::DocumentRecovery recovery(formZimbro.Document(), heatload::RecoveryFolder());
    QObject::connect(&recovery, &heatload::DocumentRecovery::ProblemChanged, &formZimbro,
                     &heatload::TFormZimbro::ShowNotice);

    formZimbro.show();
    // `heatload FILE.csv` opens the file of buildings as the document; a recovery copy restored
    // then takes its place without a question, since nothing in it was changed yet.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) formZimbro.Files().OpenFile(arguments.at(1));
    recovery.OfferLeftCopies(formZimbro.Files(), dialogs);
    return QApplication::exec();
}
