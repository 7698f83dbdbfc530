// Tests of what the engineer types or pastes into a numeric field reaching it as meant: a key
// typed over a selection however it was made, pasted and dropped text filtered as typed.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "tests/ui/program.h"

using namespace heatload;

class TypedNumbersTest : public QObject {
    Q_OBJECT

  private slots:
    // A key that replaces a selection is judged against the text without it: the minus or the
    // comma of the selected text does not cancel the one typed in its place.
    void typingOverASelection_data() {
        // inSettings chooses which window the field name is looked up in.
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit11", "Edit12"}) {
            QTest::addRow("main %s", name) << false << name << "-28";
        }
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "Edit11"}) {
            QTest::addRow("settings %s", name) << true << name << "-28";
        }
        // The full stop typed here is expected to read back as a comma.
        QTest::newRow("mean temperature over its own minus") << false << "Edit12"
                                                             << "-3.1";
        // The comma typed must not be refused because the selected text already held one.
        QTest::newRow("calorific value over its only comma") << true << "Edit10"
                                                             << "35,5";
    }
    void typingOverASelection() {
        QFETCH(bool, inSettings);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        ShownProgram program;
        QLineEdit* edit =
            inSettings ? program.Settings(qPrintable(field)) : program.Main(qPrintable(field));
        // A filter that judged each key against the whole text, selection included, would refuse
        // the typed minus or comma.
        edit->setText(QStringLiteral("-1,5"));  // a minus and a comma to be typed over
        // Ctrl+A selects everything, so the first typed key replaces the whole text.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        // The expected text is the typed one with any full stop turned into a comma. For example,
        // "-3.1" gives "-3,1", and "-28" stays as it is.
        QCOMPARE(edit->text(), QString(typed).replace(QLatin1Char('.'), QLatin1Char(',')));
    }

    void pastedTextGoesThroughTheFilter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The status is empty where the filter removed nothing.
        QTest::addColumn<QString>("status");
        QTest::newRow("thousands with a blank") << "Edit3"
                                                << "12 000"
                                                << "12000"
                                                << "Вставлено «12000»: пробелы удалены";
        QTest::newRow("no-break and thin spaces") << "Edit3"
                                                  << "1\u00a0234\u2009567"
                                                  << "1234567"
                                                  << "Вставлено «1234567»: пробелы удалены";
        // U+2212 is turned into the plain minus, and no status is posted because nothing was
        // removed.
        QTest::newRow("Unicode minus") << "Edit12"
                                       << "\u22123,1"
                                       << "-3,1"
                                       << "";
        QTest::newRow("en dash as a minus") << "Edit2"
                                            << "\u201328"
                                            << "-28"
                                            << "";
        QTest::newRow("full stop") << "Edit5"
                                   << "1.5"
                                   << "1,5"
                                   << "";
        QTest::newRow("a unit and a letter")
            << "Edit5"
            << "12.5 m"
            << "12,5"
            << "Вставлено «12,5»: пробелы, буквы и другие знаки удалены";
        // The second comma and the second minus are dropped, so "-1,2,-3" becomes "-1,23".
        QTest::newRow("second comma and minus")
            << "Edit2"
            << "-1,2,-3"
            << "-1,23"
            << "Вставлено «-1,23»: лишние запятые и минусы удалены";
        // Nothing numeric remains, so the field keeps the "2000" it held before.
        QTest::newRow("nothing of a number") << "Edit3"
                                             << "abc"
                                             << "2000"
                                             << "Ничего не вставлено: буквы и другие знаки удалены";
        // After filtering, the wind rule raises "0,5" to "1", and its message is the one left on
        // the status bar.
        QTest::newRow("wind minimum after the paste")
            << "Edit6"
            << "0,5"
            << "1"
            << "Скорость ветра не может быть меньше 1 м/с: принято «1»";
    }
    void pastedTextGoesThroughTheFilter() {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        ShownProgram program;
        QLineEdit* edit = program.Main(qPrintable(field));
        // The clipboard belongs to the whole application, so each row sets it just before pasting.
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(program.main.statusBar()->currentMessage(), status);
    }

    void pastingFromTheMenuAndDroppingAreFilteredToo() {
        ShownProgram program;
        QLineEdit* volume = program.Main("Edit3");  // "2000"
        QApplication::clipboard()->setText(QStringLiteral("3 500"));
        QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
        // The context menu runs its own event loop inside sendEvent. The zero-delay timer fires
        // within that loop, triggers the paste action and closes the menu so that sendEvent
        // returns.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failing QVERIFY here returns only from the lambda.
            QVERIFY(menu != nullptr);
            menu->findChild<QAction*>(QStringLiteral("NumberFieldPaste"))->trigger();
            menu->close();
        });
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               volume->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(volume, &menu);
        // "3 500" pasted over the whole selected "2000" loses its blank.
        QCOMPARE(volume->text(), QStringLiteral("3500"));

        QLineEdit* height = program.Main("Edit5");  // "10"
        QMimeData data;
        data.setText(QStringLiteral(" 2.5 м"));
        // A drag enter is sent before the drop, in the order a real drag would deliver them.
        QDragEnterEvent enter(QPoint(2, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(height, &enter);
        // The drop lands at x = 2, ahead of the text "10", so the filtered "2,5" is inserted in
        // front of it.
        QDropEvent drop(QPointF(2, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(height, &drop);
        QCOMPARE(height->text(), QStringLiteral("2,510"));  // dropped before the caret's place
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Вставлено «2,5»: пробелы, буквы и другие знаки удалены"));
    }

    // However the text came to be selected (all by Ctrl+A, a word by a double click, all on
    // arriving by Tab), a negative value typed over it reads back as typed.
    void negativeValuesTypedOverEverySelection_data() {
        QTest::addColumn<QString>("selection");
        QTest::newRow("Ctrl+A") << "ctrl-a";
        QTest::newRow("double click") << "double-click";
        QTest::newRow("Tab focus") << "tab";
    }
    void negativeValuesTypedOverEverySelection() {
        QFETCH(QString, selection);
        ShownProgram program;
        // The main window has to be active before the focus changes and the double click can reach
        // the fields.
        QVERIFY(QTest::qWaitForWindowActive(&program.main));
        QLineEdit* outdoor = program.Main("Edit2");  // "-32"
        QLineEdit* mean = program.Main("Edit12");    // "-10", after the heating duration
        const std::pair<QLineEdit*, QString> typing[] = {{outdoor, QStringLiteral("-28")},
                                                         {mean, QStringLiteral("-3.1")}};
        for (const auto& [field, typed] : typing) {
            if (selection == QLatin1String("ctrl-a")) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            } else if (selection == QLatin1String("double-click")) {
                // The double click lands 12 pixels inside the right edge, halfway down. The check
                // below requires it to leave text selected.
                QTest::mouseDClick(field, Qt::LeftButton, {},
                                   QPoint(field->width() - 12, field->height() / 2));
            } else {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Tab, Qt::ShiftModifier);  // to the field before it
                // The focus widget is now the field before, and Tab returns from it.
                QTest::keyClick(QApplication::focusWidget(),
                                Qt::Key_Tab);  // and back, selecting all
                // The focus has to land back on the same field, or the keys would be typed
                // elsewhere.
                QCOMPARE(QApplication::focusWidget(), field);
            }
            // Without a selection the typed text would only be added to the old value, so each way
            // of selecting must leave one.
            QVERIFY2(field->hasSelectedText(), qPrintable(selection));
            QTest::keyClicks(field, typed);
        }
        // The old "-32" had a minus of its own, yet the typed "-28" reads back unchanged.
        QCOMPARE(outdoor->text(), QStringLiteral("-28"));
        // "-3.1" typed over the selection reads back with a comma.
        QCOMPARE(mean->text(), QStringLiteral("-3,1"));
    }
};

QTEST_MAIN(TypedNumbersTest)
#include "typed_numbers_test.moc"
