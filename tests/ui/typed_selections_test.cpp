// Tests of numbers typed over the selections a mouse or the keyboard can make: a double click
// on each part of a number, a drag over part of it, Shift and the arrows; what comes out is the
// number edited or the number typed, and a key refused is said and shown.
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

#include "tests/ui/program.h"

using namespace heatload;

namespace {

// The middle of the stretch of the field where a click puts the caret at `position`.
QPoint AtPosition(QLineEdit* field, int position) {
    const int y = field->height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) != position) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) qFatal("no caret position %d in the field", position);
    return {(first + last) / 2, y};
}

// A point on the left half of the field's character `index` (a click there puts the caret
// before it); past the last character, the field's right part beyond the text.
QPoint OnCharacter(QLineEdit* field, int index) {
    const int y = field->height() / 2;
    if (index >= field->text().size()) return {field->width() - 6, y};
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) > index) return {x - 2, y};
    }
    qFatal("no character %d in the field", index);
}

// The parts of a number a double click may land on, by name.
int PartIndex(const QString& text, const QString& part) {
    if (part == QLatin1String("minus")) return text.indexOf(QLatin1Char('-'));
    if (part == QLatin1String("comma")) return text.indexOf(QLatin1Char(','));
    if (part == QLatin1String("first digit"))
        return text.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
    if (part == QLatin1String("last digit")) return text.size() - 1;
    return text.size();  // right of the text
}

