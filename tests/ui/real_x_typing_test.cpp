// The numeric fields under real X input, on a virtual display: the pointer and the keys moved by
// xdotool, the events coming from the X server as a user's do. A double click on each part of a
// number, a drag over part of it and Shift and the arrows, with a number typed over each: the
// field reads the number typed.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include "tests/ui/program.h"

using namespace heatload;

namespace {

// xdotool with its arguments, waited for.
void Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForFinished(10000), "xdotool did not finish");
    QCOMPARE(process.exitCode(), 0);
}

// The screen point of the left half of the field's character `index`; past its text, the
// field's right part.
QPoint OnCharacter(QLineEdit* field, int index) {
    const int y = field->height() / 2;
    if (index >= field->text().size()) return field->mapToGlobal(QPoint(field->width() - 6, y));
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) > index)
            return field->mapToGlobal(QPoint(x - 2, y));
    }
    qFatal("no character %d in the field", index);
}

QStringList MoveTo(const QPoint& point) {
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
            QString::number(point.y())};
}

}  // namespace

class RealXTypingTest : public QObject {
    Q_OBJECT

    void Select(ShownProgram& program, QLineEdit* field, const QString& how, int from, int to) {
        Q_UNUSED(program);
        if (how == QLatin1String("double click")) {
            Xdotool(MoveTo(OnCharacter(field, from)) +
                    QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                QStringLiteral("2"), QStringLiteral("--delay"),
                                QStringLiteral("60"), QStringLiteral("1")});
        } else if (how == QLatin1String("drag")) {
            Xdotool(MoveTo(OnCharacter(field, from)) +
                    QStringList{QStringLiteral("mousedown"), QStringLiteral("1")} +
                    MoveTo(OnCharacter(field, to)) +
                    QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
        } else {  // Shift+Left from the end, `from` times
            Xdotool(MoveTo(OnCharacter(field, field->text().size())) +
                    QStringList{QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("key"),
                                QStringLiteral("End")});
            for (int i = 0; i < from; ++i)
                Xdotool({QStringLiteral("key"), QStringLiteral("shift+Left")});
        }
    }

  private slots:
    void typedOverWhatTheMouseAndTheKeysSelect_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");  // empty: not checked
        QTest::addColumn<QString>("shown");
        const char* parts[] = {"minus", "digit", "comma", "last digit", "right of the text"};
        for (int i = 0; i <= 4; ++i) {
            QTest::addRow("-3,1 double click on the %s", parts[i])
                << "Edit12"
                << "-3,1"
                << "double click" << i << 0 << "-4,5"
                << "-3,1"
                << "-4,5";
        }
        for (int i = 0; i <= 3; ++i) {
            QTest::addRow("wind 4,5 double click at %d", i) << "Edit6"
                                                            << "4,5"
                                                            << "double click" << i << 0 << "5,5"
                                                            << "4,5"
                                                            << "5,5";
        }
        QTest::newRow("-3,1 the 1 dragged") << "Edit12"
                                            << "-3,1"
                                            << "drag" << 3 << 4 << "-4,5"
                                            << ""
                                            << "-4,5";
        QTest::newRow("-3,1 the comma dragged") << "Edit12"
                                                << "-3,1"
                                                << "drag" << 2 << 3 << "-4,5"
                                                << ""
                                                << "-4,5";
        QTest::newRow("-3,1 the 1 by Shift+Left") << "Edit12"
                                                  << "-3,1"
                                                  << "shift" << 1 << 0 << "-4,5"
                                                  << "1"
                                                  << "-4,5";
        QTest::newRow("wind 4,5 the 5 by Shift+Left") << "Edit6"
                                                      << "4,5"
                                                      << "shift" << 1 << 0 << "5,5"
                                                      << "5"
                                                      << "5,5";
    }
    void typedOverWhatTheMouseAndTheKeysSelect() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QString, shown);
        ShownProgram program;
        program.settings.hide();
        QVERIFY(QTest::qWaitForWindowExposed(&program.main));
        // Without a window manager the keys go to the window under the pointer, which the
        // clicks below put over the field; the first window may take a while to be told so.
        QApplication::setActiveWindow(&program.main);
        (void)QTest::qWaitForWindowActive(&program.main);
        QLineEdit* edit = program.Main(qPrintable(field));
        edit->setText(text);
        QTest::qWait(200);  // the window laid out and painted where the pointer goes
        Select(program, edit, how, from, to);
        if (!selected.isEmpty()) QTRY_COMPARE(edit->selectedText(), selected);
        QTRY_VERIFY(edit->hasSelectedText());
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                 QStringLiteral("--"), typed});
        QTRY_COMPARE(edit->text(), shown);
        QTest::qWait(100);  // no key left to come
        QCOMPARE(edit->text(), shown);
    }
};

QTEST_MAIN(RealXTypingTest)
#include "real_x_typing_test.moc"
