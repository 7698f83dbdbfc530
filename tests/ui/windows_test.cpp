// Tests of the three windows: defaults, the run, help, menus, captions and layout.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "report/utf8.h"
#include "tests/common/worked_runs.h"
#include "tests/ui/program.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/screen_fit.h"
#include "ui/windows/guide_window.h"

using namespace heatload;

namespace {

// The address that feedbackOpensTheConfiguredAddress expects a default Program to open, as the
// only entry of dialogs.opened.
const QUrl& kFeedback = kTestFeedback;

// The headless run over the same inputs as the windows hold.
struct HeadlessRun {
    // Copies each field's current state from the main window into its own FieldSet (the selected
    // index for a choice field, the text for any other) and then calls Button1Click on an engine
    // over it. Afterwards fields and sheet hold what a run over those inputs writes, ready to be
    // compared with the windows.
    explicit HeadlessRun(Program& program) {
        for (const FieldInfo& info : AllFields()) {
            if (IsChoice(info.field)) {
                fields.Select(info.field, program.main.SelectedIndex(info.field));
            } else {
                fields.SetFieldText(info.field, program.main.FieldText(info.field));
            }
        }
        // grids, fields and sheet are built by their member initialisers before this body runs,
        // though they are declared below it. The engine is local and ends with the constructor, so
        // the results are read from fields and sheet.
        Engine engine(grids, fields, sheet);
        engine.Button1Click();
    }
    // Loaded anew for each HeadlessRun, so one test's run shares no grids with another's.
    ReferenceGrids grids = LoadReferenceGrids();
    FieldSet fields;
    SheetLines sheet;
};

}  // namespace

