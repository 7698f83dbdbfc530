// Tests of the program as a Russian desktop program: Qt's texts, keys, stale results, small
// screens and what screen readers see.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "tests/common/worked_runs.h"
#include "tests/ui/program.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/desktop_dialogs.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/translation.h"

using namespace heatload;

namespace {

// Exact accessible description a result field carries once it no longer matches the inputs;
// StaleResults compares with ==, so any other wording counts as not stale.
const QString kStale = QStringLiteral("не соответствует исходным данным");
// Text the ResultsState label is expected to show after an input changes following a completed
// run.
const QString kInputsChanged = QStringLiteral("Исходные данные изменены — выполните расчет");

// Walks every result field through ResultFields, finds its control by the name from InfoOf, and
// collects the object names whose description equals kStale. An empty list means nothing is stale;
// a size equal to kResultCount means every result is.
QStringList StaleResults(Program& program) {
    QStringList stale;
    for (Field result : ResultFields()) {
        auto* field = program.Main(InfoOf(result).control.data());
        if (field->accessibleDescription() == kStale) stale << field->objectName();
    }
    return stale;
}

// Text of the ResultsState label on the main window; the tests expect an empty string after a
// completed run.
QString StatusOf(Program& program) {
    return program.Find<QLabel>(program.main, "ResultsState")->text();
}

}  // namespace

