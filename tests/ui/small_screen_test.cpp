// Tests of the windows on a small scaled screen (1366 × 768 at 150 %): each opens within the
// screen's free area, every button lies inside its window, and every button's command is in a
// menu with its shortcut. CTest runs them on the offscreen platform with such a screen and on
// a virtual X display of that size.
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "engine/quantities.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/widgets/building_details_dialog.h"
#include "ui/widgets/field_value_dialog.h"
#include "ui/widgets/report_options.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// Every action of the window's menus, submenus included.
QList<QAction*> MenuActions(const QMenuBar& bar) {
    QList<QAction*> actions;
    QList<QMenu*> menus;
    for (QAction* top : bar.actions()) {
        if (top->menu() != nullptr) menus << top->menu();
    }
    while (!menus.isEmpty()) {
        for (QAction* action : menus.takeFirst()->actions()) {
            if (action->menu() != nullptr) {
                menus << action->menu();
            } else if (!action->isSeparator()) {
                actions << action;
            }
        }
    }
    return actions;
}

QString WithoutAccelerator(QString text) { return text.remove(QLatin1Char('&')); }

// Within the screen's free area, frame included.
void VerifyWithinScreen(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect free = window.screen()->availableGeometry();
    const QRect taken = window.frameGeometry();
    QVERIFY2(free.contains(taken), qPrintable(QStringLiteral("%1: %2,%3 %4×%5 on %6×%7")
                                                  .arg(window.objectName())
                                                  .arg(taken.x())
                                                  .arg(taken.y())
                                                  .arg(taken.width())
                                                  .arg(taken.height())
                                                  .arg(free.width())
                                                  .arg(free.height())));
}

// Every shown button lies inside the window where it is not inside a scrolling area.
void VerifyButtonsInside(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        bool scrolled = false;
        for (QWidget* up = button->parentWidget(); up != &window && !scrolled;
             up = up->parentWidget()) {
            scrolled = qobject_cast<QScrollArea*>(up) != nullptr;
        }
        if (scrolled) continue;
        const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(at), qPrintable(button->text()));
    }
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

  private slots:
    void theScreenIsSmall() {
        // The test means something only on the screen it is run with.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() <= 1000);
    }

    void everyWindowOpensWithinTheScreen() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        program.Trigger("MenuBuildings");
        for (QWidget* window : std::initializer_list<QWidget*>{
                 &program.main, &program.settings, &program.sheet, program.main.Buildings()}) {
            VerifyWithinScreen(*window);
            VerifyButtonsInside(*window);
        }
    }

    // At 150 % the buttons of the buildings window show whole; narrower, the window is not held
    // wider by them, and their strip scrolls sideways.
    void theBuildingsButtonsScrollWhereTheWindowIsNarrow() {
        Program program;
        BuildingsWindow& window = *program.main.Buildings();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* strip = window.findChild<QScrollArea*>(QStringLiteral("BuildingsButtonStrip"));
        QVERIFY(!strip->horizontalScrollBar()->isVisible());
        window.resize(420, window.height());
        QTRY_COMPARE(window.width(), 420);
        QTRY_VERIFY(strip->horizontalScrollBar()->isVisible());
        auto* last = window.findChild<QPushButton*>(QStringLiteral("ButtonSummaryReport"));
        strip->ensureWidgetVisible(last);
        const QPoint inView = last->mapTo(strip->viewport(), QPoint(0, 0));
        QVERIFY(strip->viewport()->rect().contains(QRect(inView, last->size())));
    }

    void everyDialogOpensWithinTheScreen() {
        const std::vector<Building> buildings(3);
        const std::vector<int> all{0, 1, 2};
        FieldValueDialog value({buildings, all}, {qty::t_o, {}});
        BuildingDetailsDialog details(DetailTexts{});
        ReportOptionsDialog options(ReportOptions{});
        for (QDialog* dialog : std::initializer_list<QDialog*>{&value, &details, &options}) {
            VerifyWithinScreen(*dialog);
            VerifyButtonsInside(*dialog);
        }
    }

    // A command with a button is in a menu of the same window too, with the same shortcut,
    // which the button's tooltip names.
    void everyButtonsCommandIsInAMenu() {
        Program program;
        program.main.Buildings()->show();
        for (QMainWindow* window :
             std::initializer_list<QMainWindow*>{&program.main, program.main.Buildings()}) {
            const QList<QAction*> actions = MenuActions(*window->menuBar());
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("?")) continue;  // a field's help
                const auto found =
                    std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
                        return WithoutAccelerator(action->text()) ==
                               WithoutAccelerator(button->text());
                    });
                QVERIFY2(found != actions.end(), qPrintable(button->text()));
                const QKeySequence keys = (*found)->shortcut();
                QVERIFY2(!keys.isEmpty(), qPrintable(button->text()));
                QVERIFY2(button->toolTip().contains(keys.toString(QKeySequence::NativeText)),
                         qPrintable(button->toolTip()));
            }
        }
    }
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
