// The user's own climate directory: loaded, or removed for the built-in one.
#include "ui/windows/climate_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "report/utf8.h"
#include "ui/document/climate_library.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/echoed.h"

namespace heatload {

void LoadClimateDirectory(ClimateLibrary& library, Dialogs& dialogs, QWidget& window) {
    const std::optional<QString> path = dialogs.AskClimateFile(&window);
    if (!path) return;
    const QString name = QFileInfo(*path).fileName();
    // The refusal heading is built before installing because both failure paths below share it. It
    // is shown only when Install returns a problem; otherwise it goes unused.
    const QString refused =
        QStringLiteral("Справочник «%1» не загружен.").arg(EchoedFilePath(name));
    std::optional<QString> problem;
    try {
        // The first attempt passes an empty edition. A file that names none raises
        // ClimateSourceMissing, and only then is the user asked for one.
        problem = library.Install(*path, {});
    } catch (const ClimateSourceMissing&) {
        // The file names no edition: it is asked once and kept with the copy.
        const std::optional<QString> edition = dialogs.AskClimateEdition(&window, name);
        // A cancelled or blank answer abandons the load without any message, so the library stays
        // as it was.
        if (!edition || edition->trimmed().isEmpty()) return;
        problem = library.Install(*path, edition->trimmed());
    }
    if (problem) {
        dialogs.ShowError(&window, refused, *problem);
        return;
    }
    // This point is reached only when Install reported no problem. The message counts the rows of
    // the user's directory and quotes the source of its first row.
    const ClimateDirectory& own = *library.Directories().own;
    ShowStatusMessage(
        &window,
        QStringLiteral("Справочник климатических данных загружен: населенных пунктов — %1, %2")
            .arg(own.Rows().size())
            .arg(FromUtf8(own.Rows().front().source)));
}

void RemoveClimateDirectory(ClimateLibrary& library, Dialogs& dialogs, QWidget& window) {
    // Nothing is asked when there is no directory of the user's, because the command can still
    // come here through its action.
    if (!library.HasOwn()) return;
    if (!dialogs.Confirm(&window,
                         QStringLiteral("Удалить справочник климатических данных пользователя? "
                                        "Останется встроенный СП 131.13330.2012."))) {
        return;
    }
    library.Remove();
    ShowStatusMessage(
        &window, QStringLiteral("Справочник пользователя удален: климат — по СП 131.13330.2012"));
}

void AddClimateDirectoryItems(QMenu& menu, ClimateLibrary& library, Dialogs& dialogs,
                              QWidget& window) {
    QAction* load = menu.addAction(QStringLiteral("Справочник климатических данных…"));
    load->setObjectName(QStringLiteral("MenuClimateDirectory"));
    // The lambdas keep references to `library`, `dialogs` and `window`, so these must outlive the
    // menu's actions.
    QObject::connect(load, &QAction::triggered, &window, [&library, &dialogs, &window] {
        LoadClimateDirectory(library, dialogs, window);
    });
    QAction* remove = menu.addAction(QStringLiteral("Удалить справочник"));
    remove->setObjectName(QStringLiteral("MenuRemoveClimateDirectory"));
    QObject::connect(remove, &QAction::triggered, &window, [&library, &dialogs, &window] {
        RemoveClimateDirectory(library, dialogs, window);
    });
    // The library can change while the menu is closed, so the enabled state is read again each
    // time the menu opens. The following line sets it for the first opening.
    QObject::connect(&menu, &QMenu::aboutToShow, remove,
                     [remove, &library] { remove->setEnabled(library.HasOwn()); });
    remove->setEnabled(library.HasOwn());
}

}  // namespace heatload