// Each slot builds its own Program, so no window state carries over from one test to the next.
class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    // Installs Qt's Russian translations once, before every slot; if they cannot be installed the
    // whole run fails, because the translated texts checked below depend on them.
    void initTestCase() { QVERIFY(InstallQtRussian(*QCoreApplication::instance())); }

    // Checks two Qt strings by their translation context and source text, then the standard
    // context menu of a line edit.
    void qtTextsAreRussian() {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"),
                 QStringLiteral("&Имя файла:"));
        Program program;
        // The standard context menu is created for the caller, so unique_ptr deletes it at the end
        // of the test.
        std::unique_ptr<QMenu> menu(program.Main("Edit8")->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("&Копировать")), qPrintable(texts.join(u'|')));
    }

    // Each row pairs a field with a key and its modifiers; the keypad Enter row passes
    // KeypadModifier, as Qt sends it for that key.
    void keysRunTheCalculation_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter in the volume")
            << "Edit3" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter in the consumers")
            << "Edit7" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("F9 anywhere") << "Edit2" << int(Qt::Key_F9) << int(Qt::NoModifier);
    }
    // Pressing the key in the focused field must run the calculation: Edit8 shows the result for
    // the default inputs and no error box opens. Button1's tooltip must name F9.
    void keysRunTheCalculation() {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program program;
        Activate(program.main);
        QLineEdit* input = program.Main(qPrintable(field));
        input->setFocus();
        QTest::keyClick(input, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0,0650844519638958"));
        QVERIFY(program.dialogs.errors.isEmpty());
        QVERIFY(program.Find<QPushButton>(program.main, "Button1")
                    ->toolTip()
                    .contains(QStringLiteral("F9")));
    }

    void escapeAndCtrlWHideTheOtherWindows_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape, settings") << true << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W, settings") << true << int(Qt::Key_W) << int(Qt::ControlModifier);
        QTest::newRow("Escape, sheet") << false << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W, sheet") << false << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void escapeAndCtrlWHideTheOtherWindows() {
        QFETCH(bool, settings);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program program;
        // The conditional operator needs one common type, so the settings window is cast to
        // QWidget& to match the sheet.
        QWidget& window = settings ? static_cast<QWidget&>(program.settings) : program.sheet;
        Activate(window);
        QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!window.isVisible());
    }

    // The shortcuts are compared one by one with the actions found by object name; the menu bar is
    // then checked through the accessibility interface.
    void menusHaveShortcutsAndPlainAccessibleNames() {
        Program program;
        const struct {
            const char* action;
            QKeySequence shortcut;
        } shortcuts[] = {{"MenuNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
                         {"MenuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
                         {"MenuSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
                         {"MenuSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                         {"MenuExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                         {"MenuPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
                         {"ActionHelpKey", QKeySequence(Qt::Key_F1)},
                         {"MenuUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                         {"MenuRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                         {"ActionRun", QKeySequence(Qt::Key_F9)}};
        for (const auto& item : shortcuts) {
            QCOMPARE(program.main.findChild<QAction*>(QString::fromLatin1(item.action))->shortcut(),
                     item.shortcut);
        }
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(program.main.menuBar());
        QStringList names;
        // Children of the menu bar's accessible interface, in order; their names must be the plain
        // titles, with no ampersand.
        for (int i = 0; i < bar->childCount(); ++i) names << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{QStringLiteral("Файл"), QStringLiteral("Правка"),
                                     QStringLiteral("Выход"), QStringLiteral("Настройки"),
                                     QStringLiteral("Технический лист"), QStringLiteral("Здания"),
                                     QStringLiteral("Отчет"), QStringLiteral("Справка")}));
        // The visible texts of the same menus do start with '&', so each title has an Alt mnemonic
        // while screen readers get the plain name.
        for (QAction* action : program.main.menuBar()->actions()) {
            QVERIFY2(action->text().startsWith(QLatin1Char('&')), qPrintable(action->text()));
        }
    }

    // Triggering the F1 action must leave the Help menu as the menu bar's active action.
    void f1OpensTheHelpMenu() {
        Program program;
        Activate(program.main);
        program.Trigger("ActionHelpKey");
        QCOMPARE(program.main.menuBar()->activeAction()->objectName(),
                 QStringLiteral("MenuHelpAction"));
    }

    void tabGoesFieldToFieldPastTheHelpButtons() {
        Program program;
        Activate(program.main);
        program.Main("Edit2")->setFocus();
        QStringList visited;
        // Nine Tab presses from Edit2; the expected list below fixes the whole focus chain up to
        // Button1.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The purpose list's own line edit stands for the list.
            visited << (qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget()
                                                                        : focus)
                           ->objectName();
        }
        QCOMPARE(visited, (QStringList{QStringLiteral("Edit6"), QStringLiteral("Edit11"),
                                       QStringLiteral("Edit12"), QStringLiteral("Edit3"),
                                       QStringLiteral("Edit5"), QStringLiteral("Edit4"),
                                       QStringLiteral("ComboBox1"), QStringLiteral("Edit7"),
                                       QStringLiteral("Button1")}));
        // The help buttons take no focus, which is why Tab never stops on them.
        for (const char* help : {"H1", "H5"}) {
            QCOMPARE(program.Find<QPushButton>(program.main, help)->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(program.Find<QPushButton>(program.settings, "S1")->focusPolicy(), Qt::NoFocus);
    }

    // A result field stays enabled and read-only with click focus only; page 3 is shown first so
    // the click lands on a visible widget. Ctrl+A and Ctrl+C copy the full value, and typing "99"
    // must leave it unchanged.
    void aResultIsSelectedAndCopiedButNotEdited() {
        Program program;
        Activate(program.main);
        program.Run();
        QLineEdit* result = program.Main("Edit25");
        QVERIFY(result->isEnabled());
        QVERIFY(result->isReadOnly());
        QCOMPARE(result->focusPolicy(), Qt::ClickFocus);  // out of the Tab chain
        program.Find<QTabWidget>(program.main, "PageControl1")->setCurrentIndex(3);
        QTest::mouseClick(result, Qt::LeftButton);
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("14,6321713488413"));
        QTest::keyClicks(result, QStringLiteral("99"));
        QCOMPARE(result->text(), QStringLiteral("14,6321713488413"));
    }

    void resultsAreMarkedStaleUntilTheNextCompletedRun() {
        Program program;
        // No run has completed yet, so changing an input marks no result stale.
        program.Main("Edit3")->setText(QStringLiteral("2500"));  // before any run: nothing stale
        QVERIFY(StaleResults(program).isEmpty());
        program.Main("Edit3")->setText(QStringLiteral("2000"));
        program.Run();
        QVERIFY(StaleResults(program).isEmpty());
        QCOMPARE(StatusOf(program), QString());

        // A real keystroke in the volume field must mark every result stale and set the status,
        // while the old values stay in the fields.
        QTest::keyClick(program.Main("Edit3"), Qt::Key_5);  // a typed input
        QCOMPARE(StaleResults(program).size(), int(kResultCount));
        QCOMPARE(StatusOf(program), kInputsChanged);
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0,0650844519638958"));  // as it was
        program.Run();
        QVERIFY(StaleResults(program).isEmpty());

        // An input in the settings window marks the results stale in the same way.
        program.Settings("Edit1")->setText(QStringLiteral("95"));  // an input of the settings
        QCOMPARE(StaleResults(program).size(), int(kResultCount));
        program.Run();
        program.Purpose()->setCurrentIndex(9);  // a choice
        QCOMPARE(StatusOf(program), kInputsChanged);
    }

    // The first run completes, so the second, stopped by a non-integer consumer count, has earlier
    // results to mark stale. It shows the reason in the status and exactly one error box; a valid
    // value and a new run clear both.
    void aStoppedRunLeavesItsWritesMarkedStale() {
        Program program;
        program.Run();
        program.Main("Edit7")->setText(QStringLiteral("100,5"));
        program.Run();
        QCOMPARE(StaleResults(program).size(), int(kResultCount));
        // The reason in Russian first; the error box keeps the failure's message.
        QCOMPARE(
            StatusOf(program),
            QStringLiteral("Расчет остановлен: поле «Количество потребителей (количество жильцов, "
                           "учащихся и т.д.)» = «100,5» не является целым числом"));
        QCOMPARE(program.dialogs.errors.size(), 1);
        program.Main("Edit7")->setText(QStringLiteral("100"));
        program.Run();
        QVERIFY(StaleResults(program).isEmpty());
        QCOMPARE(StatusOf(program), QString());
    }

    // Columns: the field to spoil, whether it lives in the settings window, its text, the error
    // box's message and the start of the added context. In the "gas" row the annual heating load
    // 131,210255159214 comes from the default inputs; in the last row "1O" holds a letter O.
    void theErrorBoxSaysWhereTheRunStopped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("context");
        QTest::newRow("alpha") << "Edit2" << false << "-60"
                               << "'' is not a valid floating point value."
                               << "Расчет остановлен при поиске поправочного коэффициента α: "
                                  "расчетная температура наружного воздуха «-60» вне таблицы";
        QTest::newRow("gas")
            << "Edit10" << true << "0"
            << "Floating point division by zero."
            << "Расчет остановлен при расчете годового расхода газа на отопление: "
               "«Расчетная тепловая нагрузка отопления здания (годовая)» = "
               "«131,210255159214», «Теплотворная способность газа (низшая)» = «0»";
        QTest::newRow("not a number")
            << "Edit5" << false << "1O"
            << "'1O' is not a valid floating point value."
            << "Расчет остановлен при расчете коэффициента инфильтрации: "
               "поле «Свободная высота здания» = «1O» не читается как число.";
    }
    void theErrorBoxSaysWhereTheRunStopped() {
        QFETCH(QString, field);
        QFETCH(bool, inSettings);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, context);
        Program program;
        Activate(program.main);
        QLineEdit* input =
            inSettings ? program.Settings(qPrintable(field)) : program.Main(qPrintable(field));
        input->setText(text);
        // Enter in the volume field starts the run, as in keysRunTheCalculation.
        QTest::keyClick(program.Main("Edit3"), Qt::Key_Return);
        QCOMPARE(program.dialogs.errors, QStringList{message});  // the message as it always was
        // value(0) yields an empty string if no context was recorded, so a missing context fails
        // the check instead of indexing an empty list; startsWith lets the context continue past
        // the expected part.
        QVERIFY2(program.dialogs.contexts.value(0).startsWith(context),
                 qPrintable(program.dialogs.contexts.value(0)));
    }

    // Both windows must report the Window role to accessibility tools.
    void settingsAndSheetAreWindowsForScreenReaders() {
        Program program;
        for (QWidget* window :
             {static_cast<QWidget*>(&program.settings), static_cast<QWidget*>(&program.sheet)}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
        }
    }

    // The shown main window must fit the available area while its client keeps 648×589. Page 3 is
    // opened, Edit25 is scrolled into view, its top-left is mapped into viewport coordinates, and
    // its whole rectangle must lie inside the viewport.
    void windowsFitTheScreenAndEveryFieldStaysReachable() {
        Program program;
        program.main.show();
        const QSize available = AvailableForWindow(program.main);
        QVERIFY(program.main.width() <= available.width());
        QVERIFY(program.main.height() <= available.height());
        QCOMPARE(program.Client()->size(), QSize(648, 589));
        auto* scroll = program.Find<QScrollArea>(program.main, "ClientScroll");
        program.Find<QTabWidget>(program.main, "PageControl1")->setCurrentIndex(3);
        QLineEdit* last = program.Main("Edit25");
        scroll->ensureWidgetVisible(last);
        const QPoint inView = last->mapTo(scroll->viewport(), QPoint(0, 0));
        QVERIFY(scroll->viewport()->rect().contains(QRect(inView, last->size())));
        QVERIFY(program.settings.height() <= AvailableForWindow(program.settings).height());
    }

    // Worked cases with a 15-pixel bar: 648×640 in 910×480 has its height cut to 480, which needs
    // a vertical bar, so the width grows to 663, which still fits. In 655×480, 663 would not fit,
    // so the width stops at 655. 648×400 in 600×730 is cut to width 600, which needs a horizontal
    // bar, so the height grows to 415.
    void fittedSizes_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("fitted");
        // With a scroll bar 15 pixels wide.
        QTest::newRow("fits") << QSize(648, 640) << QSize(1366, 730) << QSize(648, 640);
        QTest::newRow("150 %, too low: room for the bar")
            << QSize(648, 640) << QSize(910, 480) << QSize(663, 480);
        QTest::newRow("too low, no room for the bar")
            << QSize(648, 640) << QSize(655, 480) << QSize(655, 480);
        QTest::newRow("too narrow only") << QSize(648, 400) << QSize(600, 730) << QSize(600, 415);
        QTest::newRow("200 %, too low and narrow")
            << QSize(648, 640) << QSize(600, 350) << QSize(600, 350);
    }
    void fittedSizes() {
        QFETCH(QSize, wanted);
        QFETCH(QSize, available);
        QFETCH(QSize, fitted);
        // The third argument is the scroll bar's thickness used in the worked rows above.
        QCOMPARE(FittedWindowSize(wanted, available, 15), fitted);
    }

    // ReportFolder returns an existing folder as given; for a folder that does not exist, or an
    // empty path, it returns the same existing directory.
    void saveDialogStartsInTheLastFolderOrTheDocuments() {
        QTemporaryDir folder;
        QCOMPARE(ReportFolder(folder.path()), folder.path());
        const QString documents = ReportFolder(folder.filePath(QStringLiteral("removed")));
        QVERIFY(QFileInfo(documents).isDir());
        QCOMPARE(ReportFolder(QString()), documents);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
