// Tests of the main window's status bar: what was said last reads whole beside the building
// shown, a message of an earlier action does not outlive the next one, and the document's
// notice keeps both ends of its path.
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/windows/main_status.h"

using namespace heatload;

namespace {

// The name is long enough that the building label has to shorten it, and the tests check that the
// label's "Здание 1 из 2" start survives.
const QString kLongName =
    QStringLiteral("Жилой дом по улице Садовой, 15, корпус 2, со встроенными помещениями магазина");
// The results-state text expected once an input is edited after a run.
const QString kInputsChanged = QStringLiteral("Исходные данные изменены — выполните расчет");

QLabel* Label(Program& program, const char* name) {
    return program.Find<QLabel>(program.main, name);
}

// The message is drawn left of the building shown; it reads whole when it ends before it.
int MessageRoom(Program& program) { return Label(program, "BuildingShown")->geometry().left(); }

// Measured with the status bar's font metrics, so it can be compared with the positions of its
// labels.
int WidthOf(Program& program, const QString& text) {
    return program.main.statusBar()->fontMetrics().horizontalAdvance(text);
}

}  // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Writes a two-building CSV file whose first building bears kLongName, opens it and activates
    // the main window.
    void OpenLongNamed(Program& program) {
        const QString path = folder_.filePath(QStringLiteral("два.csv"));
        Write(
            path,
            QStringLiteral("name;main.Edit3\r\n%1;2000\r\nБаня;7000\r\n").arg(kLongName).toUtf8());
        // A failing QVERIFY returns only from this helper, so the calling test goes on after the
        // failure is recorded.
        QVERIFY(program.main.Files().OpenFile(path));
        Activate(program.main);
    }

  private slots:
    void aRulesMessageReadsWholeBesideTheBuilding() {
        Program program;
        OpenLongNamed(program);
        QLabel* building = Label(program, "BuildingShown");
        QCOMPARE(building->toolTip(), QStringLiteral("Здание 1 из 2: «%1»").arg(kLongName));
        // "0,5" is below the wind rule's minimum, so the field takes "1" and posts the message
        // checked next.
        program.Main("Edit6")->setText(QStringLiteral("0,5"));
        const QString message = program.main.statusBar()->currentMessage();
        QCOMPARE(message, QStringLiteral("Скорость ветра не может быть меньше 1 м/с: принято «1»"));
        // QTRY waits for the layout to shorten the building label until the message ends before
        // the label's left edge.
        QTRY_VERIFY2(MessageRoom(program) > WidthOf(program, message),
                     qPrintable(building->text()));
        QVERIFY(building->text().startsWith(QStringLiteral("Здание 1 из 2")));
        // Even with the long name, the label has to end inside the bar.
        QVERIFY(building->geometry().right() <= program.main.statusBar()->width());
    }

    void theResultsStateReadsWholeBesideTheBuilding() {
        Program program;
        OpenLongNamed(program);
        program.Run();
        // Typing into a field after Run makes the results stale, which brings up kInputsChanged.
        QTest::keyClick(program.Main("Edit3"), Qt::Key_5);
        QLabel* state = Label(program, "ResultsState");
        QCOMPARE(state->text(), kInputsChanged);
        QTRY_VERIFY2(state->width() >= WidthOf(program, kInputsChanged),
                     qPrintable(Label(program, "BuildingShown")->text()));
        QVERIFY(
            Label(program, "BuildingShown")->text().startsWith(QStringLiteral("Здание 1 из 2")));
    }

    // A building's name that fits is shown whole.
    void aShortNameStandsWhole() {
        Program program;
        OpenLongNamed(program);
        // Select(1) shows the second building, whose short name needs no cutting.
        program.main.Document().Select(1);
        QTRY_COMPARE(Label(program, "BuildingShown")->text(),
                     QStringLiteral("Здание 2 из 2: «Баня»"));
    }

    // The message of an action is taken away by the next one, so that the state of the results
    // shows again; the message the same action posts stays.
    void aMessageDoesNotOutliveTheNextAction() {
        Program program;
        Activate(program.main);
        program.Run();
        program.Main("Edit6")->setText(QStringLiteral("0,5"));
        QVERIFY(
            !program.main.statusBar()->currentMessage().isEmpty());  // the rule's, with its change
        // Lets the posted message settle first, so its removal below can only come from the next
        // keypress.
        QCoreApplication::processEvents();
        QTest::keyClick(program.Main("Edit3"), Qt::Key_5);
        QCOMPARE(program.main.statusBar()->currentMessage(), QString());
        QVERIFY(Label(program, "ResultsState")->isVisible());
        QCOMPARE(Label(program, "ResultsState")->text(), kInputsChanged);

        program.Main("Edit6")->setText(QStringLiteral("0,5"));
        QCoreApplication::processEvents();
        // Showing a different building counts as an action of its own and clears the wind rule's
        // message.
        program.main.Document().Add();  // another building shown
        QCOMPARE(program.main.statusBar()->currentMessage(), QString());
    }

    void theNoticesPathIsShortenedInTheMiddle() {
        Program program;
        Activate(program.main);
        // Forty x's make the path too long for the bar, which forces the shortening.
        const QString folder = QStringLiteral("/home/инженер/.local/share/heatload/heatload/") +
                               QString(40, QLatin1Char('x')) + QStringLiteral("/recovery");
        const QString notice =
            QStringLiteral("Копия для восстановления не записана. Нет доступа к папке «%1».")
                .arg(folder);
        program.main.ShowNotice(notice);
        QLabel* shown = Label(program, "DocumentNotice");
        // QTRY waits until the label has received the shortened text.
        QTRY_VERIFY(shown->text() != notice);
        QCOMPARE(shown->toolTip(), notice);
        QVERIFY2(shown->text().startsWith(QStringLiteral(
                     "Копия для восстановления не записана. Нет доступа к папке «/")),
                 qPrintable(shown->text()));
        QVERIFY2(shown->text().endsWith(QStringLiteral("recovery».")), qPrintable(shown->text()));
        // The ellipsis replaces the cut middle of the path, while its start and its end stay.
        QVERIFY(shown->text().contains(QChar(u'…')));
        QVERIFY(shown->geometry().right() <= program.main.statusBar()->width());
    }

    void shortenedNotices_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("width");  // in characters of the test's font, about
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QString>("ends");
        QTest::newRow("fits") << "Папка «/a/b» не создается." << 40 << "Папка «/a/b» не создается."
                              << "";
        // Only the quoted path is cut, so both the text before it and the text after the closing
        // quote survive.
        QTest::newRow("the path in the middle")
            << "Папка «/home/user/one/two/three/four/recovery» не создается." << 40 << "Папка «/h"
            << "very» не создается.";
        // With no quoted path, the text is cut at its end, and an ellipsis marks the cut.
        QTest::newRow("no quote: the end") << QString(60, QLatin1Char('a')) << 20 << "aaaa"
                                           << "…";
    }
    void shortenedNotices() {
        QFETCH(QString, notice);
        QFETCH(int, width);
        QFETCH(QString, begins);
        QFETCH(QString, ends);
        const QFontMetrics metrics(QApplication::font());
        // The pixel width is the width times the advance of 'n'. For example, a width of 40 allows
        // about 40 such characters of the application font.
        const int pixels = width * metrics.horizontalAdvance(QLatin1Char('n'));
        const QString shortened = ShortenedNotice(notice, metrics, pixels);
        // Whatever was cut, the result has to fit within the given pixels.
        QVERIFY(metrics.horizontalAdvance(shortened) <= pixels);
        QVERIFY2(shortened.startsWith(begins), qPrintable(shortened));
        QVERIFY2(shortened.endsWith(ends), qPrintable(shortened));
    }
};

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
