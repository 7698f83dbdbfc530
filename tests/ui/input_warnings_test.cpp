// Tests of what the windows show beside the inputs: the marks of implausible values, the first
// warning in the status bar, the building shown, and results not yet computed.
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// Builds the expected warning for a construction year outside the range from 1800 to the current
// year. The upper bound is read from the clock when the test runs, so the expected text follows
// the year the test runs in.
QString YearMessage(const QString& year) {
    return QStringLiteral("Год постройки здания «%1» не является годом от 1800 до %2")
        .arg(year)
        .arg(QDate::currentDate().year());
}

// Returns the text of a named QLabel in the main window. Find ends the test through qFatal if no
// such label exists, so a renamed label fails loudly instead of yielding an empty text.
QString Label(Program& program, const char* name) {
    return program.Find<QLabel>(program.main, name)->text();
}

// Finds the QAction that carries a field's warning by its object name, such as "WarningEdit4" for
// the field "Edit4". A missing action is fatal rather than a null pointer for the caller to
// dereference.
QAction* Mark(QWidget& window, const char* name) {
    auto* mark = window.findChild<QAction*>(QString::fromLatin1(name));
    if (mark == nullptr) qFatal("no mark %s", name);
    return mark;
}

// Whether the mark is seen: its action shown, and the button it has in its field with it.
bool Shown(QAction* mark) {
    // The mark's parent is taken to be its field. Among the field's tool buttons, the one whose
    // default action is the mark must be visible, and so must the action itself.
    // isVisibleTo(field) judges visibility relative to the field, so the window never has to be
    // shown. qFatal does not return, so no value follows the loop.
    auto* field = qobject_cast<QWidget*>(mark->parent());
    for (auto* button : field->findChildren<QToolButton*>()) {
        if (button->defaultAction() == mark) return mark->isVisible() && button->isVisibleTo(field);
    }
    qFatal("the mark has no button in its field");
}

}  // namespace

class InputWarningsTest : public QObject {
    Q_OBJECT

  private slots:
    // A year of 75 and a value of -5 each raise a warning. The status label shows the first
    // warning and, once there are two, its place in the count. The run still completes with no
    // error dialog, and putting plausible values back clears every sign.
    void implausibleValuesAreMarkedNotStopped() {
        Program program;
        for (const char* field :
             {"WarningEdit2", "WarningEdit3", "WarningEdit4", "WarningEdit12"}) {
            // QVERIFY2 names the failing field, so a default that is flagged is identified by the
            // message.
            QVERIFY2(!Shown(Mark(program.main, field)), field);  // the defaults flag nothing
        }
        QCOMPARE(Label(program, "InputWarnings"), QString());

        QLineEdit* year = program.Main("Edit4");
        year->setText(QStringLiteral("75"));
        QVERIFY(Shown(Mark(program.main, "WarningEdit4")));
        // The same message is both the mark's tooltip and the field's accessible description.
        QCOMPARE(Mark(program.main, "WarningEdit4")->toolTip(), YearMessage(QStringLiteral("75")));
        QCOMPARE(year->accessibleDescription(), YearMessage(QStringLiteral("75")));
        QCOMPARE(Label(program, "InputWarnings"),
                 QStringLiteral("Замечание: ") + YearMessage(QStringLiteral("75")));

        // This second warning comes after the year's, so the label still shows the year message,
        // now numbered 1 of 2.
        program.Main("Edit7")->setText(QStringLiteral("-5"));
        QCOMPARE(Label(program, "InputWarnings"),
                 QStringLiteral("Замечание 1 из 2: ") + YearMessage(QStringLiteral("75")));

        program.Run();  // a check never stops a run
        QVERIFY(program.dialogs.errors.isEmpty());
        QCOMPARE(program.Main("Edit8")->text(),
                 QStringLiteral("0,0552603837429304"));  // the series up to 1958

        // Both values must be put back; clearing only the year would leave Edit7's warning in the
        // label.
        year->setText(QStringLiteral("1975"));
        program.Main("Edit7")->setText(QStringLiteral("100"));
        QVERIFY(!Shown(Mark(program.main, "WarningEdit4")));
        QCOMPARE(year->accessibleDescription(), QString());
        QCOMPARE(Label(program, "InputWarnings"), QString());
    }