// The mouse dragged with the left button held from one character to another.
void Drag(QLineEdit* field, int from, int to) {
    QTest::mousePress(field, Qt::LeftButton, {}, AtPosition(field, from));
    QMouseEvent move(QEvent::MouseMove, AtPosition(field, to),
                     field->mapToGlobal(AtPosition(field, to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QTest::mouseRelease(field, Qt::LeftButton, {}, AtPosition(field, to));
}

QFrame* Flash(QLineEdit* field) {
    return field->findChild<QFrame*>(QStringLiteral("RefusedKeyFlash"), Qt::FindDirectChildrenOnly);
}

bool Flashing(QLineEdit* field) { return Flash(field) != nullptr && Flash(field)->isVisible(); }

}  // namespace

class TypedSelectionsTest : public QObject {
    Q_OBJECT

  private slots:
    // A double click anywhere in a numeric field selects the whole number, as Ctrl+A does: the
    // number typed over it is the one read, whichever part of the old one was clicked.
    void doubleClickSelectsTheWholeNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const char* part :
             {"minus", "first digit", "comma", "last digit", "right of the text"}) {
            QTest::addRow("-3,1, %s", part) << "Edit12"
                                            << "-3,1" << part << "-4,5"
                                            << "-4,5";
        }
        for (const char* part : {"first digit", "comma", "last digit", "right of the text"}) {
            QTest::addRow("wind 4,5, %s", part) << "Edit6"
                                                << "4,5" << part << "5,5"
                                                << "5,5";
            QTest::addRow("volume 2000,75, %s", part) << "Edit3"
                                                      << "2000,75" << part << "3.5"
                                                      << "3,5";
        }
    }
    void doubleClickSelectsTheWholeNumber() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ShownProgram program;
        QLineEdit* edit = program.Main(qPrintable(field));
        edit->setText(text);
        QTest::mouseDClick(edit, Qt::LeftButton, {}, OnCharacter(edit, PartIndex(text, part)));
        QCOMPARE(edit->selectedText(), text);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(program.main.statusBar()->currentMessage(), QString());  // nothing refused
    }

    // A double click held and moved keeps the whole number selected; a third click also selects
    // it, as in any line edit.
    void doubleClickHeldOrClickedAgainKeepsTheWholeNumber() {
        ShownProgram program;
        QLineEdit* mean = program.Main("Edit12");
        mean->setText(QStringLiteral("-3,1"));
        const QPoint comma = OnCharacter(mean, 2);
        QTest::mouseDClick(mean, Qt::LeftButton, {}, comma);
        QMouseEvent move(QEvent::MouseMove, OnCharacter(mean, 0),
                         mean->mapToGlobal(OnCharacter(mean, 0)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(mean, &move);
        QCOMPARE(mean->selectedText(), QStringLiteral("-3,1"));
        QTest::mouseRelease(mean, Qt::LeftButton, {}, OnCharacter(mean, 0));
        QTest::mouseDClick(mean, Qt::LeftButton, {}, comma);
        QTest::mousePress(mean, Qt::LeftButton, {}, comma);
        QTest::mouseRelease(mean, Qt::LeftButton, {}, comma);
        QCOMPARE(mean->selectedText(), QStringLiteral("-3,1"));
    }

    // A part of the number selected by dragging the mouse or by Shift and the arrows: the keys
    // typed replace the part; when a typed minus or comma cannot go in because the rest of the
    // number keeps its own, what was typed over the selection replaces the whole number, and the
    // status bar says so. So a number that is neither the edited one nor the typed one never
    // comes out.
    void typingOverAPartOfTheNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selection");  // "drag a-b" or "shift-left n"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        const QString replaced = QStringLiteral(
            "Знак «%1» уже есть в остальной части числа: число "
            "заменено набранным «%2»");
        QTest::newRow("-3,1, the 1 dragged, -4,5")
            << "Edit12"
            << "-3,1"
            << "drag 3-4"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral("-"), QStringLiteral("-"));
        QTest::newRow("-3,1, the comma dragged, -4,5")
            << "Edit12"
            << "-3,1"
            << "drag 2-3"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral("-"), QStringLiteral("-"));
        QTest::newRow("-3,1, the 3 dragged, -4,5")
            << "Edit12"
            << "-3,1"
            << "drag 1-2"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral("-"), QStringLiteral("-"));
        QTest::newRow("-3,1, -3 dragged, -4,5")
            << "Edit12"
            << "-3,1"
            << "drag 0-2"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral(","), QStringLiteral("-4,"));
        QTest::newRow("-3,1, the 1 by Shift+Left, -4,5")
            << "Edit12"
            << "-3,1"
            << "shift-left 1"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral("-"), QStringLiteral("-"));
        QTest::newRow("-3,1, ,1 by Shift+Left, -4,5")
            << "Edit12"
            << "-3,1"
            << "shift-left 2"
            << "-4,5"
            << "-4,5" << replaced.arg(QStringLiteral("-"), QStringLiteral("-"));
        QTest::newRow("-3,1, the 1 by Shift+Left, 4,5")
            << "Edit12"
            << "-3,1"
            << "shift-left 1"
            << "4,5"
            << "4,5" << replaced.arg(QStringLiteral(","), QStringLiteral("4,"));
        QTest::newRow("wind 4,5, the 5 by Shift+Left, 5,5")
            << "Edit6"
            << "4,5"
            << "shift-left 1"
            << "5,5"
            << "5,5" << replaced.arg(QStringLiteral(","), QStringLiteral("5,"));
        QTest::newRow("wind 4,5, the 5 dragged, 5.5")
            << "Edit6"
            << "4,5"
            << "drag 2-3"
            << "5.5"
            << "5,5" << replaced.arg(QStringLiteral(","), QStringLiteral("5,"));
        // Edits of a part that leave one minus and one comma are edits of the number.
        QTest::newRow("-3,1, the 1 replaced by 45") << "Edit12"
                                                    << "-3,1"
                                                    << "shift-left 1"
                                                    << "45"
                                                    << "-3,45"
                                                    << "";
        QTest::newRow("-3,1, the 3 replaced by 7") << "Edit12"
                                                   << "-3,1"
                                                   << "drag 1-2"
                                                   << "7"
                                                   << "-7,1"
                                                   << "";
        QTest::newRow("-3,1, ,1 replaced by ,25") << "Edit12"
                                                  << "-3,1"
                                                  << "shift-left 2"
                                                  << ",25"
                                                  << "-3,25"
                                                  << "";
        QTest::newRow("12,5, 12 replaced by -7") << "Edit12"
                                                 << "12,5"
                                                 << "drag 0-2"
                                                 << "-7"
                                                 << "-7,5"
                                                 << "";
    }
    void typingOverAPartOfTheNumber() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, selection);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        ShownProgram program;
        QLineEdit* edit = program.Main(qPrintable(field));
        edit->setText(text);
        edit->setFocus();
        const QStringList how = selection.split(QLatin1Char(' '));
        if (how[0] == QLatin1String("drag")) {
            const QStringList ends = how[1].split(QLatin1Char('-'));
            Drag(edit, ends[0].toInt(), ends[1].toInt());
            QCOMPARE(edit->selectionStart(), ends[0].toInt());
            QCOMPARE(edit->selectionLength(), ends[1].toInt() - ends[0].toInt());
        } else {
            QTest::keyClick(edit, Qt::Key_End);
            for (int i = 0; i < how[1].toInt(); ++i)
                QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(edit->selectionLength(), how[1].toInt());
        }
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(program.main.statusBar()->currentMessage(), status);
        QCOMPARE(Flashing(edit), !status.isEmpty());
    }

    // Every part of a number selected, every number typed over it: the field shows either the
    // number with the part replaced, when that keeps one minus and one comma, or the number
    // typed, never a third one.
    void typedOverAnyPartComesOutAsEditedOrAsTyped() {
        ShownProgram program;
        QLineEdit* edit = program.Main("Edit12");
        edit->setFocus();
        const QStringList texts = {QStringLiteral("-3,1"), QStringLiteral("12,75"),
                                   QStringLiteral("-40"), QStringLiteral("150")};
        const QStringList typings = {QStringLiteral("-4,5"), QStringLiteral("5,5"),
                                     QStringLiteral("-7"),   QStringLiteral("8"),
                                     QStringLiteral(",5"),   QStringLiteral("-,25")};
        for (const QString& text : texts) {
            for (int start = 0; start < text.size(); ++start) {
                for (int end = start + 1; end <= text.size(); ++end) {
                    for (const QString& typed : typings) {
                        edit->setText(text);
                        edit->setSelection(start, end - start);
                        QTest::keyClicks(edit, typed);
                        const QString edited = text.left(start) + typed + text.mid(end);
                        const bool fits = edited.count(QLatin1Char(',')) <= 1 &&
                                          edited.count(QLatin1Char('-')) <= 1;
                        QCOMPARE(edit->text(), fits ? edited : typed);
                    }
                }
            }
        }
    }

    // A key the filter refuses says which and why in the status bar, and the field shows it for
    // a moment; the text stays as it was.
    void refusedKeysAreAnnouncedAndShown_data() {
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("status");
        QTest::newRow("second comma") << false << "Edit6"
                                      << "4,5"
                                      << ","
                                      << "Знак «,» уже есть в числе";
        QTest::newRow("full stop as a second comma") << false << "Edit6"
                                                     << "4,5"
                                                     << "."
                                                     << "Знак «,» уже есть в числе";
        QTest::newRow("second minus") << false << "Edit12"
                                      << "-3,1"
                                      << "-"
                                      << "Знак «-» уже есть в числе";
        QTest::newRow("letter") << false << "Edit3"
                                << "2000"
                                << "e"
                                << "Знак «e» не вводится: в числе только цифры, запятая и минус";
        QTest::newRow("blank") << false << "Edit3"
                               << "2000"
                               << " "
                               << "Пробел не вводится: в числе только цифры, запятая и минус";
        QTest::newRow("settings window") << true << "Edit10"
                                         << "33,520"
                                         << ","
                                         << "Знак «,» уже есть в числе";
    }
    void refusedKeysAreAnnouncedAndShown() {
        QFETCH(bool, inSettings);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, status);
        ShownProgram program;
        QLineEdit* edit =
            inSettings ? program.Settings(qPrintable(field)) : program.Main(qPrintable(field));
        QMainWindow& window =
            inSettings ? static_cast<QMainWindow&>(program.settings) : program.main;
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_End);
        QVERIFY(!Flashing(edit));
        QTest::keyClicks(edit, key);
        QCOMPARE(edit->text(), text);
        QCOMPARE(window.statusBar()->currentMessage(), status);
        QVERIFY(Flashing(edit));
        QTRY_VERIFY_WITH_TIMEOUT(!Flashing(edit), 3000);  // for a moment only
    }

    // A paste over a part of the number whose minus or comma the rest keeps replaces the whole
    // number, as typing it does; without a selection the repeated signs are dropped and said.
    void pastedOverAPartOfTheNumber() {
        ShownProgram program;
        QLineEdit* mean = program.Main("Edit12");
        mean->setText(QStringLiteral("-3,1"));
        mean->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("-4,5"));
        mean->setSelection(3, 1);
        QTest::keyClick(mean, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(mean->text(), QStringLiteral("-4,5"));
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Число заменено вставленным «-4,5»"));
        QVERIFY(Flashing(mean));

        QApplication::clipboard()->setText(QStringLiteral("4 5"));
        mean->setSelection(3, 1);
        QTest::keyClick(mean, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(mean->text(), QStringLiteral("-4,45"));  // a part replaced by digits is an edit
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Вставлено «45»: пробелы удалены"));

        QApplication::clipboard()->setText(QStringLiteral("5,5"));
        QTest::keyClick(mean, Qt::Key_End);
        QTest::keyClick(mean, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(mean->text(), QStringLiteral("-4,4555"));
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Вставлено «55»: лишние запятые и минусы удалены"));
    }
};

QTEST_MAIN(TypedSelectionsTest)
#include "typed_selections_test.moc"
