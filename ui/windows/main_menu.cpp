// The main window's menu bar and its shortcuts.
#include "ui/windows/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "engine/failure.h"
#include "report/utf8.h"
#include "ui/document/document_files.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"
#include "ui/windows/climate_commands.h"
#include "ui/windows/guide_window.h"
#include "ui/windows/report_commands.h"

namespace heatload {
namespace {

// Held as UTF-8 bytes and turned into a QString with FromUtf8 only when the "Литература" item is
// chosen.
constexpr const char* kLiterature =
    "Расчет выполняется по удельным показателям согласно приложение №3, МДК 4-05.2004";

// The action is owned by the window rather than the menu, so it lives as long as the window. Its
// object name lets other code find it with findChild, as PutRunFirst does for "ActionRun" and the
// main window does for "MenuClimateFill". The menu may be a QMenu or the menu bar itself. An empty
// default shortcut leaves the action without a key.
QAction* AddAction(QMainWindow& window, QWidget* menu, const char* name, const QString& text,
                   const QKeySequence& shortcut = {}) {
    auto* action = new QAction(text, &window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

// Opens the feedback page in the desktop's browser; only a web page is opened, since any other
// kind of address could start a program.
void OpenFeedbackPage(const QUrl& address, Dialogs& dialogs) {
    const QString scheme = address.scheme();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw Failure("Адрес сайта разработчика не является веб-адресом: " +
                      ToUtf8(address.toString()));
    }
    // A false return from the browser call becomes a Failure too, so both refusals reach the
    // caller in the same way.
    if (!dialogs.OpenInBrowser(address)) {
        throw Failure("Не удалось открыть в браузере " + ToUtf8(address.toString()));
    }
}

// The guide's window, made when it is first asked for and kept, hidden, for the next time.
void ShowGuide(QMainWindow& window) {
    // The guide is a child of the main window, so this lookup by object name finds it again on
    // later calls, and it is destroyed with the main window.
    auto* guide = window.findChild<GuideWindow*>(QStringLiteral("GuideWindow"));
    if (guide == nullptr) guide = new GuideWindow(&window);
    // Showing, raising and activating bring a hidden or covered guide to the front with focus.
    guide->show();
    guide->raise();
    guide->activateWindow();
}

// The run heads the "Отчет" menu, whose commands perform it first, so that the button's command
// is in a menu too.
void PutRunFirst(QMainWindow& window) {
    auto* report = window.menuBar()->findChild<QMenu*>(QStringLiteral("MenuReport"));
    auto* run = window.findChild<QAction*>(QStringLiteral("ActionRun"));
    // Either one may be missing; the menu is then left as it is.
    if (report == nullptr || run == nullptr) return;
    // value(0) gives nullptr for an empty menu. insertAction and insertSeparator then append, so
    // the run stands alone followed by a separator.
    QAction* first = report->actions().value(0);
    report->insertAction(first, run);
    report->insertSeparator(first);
}

void BuildHelpMenu(QMainWindow& window, const MainMenuItems& items) {
    QMenuBar* bar = window.menuBar();
    // Built last, so "Справка" is the rightmost item of the bar.
    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->menuAction()->setObjectName(QStringLiteral("MenuHelpAction"));
    // F1 belongs to the window, not to a menu, so it works wherever focus is in the window. It
    // only opens the menu and leaves the choice to the user.
    auto* helpKey = new QAction(QStringLiteral("Справка"), &window);
    helpKey->setObjectName(QStringLiteral("ActionHelpKey"));
    helpKey->setShortcut(QKeySequence(Qt::Key_F1));
    window.addAction(helpKey);
    QObject::connect(helpKey, &QAction::triggered, &window, [bar, help] {
        bar->setActiveAction(help->menuAction());
    });  // F1 opens the menu
    QObject::connect(
        AddAction(window, help, "MenuGuide", QStringLiteral("Руководство пользователя")),
        &QAction::triggered, &window, [&window] { ShowGuide(window); });
    // The lambdas capture the Dialogs object itself rather than items, which is a parameter and is
    // gone once the menu is built.
    Dialogs& dialogs = items.dialogs;
    QObject::connect(AddAction(window, help, "MenuLiterature", QStringLiteral("Литература")),
                     &QAction::triggered, &window, [&window, &dialogs] {
                         RunGuarded(dialogs, &window,
                                    [&] { dialogs.ShowHelp(&window, FromUtf8(kLiterature)); });
                     });
    QObject::connect(
        AddAction(window, help, "MenuFeedback",
                  QStringLiteral("Замечания и предложения (переход на сайт разработчика)")),
        &QAction::triggered, &window, [&window, &dialogs, address = items.feedbackAddress] {
            RunGuarded(dialogs, &window, [&] { OpenFeedbackPage(address, dialogs); });
        });
}

}  // namespace

void BuildMainMenu(QMainWindow& window, const MainMenuItems& items) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The order of these calls sets the order of the bar's items, from "Файл" to "Справка".
    items.files.BuildFileMenu(*bar);
    AddEditMenu(*bar, items.history);
    // The "&" marks each top-level item's Alt accelerator; it is not shown, and screen
    // readers read the texts without it.
    QObject::connect(AddAction(window, bar, "MenuExit", QStringLiteral("&Выход"),
                               QKeySequence(Qt::CTRL | Qt::Key_Q)),
                     &QAction::triggered, &window, &QWidget::close);
    QMenu* settings = bar->addMenu(QStringLiteral("&Настройки"));
    settings->setObjectName(QStringLiteral("MenuSettingsMenu"));
    QObject::connect(
        AddAction(window, settings, "MenuSettings", QStringLiteral("Настройки расчета…")),
        &QAction::triggered, &window, items.showSettings);
    // The Ctrl+L item exists only when a fill function is given. The main window's climate button
    // triggers this action, found by its name.
    if (items.fillClimate) {
        QObject::connect(AddAction(window, settings, "MenuClimateFill",
                                   QStringLiteral("Климат по населенному пункту…"),
                                   QKeySequence(Qt::CTRL | Qt::Key_L)),
                         &QAction::triggered, &window, items.fillClimate);
    }
    // The directory's items follow a separator, and only when a library is given.
    if (items.climate != nullptr) {
        settings->addSeparator();
        AddClimateDirectoryItems(*settings, *items.climate, items.dialogs, window);
    }
    QObject::connect(
        AddAction(window, bar, "MenuTechnicalSheet", QStringLiteral("&Технический лист")),
        &QAction::triggered, &window, items.showSheet);
    QObject::connect(AddAction(window, bar, "MenuBuildings", QStringLiteral("&Здания")),
                     &QAction::triggered, &window, items.showBuildings);
    items.reports.BuildMenu(*bar);
    // This must come after reports.BuildMenu, because it looks for the report menu that call adds.
    PutRunFirst(window);
    BuildHelpMenu(window, items);
}

}  // namespace heatload