// Each slot builds its own Program, so its windows, fields and recorded dialogs start fresh for
// every test and no state carries over between them.
class WindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // Every field must start at its default text, and every choice field at index 0. The sheet
    // memo must start empty, and ComboBox1 must hold 15 entries.
    void startsWithDefaultsAndEmptyResults() {
        Program program;
        for (const FieldInfo& info : AllFields()) {
            const QString key = FromUtf8(FieldKey(info.field));
            if (IsChoice(info.field)) {
                QCOMPARE(program.main.SelectedIndex(info.field), 0);
            }
            // The field key is the failure message, so a mismatch names the field rather than only
            // its position in AllFields.
            QVERIFY2(program.main.FieldText(info.field) == info.defaultText, qPrintable(key));
        }
        QCOMPARE(program.sheet.Memo1()->toPlainText(), QString());
        QCOMPARE(program.main.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 15);
    }

    // Each row sets the ComboBox1 index, the volume in Edit3 and the settings field Edit10.
    // Numbers are written with a comma, as the fields show them.
    void runFromTheButtonMatchesTheEngine_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("calorificValue");
        QTest::newRow("residential defaults") << 0 << "2000"
                                              << "33,520";
        QTest::newRow("office of 12000") << 1 << "12000"
                                         << "33,520";
        QTest::newRow("bath-house, other gas") << 9 << "7000"
                                               << "35,5";
    }
    void runFromTheButtonMatchesTheEngine() {
        QFETCH(int, purpose);
        QFETCH(QString, volume);
        QFETCH(QString, calorificValue);
        Program program;
        program.main.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(purpose);
        program.Main("Edit3")->setText(volume);
        program.Settings("Edit10")->setText(calorificValue);
        // Run presses the button in the windows. No error dialog may be recorded before the
        // results are compared.
        program.Run();
        QVERIFY(program.dialogs.errors.isEmpty());

        // Built after the run from the windows' own fields. Every field text and every sheet line
        // the windows show must then equal what the engine wrote headlessly.
        HeadlessRun expected(program);
        for (const FieldInfo& info : AllFields()) {
            QCOMPARE(program.main.FieldText(info.field), expected.fields.FieldText(info.field));
        }
        QStringList lines;
        for (const std::string& line : expected.sheet.Lines()) lines << FromUtf8(line);
        QCOMPARE(program.SheetLines(), lines);
    }

    // The default inputs are compared with the worked figures field by field, and then the sheet
    // is checked.
    void defaultRunShowsTheWorkedFigures() {
        Program program;
        program.Run();
        for (const worked::FieldText& expected : worked::kDefaultRun) {
            QCOMPARE(program.main.FieldText(expected.field), expected.text);
        }
        const QStringList lines = program.SheetLines();
        QCOMPARE(lines.size(), 12);
        for (std::size_t i = 0; i < kCoefficientCount; ++i) {
            QCOMPARE(lines.at(2 * i),
                     FromUtf8(AllCoefficients()[i].label) + FromUtf8(worked::kDefaultSheet[i]));
        }
    }

    // Settings are read at each run, not fixed at start. Setting Edit11 to 100 between two runs
    // changes Edit22 on the second run.
    void changedSettingsChangeTheNextRun() {
        Program program;
        program.Run();
        QCOMPARE(program.Main("Edit22")->text(), QStringLiteral("7,76664104581095"));
        program.Settings("Edit11")->setText(QStringLiteral("100"));
        program.Run();
        // 0,0650844519638958 / (33,52 · 100 / 100) · 3600 = 6,98997694122985918…
        QCOMPARE(program.Main("Edit22")->text(), QStringLiteral("6,98997694122986"));
    }

    // A run replaces the memo's whole text rather than appending to it, so the note is gone and
    // the sheet holds the 12 lines of a normal run.
    void textTypedIntoTheSheetDisappearsAtTheNextRun() {
        Program program;
        program.sheet.Memo1()->setPlainText(QStringLiteral("заметка инженера"));
        program.Run();
        QVERIFY(!program.sheet.Memo1()->toPlainText().contains(QStringLiteral("заметка")));
        QCOMPARE(program.SheetLines().size(), 12);
    }

    // Edit7 takes only an integer, so 100,5 stops the run with the shown message. Edit8 keeps the
    // value written before the failure, Edit10 shows 0 and the sheet has 8 lines.
    void failingRunShowsTheErrorAndKeepsPartialWrites() {
        Program program;
        program.Main("Edit7")->setText(QStringLiteral("100,5"));
        program.Run();
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("'100,5' is not a valid integer value.")});
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0,0650844519638958"));
        QCOMPARE(program.Main("Edit10")->text(), QStringLiteral("0"));
        QCOMPARE(program.SheetLines().size(), 8);
        // The program goes on: the next run with a valid count completes.
        program.Main("Edit7")->setText(QStringLiteral("100"));
        program.Run();
        // Still one error: the second run with a valid count adds none and fills Edit10.
        QCOMPARE(program.dialogs.errors.size(), 1);
        QCOMPARE(program.Main("Edit10")->text(), QStringLiteral("0,0363715277777778"));
    }

    // A negative Edit2 stops the run with the shown floating point error before anything reaches
    // the sheet, so the memo stays empty.
    void runStoppedAtTheFirstStepLeavesTheSheetEmpty() {
        Program program;
        program.Main("Edit2")->setText(QStringLiteral("-56"));
        program.Run();
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("'' is not a valid floating point value.")});
        QCOMPARE(program.sheet.Memo1()->toPlainText(), QString());
    }

    // Each row names a help button by its object name, the window holding it, and the opening
    // words its help text must start with.
    void helpButtonsShowTheirTexts_data() {
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("starts");
        QTest::newRow("H1 outdoor temperature") << false << "H1"
                                                << "Расчетная температура наружного";
        QTest::newRow("H2 wind") << false << "H2"
                                 << "Расчетная для данной местности скорость";
        QTest::newRow("H3 heating duration")
            << false << "H3"
            << "Продолжительность функционирования систем отопления";
        QTest::newRow("H4 mean temperature") << false << "H4"
                                             << "Среднее значение температуры";
        QTest::newRow("H5 volume") << false << "H5"
                                   << "Правила определения объема";
        QTest::newRow("S1 water norm")
            << true << "S1"
            << "Должна быть утверждена местным органом самоуправления; при";
        QTest::newRow("S2 non-heating days")
            << true << "S2"
            << "Должна быть утверждена местным органом самоуправления";
        QTest::newRow("S2 heating days") << true << "S3"
                                         << "Должна быть утверждена местным органом самоуправления";
    }
    void helpButtonsShowTheirTexts() {
        QFETCH(bool, inSettings);
        QFETCH(QString, button);
        QFETCH(QString, starts);
        Program program;
        // The static_cast gives both branches of the conditional the same type, QWidget&, so
        // either window can be passed.
        program.Click(inSettings ? static_cast<QWidget&>(program.settings) : program.main,
                      qPrintable(button));
        // One click records exactly one help text, and a failure prints the whole text shown.
        QCOMPARE(program.dialogs.helps.size(), 1);
        QVERIFY2(program.dialogs.helps.first().startsWith(starts),
                 qPrintable(program.dialogs.helps.first()));
    }

    // Each click records one help in click order. The two texts are compared in full, so an exact
    // match is needed, not just their shared opening words.
    void heatingDurationAndMeanTemperatureHelpsAreDistinct() {
        Program program;
        program.Click(program.main, "H3");
        program.Click(program.main, "H4");
        QCOMPARE(program.dialogs.helps.at(0),
                 QStringLiteral("Продолжительность функционирования систем отопления в планируемый "
                                "период, сут., согласно СНиП 23-01-99 (параметры Б, таблица №1, "
                                "столбец №11)"));
        QCOMPARE(program.dialogs.helps.at(1),
                 QStringLiteral("Среднее значение температуры наружного воздуха за отопительный "
                                "период, °С, согласно СНиП 23-01-99 (параметры Б, таблица №1, "
                                "столбец №12)"));
    }

    // The literature menu item records exactly one help text, the whole of which is compared.
    void literatureItem() {
        Program program;
        program.Trigger("MenuLiterature");
        QCOMPARE(program.dialogs.helps,
                 QStringList{QStringLiteral("Расчет выполняется по удельным показателям согласно "
                                            "приложение №3, МДК 4-05.2004")});
    }

    // The guide is the copy built into the program, rendered from its Markdown, not the
    // fallback of a build without it; a second call shows the same window again.
    void guideShowsTheBuiltInGuide() {
        Program program;
        program.Trigger("MenuGuide");
        auto* guide = program.main.findChild<GuideWindow*>(QStringLiteral("GuideWindow"));
        QVERIFY(guide != nullptr && guide->isVisible());
        const QString text = guide->Page()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("heatload — руководство пользователя")));
        QVERIFY(text.contains(QStringLiteral("Восстановление после сбоя")));
        // No Markdown heading marks may remain in the plain text of the page.
        QVERIFY(!text.contains(QStringLiteral("## ")));
        guide->close();
        // Reopening after close reuses the same window: there is still one GuideWindow child, and
        // the earlier pointer is visible again.
        program.Trigger("MenuGuide");
        QCOMPARE(program.main.findChildren<GuideWindow*>().size(), 1);
        QVERIFY(guide->isVisible());
    }

    // The menu opens exactly one address, kFeedback, and reports no error.
    void feedbackOpensTheConfiguredAddress() {
        Program program;
        program.Trigger("MenuFeedback");
        QCOMPARE(program.dialogs.opened, QList<QUrl>{kFeedback});
        QVERIFY(program.dialogs.errors.isEmpty());
    }

    // The rows give a file URL, a script scheme and an https URL without a host.
    void feedbackRefusesAnAddressThatIsNoWebPage_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("program") << "javascript:alert(1)";
        QTest::newRow("no host") << "https:///forum/";
    }
    void feedbackRefusesAnAddressThatIsNoWebPage() {
        QFETCH(QString, address);
        // Program is built with the feedback address under test. The menu must then open nothing
        // and record exactly one error.
        Program program{QUrl(address)};
        program.Trigger("MenuFeedback");
        QVERIFY(program.dialogs.opened.isEmpty());
        QCOMPARE(program.dialogs.errors.size(), 1);
    }

    void feedbackReportsABrowserThatDidNotOpen() {
        Program program;
        // With browserWorks false, the failed open must produce one error whose text ends with a
        // full stop.
        program.dialogs.browserWorks = false;
        program.Trigger("MenuFeedback");
        QCOMPARE(program.dialogs.errors.size(), 1);
        QVERIFY(program.dialogs.errors.first().endsWith(QLatin1Char('.')));
    }

    // Settings and sheet open together beside the main window without being modal. Closing them
    // only hides them: Edit1 keeps the 95 typed before closing, and the main window stays visible.
    void settingsAndSheetShowWithoutBlockingAndOnlyHide() {
        Program program;
        program.main.show();
        program.Trigger("MenuSettings");
        program.Trigger("MenuTechnicalSheet");
        QVERIFY(program.settings.isVisible());
        QVERIFY(program.sheet.isVisible());
        QVERIFY(!program.settings.isModal());
        program.Settings("Edit1")->setText(QStringLiteral("95"));
        program.settings.close();
        program.sheet.close();
        QVERIFY(!program.settings.isVisible());
        QCOMPARE(program.Settings("Edit1")->text(), QStringLiteral("95"));
        QVERIFY(program.main.isVisible());
    }

    void windowsHaveTheirCaptionsAndSizes() {
        Program program;
        program.main.show();
        QCOMPARE(program.main.windowTitle(),
                 QStringLiteral("Определение расчетных часовых нагрузок отопления, вентиляции и "
                                "горячего водоснабжения"));
        // The main client area has a fixed size, and equal minimum and maximum sizes keep the
        // window from being resized.
        QCOMPARE(program.Client()->size(), QSize(648, 589));
        QCOMPARE(program.main.minimumSize(), program.main.maximumSize());  // not resizable
        QCOMPARE(program.settings.windowTitle(), QStringLiteral("Настройки"));
        // The settings and sheet sizes are whatever FittedWindowSize gives for their design sizes,
        // so the expected size follows the screen the test runs on. Only the sheet may be resized.
        QCOMPARE(program.settings.size(), FittedWindowSize(program.settings, QSize(624, 690)));
        QCOMPARE(program.sheet.windowTitle(), QStringLiteral("Технический лист (Расчетные даные)"));
        QCOMPARE(program.sheet.size(), FittedWindowSize(program.sheet, QSize(852, 480)));
        QVERIFY(program.sheet.maximumSize() != program.sheet.minimumSize());
        auto* tabs = program.main.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Часовые тепловые нагрузки"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Годовые тепловые нагрузки"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Расход газа (годовой)"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("Расход газа (часовой)"));
    }

    // Each tab page is made current in turn, and processEvents lets its layout settle before
    // anything is measured.
    void labelsAreNotClipped() {
        Program program;
        program.main.show();
        program.settings.show();
        auto* tabs = program.main.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* window :
                 {static_cast<QWidget*>(&program.main), static_cast<QWidget*>(&program.settings)}) {
                for (QLabel* label : window->findChildren<QLabel*>()) {
                    if (!label->isVisible()) continue;
                    // A wrapping label needs its heightForWidth at its current width, and any
                    // other label needs its sizeHint height. A label that does not wrap must also
                    // be as wide as its hint.
                    const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                         : label->sizeHint().height();
                    QVERIFY2(label->height() >= needed, qPrintable(label->text()));
                    QVERIFY2(label->wordWrap() || label->width() >= label->sizeHint().width(),
                             qPrintable(label->text()));
                }
            }
        }
        QVERIFY(tabs->tabBar()->sizeHint().width() <= tabs->width());  // every page name shows
        // The client layout's minimum must fit in the fixed 648×589 area, and a failure prints the
        // size it actually needs.
        const QSize needed = program.Client()->layout()->minimumSize();
        QVERIFY2(needed.width() <= 648 && needed.height() <= 589,
                 qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    }

    // Checks the accessible names of Edit3 and Edit24, that Edit3's label has it as its buddy, and
    // that help button H5 mentions the volume.
    void fieldsAreNamedForScreenReaders() {
        Program program;
        QLineEdit* volume = program.Main("Edit3");
        QCOMPARE(volume->accessibleName(), QStringLiteral("Объем здания по наружному обмеру, м3"));
        auto* label = program.main.findChild<QLabel*>(QStringLiteral("LabelEdit3"));
        QCOMPARE(label->buddy(), volume);
        QCOMPARE(program.Main("Edit24")->accessibleName(),
                 QStringLiteral("Расчетный расход газа на горячее водоснабжение, нм3/ч"));
        auto* help = program.main.findChild<QPushButton*>(QStringLiteral("H5"));
        QVERIFY(help->accessibleName().contains(QStringLiteral("Объем здания")));
        for (QWidget* control : program.main.findChildren<QWidget*>()) {
            // Every line edit and push button in the main window must have an object name, and a
            // failure prints the class of the one without.
            if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control)) {
                QVERIFY2(!control->objectName().isEmpty(),
                         qPrintable(control->metaObject()->className()));
            }
        }
    }

    void annualLabelsNameEnergiesAndHourlyGasFlows() {
        Program program;
        QVERIFY(program.Main("Edit13")->accessibleName().endsWith(QStringLiteral("МВт·ч")));
        // Edit21's name is trimmed first, so trailing whitespace does not hide the unit.
        QVERIFY(
            program.Main("Edit21")->accessibleName().trimmed().endsWith(QStringLiteral("МВт·ч")));
        QVERIFY(program.Main("Edit22")->accessibleName().endsWith(QStringLiteral("нм3/ч")));
        QVERIFY(program.Main("Edit25")->accessibleName().endsWith(QStringLiteral("нм3/ч")));
        QVERIFY(program.Main("Edit16")->accessibleName().endsWith(QStringLiteral("нм3")));
    }
};

// QTEST_MAIN runs every private slot in order. The moc include supplies the meta-object for the
// Q_OBJECT class defined in this file.
QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