    // A lone comma typed into the emptied height is read as 0, and said so while it stands; the
    // text a document or the command line gives ("2000e") likewise, the figures as it reads.
    void lenientTextsAreMarkedWithWhatTheyAreReadAs() {
        Program program;
        QLineEdit* height = program.Main("Edit5");
        // Ctrl+A and Backspace empty the field through keystrokes, so the comma that follows is
        // typed as a user would type it rather than set with setText.
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(height, Qt::Key_Backspace);
        QTest::keyClicks(height, QStringLiteral(","));
        QCOMPARE(height->text(), QStringLiteral(","));
        // A lone comma is read as 0, so the tooltip joins two parts with a semicolon: what the
        // text was read as, and the height not being above zero.
        QVERIFY(Shown(Mark(program.main, "WarningEdit5")));
        QCOMPARE(Mark(program.main, "WarningEdit5")->toolTip(),
                 QStringLiteral(
                     "Значение «,» прочитано как 0; Свободная высота здания «,» не больше нуля"));
        QTest::keyClicks(height, QStringLiteral("5"));
        QCOMPARE(height->text(), QStringLiteral(",5"));  // read whole, as 0,5
        QVERIFY(!Shown(Mark(program.main, "WarningEdit5")));
        // The height is reset to 10 first, so the only warning left is Edit3's. With a single
        // warning the label has no count, only "Замечание:".
        height->setText(QStringLiteral("10"));
        program.Main("Edit3")->setText(QStringLiteral("2000e"));
        QVERIFY(!Shown(Mark(program.main, "WarningEdit5")));
        QCOMPARE(Label(program, "InputWarnings"),
                 QStringLiteral("Замечание: Значение «2000e» прочитано как 2000"));
        program.Run();
        QVERIFY(program.dialogs.errors.isEmpty());
        QCOMPARE(program.Main("Edit8")->text(),
                 QStringLiteral("0,0650844519638958"));  // the default building's
    }

    void aSettingsFieldIsMarkedInItsWindow() {
        Program program;
        // The purpose is chosen in the main window, but the mark appears in the settings window
        // beside the water norm. Changing the norm from 120 to 100 clears it.
        program.Purpose()->setCurrentIndex(9);  // a bath-house with the residential norm
        QAction* mark = Mark(program.settings, "WarningEdit1");
        QVERIFY(Shown(mark));
        QCOMPARE(mark->toolTip(),
                 QStringLiteral("Норма расхода воды на горячее водоснабжение «120» — норма для "
                                "жилого здания: проверьте норму расхода горячей воды для "
                                "назначения «Баня»"));
        program.Settings("Edit1")->setText(QStringLiteral("100"));
        QVERIFY(!Shown(mark));
    }

    void theBuildingShownAndItsMarkInTheTable() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("два.csv"));
        // Two buildings under a header naming the year field. Only the second building's year, 75,
        // is implausible.
        Write(path, "name;main.Edit4\r\nЖилой дом №1;2000\r\nСтарый дом;75\r\n");
        Program program;
        // The building label is hidden in a fresh program and becomes visible once the file is
        // opened.
        QVERIFY(!program.Find<QLabel>(program.main, "BuildingShown")->isVisibleTo(&program.main));
        QVERIFY(program.main.Files().OpenFile(path));
        QCOMPARE(Label(program, "BuildingShown"), QStringLiteral("Здание 1 из 2: «Жилой дом №1»"));
        QVERIFY(program.Find<QLabel>(program.main, "BuildingShown")->isVisibleTo(&program.main));
        // Select is zero-based: index 1 is shown as building 2 of 2, and its year mark appears.
        program.main.Document().Select(1);
        QCOMPARE(Label(program, "BuildingShown"), QStringLiteral("Здание 2 из 2: «Старый дом»"));
        QVERIFY(Shown(Mark(program.main, "WarningEdit4")));

        BuildingsModel& model = program.main.Buildings()->Model();
        // The table's decoration is null for the building without warnings and set for the one
        // with the year warning. Its tooltip lists that building's warnings after a prefix.
        QVERIFY(model.data(model.index(0, BuildingsModel::Name), Qt::DecorationRole).isNull());
        QVERIFY(!model.data(model.index(1, BuildingsModel::Name), Qt::DecorationRole).isNull());
        QCOMPARE(
            model.data(model.index(1, BuildingsModel::Name), Qt::ToolTipRole).toString(),
            QStringLiteral("Замечания к исходным данным: ") + YearMessage(QStringLiteral("75")));
    }

    void resultsAreNotComputedUntilTheBuildingsFirstRun() {
        Program program;
        // The lambda reads the description again at each call, because it changes between the
        // steps below.
        const auto description = [&] { return program.Main("Edit8")->accessibleDescription(); };
        QCOMPARE(description(), QStringLiteral("расчет не выполнен"));
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0"));
        program.Main("Edit3")->setText(QStringLiteral("2500"));  // still not computed, not stale
        QCOMPARE(description(), QStringLiteral("расчет не выполнен"));
        program.Run();
        QCOMPARE(description(), QString());
        // Add shows a new building that has not been run, so its result is again marked as not
        // computed.
        program.main.Document().Add();  // another building shown
        QCOMPARE(description(), QStringLiteral("расчет не выполнен"));
    }
};

// QTEST_MAIN creates the application and runs the private slots. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(InputWarningsTest)
#include "input_warnings_test.moc"
