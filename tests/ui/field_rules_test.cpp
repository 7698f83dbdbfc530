// Tests of the field rules with real key events on the windows.
#include "ui/widgets/field_rules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QtTest>

#include "report/utf8.h"
#include "tests/ui/program.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

using namespace heatload;

namespace {

// Selects the whole text and erases it with Backspace, as a user clearing a field does.
void Erase(QLineEdit* field) {
    // Ctrl+A selects the whole text, so the one Backspace that follows empties the field in a
    // single key event, and the field rules see a field emptied at once, not shrunk character by
    // character.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

// Types any text, Cyrillic included, one key event per character.
void Type(QWidget* field, const QString& text) {
    // Each character goes out as Qt::Key_unknown with the character as the event's text, so the
    // field and its filter decide by the text alone, Cyrillic letters included.
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// Tests at two levels: the pure key judges VvodChisel1 and JudgeKey, driven by data rows, and then
// the shown windows driven by real key events, where the same rules must hold together with the
// history, mirroring, completion and status messages.
class FieldRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the key, the field's text before it and what VvodChisel1 lets through. For
    // example, "." typed into "12" comes back as ",", while "." or "," typed into "1,2" is
    // refused, because the full stop counts as the comma that is already there.
    void keyFilterDecidesEachCharacter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inserted");  // empty: cancelled
        QTest::newRow("digit") << "7"
                               << "12"
                               << "7";
        QTest::newRow("full stop becomes comma") << "."
                                                 << "12"
                                                 << ",";
        // The full stop is judged as a comma, so a text that already holds a comma refuses it.
        QTest::newRow("second full stop") << "."
                                          << "1,2"
                                          << "";
        QTest::newRow("second comma") << ","
                                      << "1,2"
                                      << "";
        QTest::newRow("first minus") << "-"
                                     << "12"
                                     << "-";
        // A minus is let through only while the text has none; "-12" already has one.
        QTest::newRow("second minus") << "-"
                                      << "-12"
                                      << "";
        QTest::newRow("letter") << "a"
                                << ""
                                << "";
        // "E" is refused even after a digit, so a number in exponent form can't be typed.
        QTest::newRow("exponent letter") << "E"
                                         << "1"
                                         << "";
        QTest::newRow("blank") << " "
                               << "1"
                               << "";
        QTest::newRow("plus") << "+"
                              << "1"
                              << "";
        // Backspace and carriage return come back unchanged, so erasing and Enter keep working
        // through the filter.
        QTest::newRow("backspace") << "\b"
                                   << "1"
                                   << "\b";
        QTest::newRow("enter") << "\r"
                               << "1"
                               << "\r";
    }
    void keyFilterDecidesEachCharacter() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, inserted);
        // key.front() is the row's single character. An empty QString stands for std::nullopt, so
        // one string comparison covers both a let-through character and a refusal.
        const std::optional<QChar> result = VvodChisel1(key.front(), text);
        QCOMPARE(result ? QString(*result) : QString(), inserted);
    }

    // A minus or a comma the rest keeps: refused without a selection typed over, the number
    // typed with one, when the two begin a number.
    void judgedKeysAfterWhatWasTypedOverASelection_data() {
        // Each row gives the key, the rest of the number outside the selection, what was already
        // typed over the selection, and the expected effect, text and status message.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("typedOver");  // "none": no selection typed over
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // FromUtf8 turns the source's UTF-8 literals, Cyrillic messages among them, into QString;
        // the effect travels through its column as an int and is compared as an int.
        const auto row = [](const char* name, const char* key, const char* rest, const char* typed,
                            TypedKey::Effect effect, const char* text, const char* message) {
            QTest::newRow(name) << FromUtf8(key) << FromUtf8(rest) << FromUtf8(typed) << int(effect)
                                << FromUtf8(text) << FromUtf8(message);
        };
        using E = TypedKey::Effect;
        // An empty typedOver means a selection was typed over with nothing in it yet, so a digit
        // is simply inserted.
        row("digit", "4", "-3,", "", E::Insert, "4", "");
        // The rest "-3," already holds a minus, so a minus typed over the selected 1 replaces the
        // whole number with "-", and the message says so.
        row("minus over the 1 of -3,1", "-", "-3,", "", E::ReplaceAll, "-",
            "Знак «-» уже есть в остальной части числа: число заменено набранным «-»");
        // The full stop becomes a comma; typed after "4" it gives "4,". The rest "-3," already
        // holds a comma, so the number is replaced by "4,".
        row("comma after 4 over the 1", ".", "-3,", "4", E::ReplaceAll, "4,",
            "Знак «,» уже есть в остальной части числа: число заменено набранным «4,»");
        // With no selection typed over, a comma already in "4,5" refuses the key outright, with no
        // replacement.
        row("comma without a selection", ",", "4,5", "none", E::Refuse, "",
            "Знак «,» уже есть в числе");
        // After the digits "45" a minus can no longer begin the number, so it is refused.
        row("minus after digits", "-", "-3,", "45", E::Refuse, "", "Знак «-» уже есть в числе");
        // The comma is refused because of what was typed, "4,", even though the rest is empty.
        row("second comma typed", ",", "", "4,", E::Refuse, "", "Знак «,» уже есть в числе");
        // A letter is refused with a message naming the characters a number may hold.
        row("letter", "x", "", "none", E::Refuse, "",
            "Знак «x» не вводится: в числе только цифры, запятая и минус");
    }
    void judgedKeysAfterWhatWasTypedOverASelection() {
        QFETCH(QString, key);
        QFETCH(QString, rest);
        QFETCH(QString, typedOver);
        QFETCH(int, effect);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // "none" becomes std::nullopt, while an empty string stays an optional holding an empty
        // text; JudgeKey treats the two differently, as the "digit" and "comma without a
        // selection" rows show.
        const std::optional<QString> over =
            typedOver == QLatin1String("none") ? std::nullopt : std::optional<QString>(typedOver);
        // JudgeKey returns the effect, the text and the status message together in one TypedKey.
        const TypedKey judged = JudgeKey(key.front(), rest, over);
        QCOMPARE(int(judged.effect), effect);
        QCOMPARE(judged.text, text);
        QCOMPARE(judged.message, message);
    }

    // The emptied volume shows a selected "0", so "3.5" types over it and its full stop becomes a
    // comma: "3,5". Then ",a.x" changes nothing: the comma and the full stop meet the comma
    // already there, and both letters are refused.
    void typingIntoTheEmptiedVolume() {
        ShownProgram program;
        QLineEdit* volume = program.Main("Edit3");
        Erase(volume);
        QCOMPARE(volume->text(), QStringLiteral("0"));
        QTest::keyClicks(volume, QStringLiteral("3.5"));
        QCOMPARE(volume->text(), QStringLiteral("3,5"));
        QTest::keyClicks(volume, QStringLiteral(",a.x"));
        QCOMPARE(volume->text(), QStringLiteral("3,5"));
    }

    // With Alt held, "a" is still refused. At the end of "2000" the first comma is taken and the
    // second refused, giving "2000,".
    void modifiersDoNotBypassTheFilter() {
        ShownProgram program;
        QLineEdit* volume = program.Main("Edit3");  // "2000"
        QTest::keyClick(volume, Qt::Key_End);
        QTest::keyClick(volume, 'a', Qt::AltModifier);
        QTest::keyClick(volume, ',', Qt::AltModifier);
        QTest::keyClick(volume, ',', Qt::AltModifier);
        QCOMPARE(volume->text(), QStringLiteral("2000,"));
    }

    // At the start of "15" the first minus is taken, giving "-15", and the second is refused
    // because the text already has one.
    void minusOnceAnywhere() {
        ShownProgram program;
        QLineEdit* outdoor = program.Main("Edit12");
        Erase(outdoor);
        QTest::keyClicks(outdoor, QStringLiteral("15"));
        QTest::keyClick(outdoor, Qt::Key_Home);
        QTest::keyClicks(outdoor, QStringLiteral("--"));
        QCOMPARE(outdoor->text(), QStringLiteral("-15"));
    }

    // Left then Delete at the end of "2000" removes the last zero, Ctrl+Z brings it back,
    // Shift+End selects from the start, and Ctrl+C copies: the filter must let each of these
    // editing keys through.
    void editingKeysKeepWorking() {
        ShownProgram program;
        QLineEdit* year = program.Main("Edit4");  // "2000"
        QTest::keyClick(year, Qt::Key_End);
        QTest::keyClick(year, Qt::Key_Left);
        QTest::keyClick(year, Qt::Key_Delete);
        QCOMPARE(year->text(), QStringLiteral("200"));
        QTest::keyClick(year, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(year->text(), QStringLiteral("2000"));
        QTest::keyClick(year, Qt::Key_Home);
        QTest::keyClick(year, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(year->selectedText(), QStringLiteral("2000"));
        QTest::keyClick(year, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2000"));
    }

    // Rows cover main-window and settings-window fields. Each must refill with a selected "0" when
    // emptied; addRow builds the row's name from the window and the field.
    void emptiedFieldRefillsWithSelectedZero_data() {
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<QString>("field");
        for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit11", "Edit12"}) {
            QTest::addRow("main %s", name) << false << name;
        }
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "Edit11"}) {
            QTest::addRow("settings %s", name) << true << name;
        }
    }
    // After Erase the field holds "0", selected, with the cursor at 0, so the next digit replaces
    // it: 7 gives "7", not "07" or "70".
    void emptiedFieldRefillsWithSelectedZero() {
        QFETCH(bool, inSettings);
        QFETCH(QString, field);
        ShownProgram program;
        // qPrintable hands the field's name to the lookup as a const char*.
        QLineEdit* edit =
            inSettings ? program.Settings(qPrintable(field)) : program.Main(qPrintable(field));
        Erase(edit);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(edit->selectedText(), QStringLiteral("0"));
        QCOMPARE(edit->cursorPosition(), 0);
        QTest::keyClick(edit, Qt::Key_7);
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }

    // Rows give what is typed into the wind speed after selecting all, and what the field then
    // shows.
    void windSpeedStaysAtLeastOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0"
                              << "1";
        // "0" is raised to "1" at once, and ".5" is then appended to that 1, so "0.5" ends as
        // "1,5".
        QTest::newRow("zero point five") << "0.5"
                                         << "1,5";
        QTest::newRow("one point five") << "1.5"
                                        << "1,5";
        // A lone minus is not yet a number, so it stays as typed.
        QTest::newRow("lone minus") << "-"
                                    << "-";
        // "-" stays, then "-3" is below 1 and becomes "1".
        QTest::newRow("negative") << "-3"
                                  << "1";
        QTest::newRow("two") << "2"
                             << "2";
    }
    void windSpeedStaysAtLeastOne() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ShownProgram program;
        QLineEdit* wind = program.Main("Edit6");
        // Ctrl+A selects the preset value so that the typed text replaces it.
        QTest::keyClick(wind, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(wind, typed);
        QCOMPARE(wind->text(), shown);
        // The wind speed rule corrects the value without any error box; it reports only in the
        // status bar.
        QVERIFY(program.dialogs.errors.isEmpty());
        // The status bar says when the rule replaced what was typed.
        const bool replaced = typed != QLatin1String("-") && typed != QLatin1String("2") &&
                              typed != QLatin1String("1.5");
        // "-", "2" and "1.5" never pass through a value below 1 while being typed; each of the
        // other rows does at some keystroke, so the replacement message is expected for them.
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 replaced ? QStringLiteral("Скорость ветра не может быть меньше 1 м/с: принято «1»")
                          : QString());
    }

    // The emptied wind speed becomes a selected "1", not "0", and the next digit types over it.
    void emptiedWindSpeedBecomesSelectedOne() {
        ShownProgram program;
        QLineEdit* wind = program.Main("Edit6");
        Erase(wind);
        QCOMPARE(wind->text(), QStringLiteral("1"));
        QCOMPARE(wind->selectedText(), QStringLiteral("1"));
        QTest::keyClick(wind, Qt::Key_4);
        QCOMPARE(wind->text(), QStringLiteral("4"));
    }

    // Each change of the main window's heating duration, typing and erasing alike, is copied into
    // the settings field Edit4.
    void heatingDurationIsMirrored() {
        ShownProgram program;
        QLineEdit* duration = program.Main("Edit11");
        QTest::keyClick(duration, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(duration, QStringLiteral("180"));
        QCOMPARE(program.Settings("Edit4")->text(), QStringLiteral("180"));
        Erase(duration);
        QCOMPARE(duration->text(), QStringLiteral("0"));
        QCOMPARE(program.Settings("Edit4")->text(), QStringLiteral("0"));
    }

    // Rows give the purpose index, the outdoor temperature and the expected indoor temperature.
    // For index 0 the outdoor temperature decides: 20 at -35 but 18 at -32.
    void purposeChangeSetsTheIndoorTemperature_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("outdoor");
        QTest::addColumn<QString>("indoor");
        QTest::newRow("bath-house") << 9 << "-32"
                                    << "25";
        QTest::newRow("garage") << 14 << "-32"
                                << "10";
        QTest::newRow("residential at -35") << 0 << "-35"
                                            << "20";
        QTest::newRow("residential at -32") << 0 << "-32"
                                            << "18";
    }
    void purposeChangeSetsTheIndoorTemperature() {
        QFETCH(int, purpose);
        QFETCH(QString, outdoor);
        QFETCH(QString, indoor);
        ShownProgram program;
        program.Main("Edit2")->setText(outdoor);
        // Index 5 is chosen first so that the next setCurrentIndex is always a real change; a
        // QComboBox emits no index change when the index is already current, as it would be for
        // row 0.
        program.Purpose()->setCurrentIndex(5);
        program.Purpose()->setCurrentIndex(purpose);
        QCOMPARE(program.Main("Edit1")->text(), indoor);
        // The status message names the temperature and the purpose's list text with its blanks
        // trimmed.
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Температура воздуха в здании принята %1 °С для «%2»")
                     .arg(indoor, program.Purpose()->itemText(purpose).trimmed()));
    }

    // Changing the outdoor temperature alone leaves the indoor one at "18"; it is set again only
    // when the purpose changes.
    void outdoorChangeAloneLeavesTheIndoorTemperature() {
        ShownProgram program;
        program.Main("Edit2")->setText(QStringLiteral("-35"));
        QCOMPARE(program.Main("Edit1")->text(), QStringLiteral("18"));
    }

    // Lowercase "ба" completes to the entry at index 9, "Баня". Its completed tail "ня" is left
    // selected so that further typing replaces it, and the indoor temperature takes that purpose's
    // 25.
    void typedPurposeIsCompletedAndSelected() {
        ShownProgram program;
        QLineEdit* text = program.Purpose()->lineEdit();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        Type(text, QStringLiteral("ба"));
        QCOMPARE(program.Purpose()->currentIndex(), 9);
        QCOMPARE(text->text(), QStringLiteral("Баня"));
        QCOMPARE(text->selectedText(), QStringLiteral("ня"));
        QCOMPARE(program.Main("Edit1")->text(), QStringLiteral("25"));
    }

    // Text matching no entry selects index -1, and the indoor temperature keeps the 25 set for
    // index 9 without any error.
    void freeTextPurposeSelectsNothingAndKeepsTheIndoorTemperature() {
        ShownProgram program;
        program.Purpose()->setCurrentIndex(9);
        QLineEdit* text = program.Purpose()->lineEdit();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        Type(text, QStringLiteral("Склад"));
        QCOMPARE(program.Purpose()->currentIndex(), -1);
        QCOMPARE(text->text(), QStringLiteral("Склад"));
        QCOMPARE(program.Main("Edit1")->text(), QStringLiteral("25"));
        QVERIFY(program.dialogs.errors.isEmpty());
    }

    // Erasing the text selects nothing. After "Ба" completes, Backspace removes only the selected
    // completed part and does not trigger completion again.
    void erasedPurposeSelectsNothing() {
        ShownProgram program;
        QLineEdit* text = program.Purpose()->lineEdit();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(program.Purpose()->currentIndex(), -1);
        QCOMPARE(text->text(), QString());
        Type(text, QStringLiteral("Ба"));
        QTest::keyClick(text, Qt::Key_Backspace);  // erases the completed part, not completed again
        QCOMPARE(text->text(), QStringLiteral("Ба"));
        QCOMPARE(program.Purpose()->currentIndex(), -1);
    }

    // "-" cannot be read as a number. Changing the purpose then shows the parser's message in an
    // error box and leaves the indoor temperature at "18".
    void purposeChangeWithAnUnreadableOutdoorTemperature() {
        ShownProgram program;
        program.Main("Edit2")->setText(QStringLiteral("-"));
        program.Purpose()->setCurrentIndex(9);
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("'-' is not a valid floating point value.")});
        QCOMPARE(program.Main("Edit1")->text(), QStringLiteral("18"));
    }

    // ComboBox4 in the settings window completes the same way: "с н" selects index 1, free text
    // selects -1, and a run then reports that list as not chosen.
    void settingsListsCompleteToo() {
        ShownProgram program;
        auto* risers = program.settings.findChild<QComboBox*>(QStringLiteral("ComboBox4"));
        QLineEdit* text = risers->lineEdit();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        Type(text, QStringLiteral("с н"));
        QCOMPARE(risers->currentIndex(), 1);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        Type(text, QStringLiteral("любые"));
        QCOMPARE(risers->currentIndex(), -1);
        program.Run();
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Изоляция стояков не выбрана из списка.")});
    }

    // Random typing, editing and pasting into every field, then a run: the program stays up
    // and every failure reaches the error box as a message with its full stop.
    void randomInputNeverBreaksTheProgram() {
        // The fixed seed makes every run type the same sequence, so a failure can be repeated.
        ShownProgram program;
        QRandomGenerator random(20261215);
        // The characters mix ones the filter takes, ones it refuses, a Cyrillic letter and a tab.
        const QString characters = QStringLiteral("0123456789.,-eE+ aя$x\t");
        // The pasted texts arrive through Ctrl+V instead of typed keys; they include values such
        // as "1E400" and "  5 " that the key filter would never let be typed.
        const QStringList pastes = {QStringLiteral("1E400"),      QStringLiteral("-"),
                                    QStringLiteral("9999999999"), QStringLiteral("0,0"),
                                    QStringLiteral("  5 "),       QStringLiteral("1e-400"),
                                    QStringLiteral("Баня"),       QStringLiteral("$7FFFFFFF")};
        const Qt::Key editing[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                   Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End};
        // The line edits of both windows are gathered once; disabled ones are skipped on each
        // pass.
        QList<QLineEdit*> fields = program.main.findChildren<QLineEdit*>();
        fields += program.settings.findChildren<QLineEdit*>();
        auto* run = program.main.findChild<QPushButton*>(QStringLiteral("Button1"));
        for (int round = 0; round < 40; ++round) {
            for (QLineEdit* field : fields) {
                if (!field->isEnabled()) continue;
                // Each field gets from zero to five steps per round.
                for (int step = random.bounded(6); step > 0; --step) {
                    // Of the ten outcomes of `what`, 0–5 type a character, 6–7 press an editing
                    // key, 8 pastes and 9 selects all.
                    const int what = random.bounded(10);
                    if (what < 6) {
                        Type(field, characters.at(random.bounded(characters.size())));
                    } else if (what < 8) {
                        QTest::keyClick(field, editing[random.bounded(6)]);
                    } else if (what < 9) {
                        QApplication::clipboard()->setText(
                            pastes.at(random.bounded(pastes.size())));
                        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    }
                }
            }
            // A run after each round computes on whatever the fields then hold, forty times in
            // all.
            QTest::mouseClick(run, Qt::LeftButton);
        }
        // Every message that reached the error box must end with a full stop.
        for (const QString& error : program.dialogs.errors) {
            QVERIFY2(error.endsWith(QLatin1Char('.')), qPrintable(error));
        }
        // The main window must still be shown after all the rounds.
        QVERIFY(program.main.isVisible());
    }
};

// QTEST_MAIN creates the application object that the widgets, key events and clipboard need.
QTEST_MAIN(FieldRulesTest)
#include "field_rules_test.moc"
