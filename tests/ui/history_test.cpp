// Tests of the document's history: every kind of change undone and redone exactly, typing
// merged into steps, the keys of the input fields, the clean state of a saved file.
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/quantities.h"
#include "report/utf8.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// One value per kind of change that Make performs; a data row carries it as an int and casts it
// back.
enum class Change {
    Typed,
    Settings,
    Mirrored,
    Choice,
    Details,
    DocumentDetails,
    Add,
    Remove,
    Move,
    Rename,
    Address,
    SetSeveral
};

// The accessible description that a result field carries while its result no longer matches the
// input.
const QString kStale = QStringLiteral("не соответствует исходным данным");

}  // namespace

// All tests share one temporary folder_ for their files, created with the test object; Path names
// a file inside it.
class HistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // FromUtf8 keeps Cyrillic file names intact.
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }

    // The three buildings opened, the office shown.
    void OpenThreeShowingTheOffice(Program& program) {
        // The data rows show the three buildings at indices 0, 1 and 2 as "Дом", "Контора" and
        // "Баня", with volumes 2000, 12000 and 7000. Selecting 1 shows the office.
        OpenThree(program.main.Files(), folder_);
        program.main.Document().Select(1);
    }

    // Makes one change the way the program would receive it: by setting a field's text, by
    // answering a dialog in program.dialogs before triggering its menu, or through the
    // DocumentSession and the buildings model.
    static void Make(Program& program, Change change) {
        DocumentSession& document = program.main.Document();
        QAbstractItemModel& model = program.main.Buildings()->Model();
        switch (change) {
            case Change::Typed:
                program.Main("Edit3")->setText(QStringLiteral("13000"));
                break;
            case Change::Settings:
                program.Settings("Edit10")->setText(QStringLiteral("36"));
                break;
            case Change::Mirrored:
                program.Main("Edit11")->setText(QStringLiteral("210"));
                break;
            case Change::Choice:
                program.Purpose()->setCurrentIndex(5);
                break;
            case Change::Details:
                // FakeDialogs returns whatever is stored here, so the answer must be in place
                // before the menu is triggered.
                program.dialogs.details = Dialogs::Details{
                    QStringLiteral("Контора"), QStringLiteral("ул. Мира, 7"), {}, {}, {}};
                program.Trigger("MenuDetails");
                break;
            case Change::DocumentDetails:
                program.dialogs.documentDetails = Dialogs::Details{
                    QStringLiteral("Квартал «Садовый»"), {}, {}, {}, {}, QStringLiteral("ТС-01")};
                program.Trigger("MenuDocumentDetails");
                break;
            case Change::Add:
                document.Add();
                break;
            case Change::Remove:
                // QVERIFY inside this void helper returns from Make when Remove fails, and the
                // test is marked failed.
                QVERIFY(document.Remove(2));
                break;
            case Change::Move:
                // Moves the office, at index 1, one place down.
                document.Move(1, +1);
                break;
            case Change::Rename:
                model.setData(model.index(0, BuildingsModel::Name), QStringLiteral("Дом №1"));
                break;
            case Change::Address:
                model.setData(model.index(2, BuildingsModel::Address),
                              QStringLiteral("ул. Садовая, 3"));
                break;
            case Change::SetSeveral:
                // SetForBuildings takes the value from the FakeDialogs answer and applies it to
                // buildings 0 and 2, which the undo caption counts as 2 buildings.
                program.dialogs.fieldValue = FieldValue{qty::t_o, "-31"};
                document.SetForBuildings({0, 2});
                break;
        }
    }

    // The undo action's text names the step it would undo.
    static QString UndoText(Program& program) {
        return program.main.findChild<QAction*>(QStringLiteral("MenuUndo"))->text();
    }

  private slots:
    // Runs before each test and removes the "documents" settings group, so what one test stored
    // there does not reach the next.
    void init() { QSettings().remove(QStringLiteral("documents")); }

    // Rows give the change, the undo caption, the building shown after the undo and that
    // building's volume. Removing "Баня" at index 2 and undoing shows index 2 with 7000, and
    // renaming building 0 shows 0 with 2000; the other changes concern the office.
    void everyChangeUndoesAndRedoesExactly_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<int>("concerned");   // the building shown after the undo
        QTest::addColumn<QString>("volume");  // its volume, as the main window shows it
        const auto row = [](const char* name, Change change, const char* undo, int concerned,
                            const char* volume) {
            QTest::newRow(name) << int(change) << FromUtf8(undo) << concerned << FromUtf8(volume);
        };
        row("typed field", Change::Typed, "Отменить: изменение «Объем здания по наружному обмеру»",
            1, "12000");
        row("settings field", Change::Settings,
            "Отменить: изменение «Теплотворная способность газа (низшая)»", 1, "12000");
        row("mirrored field", Change::Mirrored,
            "Отменить: изменение «Продолжительность функционирования систем отопления в "
            "планируемый период»",
            1, "12000");
        row("choice", Change::Choice, "Отменить: изменение «Назначение здания»", 1, "12000");
        row("details", Change::Details, "Отменить: изменение сведений об объекте «Контора»", 1,
            "12000");
        row("document's details", Change::DocumentDetails,
            "Отменить: изменение сведений о документе", 1, "12000");
        row("add", Change::Add, "Отменить: добавление здания «Здание 4»", 1, "12000");
        row("remove", Change::Remove, "Отменить: удаление здания «Баня»", 2, "7000");
        row("move", Change::Move, "Отменить: перемещение здания «Контора»", 1, "12000");
        row("rename in the table", Change::Rename, "Отменить: переименование здания «Дом»", 0,
            "2000");
        row("address in the table", Change::Address, "Отменить: изменение «Адрес» здания «Баня»", 2,
            "7000");
        row("set for several", Change::SetSeveral,
            "Отменить: задание «Расчетная температура наружного воздуха для проектирования "
            "отопления в местности, где расположено здание» для 2 зданий",
            0, "2000");
    }
    void everyChangeUndoesAndRedoesExactly() {
        QFETCH(int, change);
        QFETCH(QString, undo);
        QFETCH(int, concerned);
        QFETCH(QString, volume);
        Program program;
        OpenThreeShowingTheOffice(program);
        DocumentSession& document = program.main.Document();
        QCOMPARE(UndoText(program), QStringLiteral("Отменить"));
        // Saved gives the document as it would be written, so comparing strings proves that the
        // undo restores every byte.
        const std::string before = Saved(document);
        Make(program, Change(change));
        const std::string after = Saved(document);
        QVERIFY(after != before);
        // One change makes exactly one step on the history.
        QCOMPARE(UndoText(program), undo);
        QCOMPARE(document.History().count(), 1);

        program.Trigger("MenuUndo");
        QCOMPARE(Saved(document), before);
        // Undoing the only step returns to the history's clean index, so the window no longer
        // shows itself modified.
        QVERIFY(!program.main.isWindowModified());  // back to the file as opened
        QCOMPARE(document.Current(), concerned);
        QCOMPARE(program.Main("Edit3")->text(), volume);
        // The redo caption is the undo caption with its first word swapped.
        QCOMPARE(program.main.findChild<QAction*>(QStringLiteral("MenuRedo"))->text(),
                 QString(undo).replace(QStringLiteral("Отменить"), QStringLiteral("Повторить")));

        program.Trigger("MenuRedo");
        QCOMPARE(Saved(document), after);
        QVERIFY(program.main.isWindowModified());
        // After the redo, the step can be undone again to the same bytes.
        program.Trigger("MenuUndo");
        QCOMPARE(Saved(document), before);
    }

    // After a run, two changes are both undone. The texts return to their values, yet the results
    // stay marked stale and the status label still asks for a calculation. With no steps left,
    // Undo is disabled.
    void undoneTypingShowsTheTextsAndStaleResults() {
        Program program;
        program.Run();
        program.Main("Edit2")->setText(QStringLiteral("-40"));
        program.Settings("Edit10")->setText(QStringLiteral("36"));
        program.Trigger("MenuUndo");
        program.Trigger("MenuUndo");
        QCOMPARE(program.Main("Edit2")->text(), QStringLiteral("-32"));
        QCOMPARE(program.Settings("Edit10")->text(), QStringLiteral("33,520"));
        QCOMPARE(program.Main("Edit8")->accessibleDescription(), kStale);
        QCOMPARE(program.Find<QLabel>(program.main, "ResultsState")->text(),
                 QStringLiteral("Исходные данные изменены — выполните расчет"));
        QVERIFY(!program.main.findChild<QAction*>(QStringLiteral("MenuUndo"))->isEnabled());
    }

    // Keys typed into one field make one step; another field, or the same field after an undo,
    // begins the next. The field's own undo keys step the document's history.
    void keystrokesMergeAndTheFieldsKeysStepTheHistory() {
        // Activate gives the window focus, so the keys reach the fields as a user's would.
        Program program;
        Activate(program.main);
        QUndoStack& history = program.main.Document().History();
        QLineEdit* volume = program.Main("Edit3");
        QLineEdit* outdoor = program.Main("Edit2");
        volume->setFocus();
        QTest::keyClick(volume, Qt::Key_End);
        QTest::keyClicks(volume, QStringLiteral("15"));
        // "15" typed at the end of the volume merges into one step.
        QCOMPARE(history.count(), 1);
        QTest::keyClicks(outdoor, QStringLiteral("5"));
        QTest::keyClicks(volume, QStringLiteral("0"));
        // Typing into outdoor starts a step, and typing into the volume again starts a third,
        // because another field came in between.
        QCOMPARE(history.count(), 3);
        // Ctrl+Z in the volume steps the document's history: first the "0", then the outdoor "5",
        // even though the focus stays in the volume.
        QTest::keyClick(volume, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(volume->text(), QStringLiteral("200015"));
        QTest::keyClick(volume, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(outdoor->text(), QStringLiteral("-32"));
        // Ctrl+Y and Ctrl+Shift+Z both redo, bringing back "-325" and then "2000150", at index 3.
        QTest::keyClick(volume, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(outdoor->text(), QStringLiteral("-325"));
        QTest::keyClick(volume, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(volume->text(), QStringLiteral("2000150"));
        QCOMPARE(history.index(), 3);

        // Typed and erased again: the step ends where it began and is dropped.
        QTest::keyClick(outdoor, Qt::Key_End);
        QTest::keyClicks(outdoor, QStringLiteral("1"));
        QTest::keyClick(outdoor, Qt::Key_Backspace);
        QCOMPARE(history.count(), 3);
    }

    // With the focus in a list field, Ctrl+Z and Ctrl+Shift+Z (and Ctrl+Y) step the document's
    // history as in the typed fields: the editable purpose list of the main window, whether an
    // entry was chosen by the arrows or typed, and the settings window's lists.
    void theListFieldsKeysStepTheHistory() {
        // In the purpose list, the Down arrow from index 0 to 1 is one step. The list's own
        // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo it in the history.
        Program program;
        Activate(program.main);
        QUndoStack& history = program.main.Document().History();
        QComboBox* purpose = program.Purpose();
        purpose->setFocus();
        QCOMPARE(QApplication::focusWidget(), purpose);
        QTest::keyClick(purpose, Qt::Key_Down);
        QCOMPARE(purpose->currentIndex(), 1);
        QCOMPARE(history.count(), 1);
        QTest::keyClick(purpose, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(purpose->currentIndex(), 0);
        QCOMPARE(purpose->currentText(), QStringLiteral("Жилое здание"));
        QCOMPARE(history.index(), 0);
        QTest::keyClick(purpose, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(purpose->currentIndex(), 1);
        QCOMPARE(history.index(), 1);
        QTest::keyClick(purpose, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(purpose, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(purpose->currentIndex(), 1);
        QCOMPARE(history.index(), 1);
        QCOMPARE(history.count(), 1);  // the keys made no change of their own

        // An entry typed into the list's text, then undone.
        QTest::keyClick(purpose, Qt::Key_A, Qt::ControlModifier);
        // The entry is typed the way Type does it. Typing may add several steps, so the loop
        // undoes down to index 1, the arrow's step.
        for (QChar c : QStringLiteral("Баня")) {
            QTest::sendKeyEvent(QTest::Click, purpose, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(purpose->currentText(), QStringLiteral("Баня"));
        const int typed = history.index();
        QVERIFY(typed > 1);
        for (int step = typed; step > 1; --step)
            QTest::keyClick(purpose, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(history.index(), 1);
        QCOMPARE(purpose->currentIndex(), 1);
        // One redo brings back only the first of the typed steps, index 2.
        QTest::keyClick(purpose, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(history.index(), 2);

        // The settings window's lists.
        Activate(program.settings);
        auto* zone = program.Find<QComboBox>(program.settings, "ComboBox1");
        auto* source = program.Find<QComboBox>(program.settings, "ComboBox2");
        for (QComboBox* list : {zone, source}) {
            list->setFocus();
            QCOMPARE(QApplication::focusWidget(), list);
            const int before = history.index();
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentIndex(), 1);
            QCOMPARE(history.index(), before + 1);
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(list->currentIndex(), 0);
            QCOMPARE(history.index(), before);
            QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(list->currentIndex(), 1);
            QCOMPARE(history.index(), before + 1);
        }
    }

    // Saving into the path the fake save dialog answers marks the clean state. One step after it
    // is modified, undo returns to clean with the file's name in the title, a second undo goes
    // past the save and is modified again with "2000", and redo returns to clean with the file's
    // bytes equal to the document.
    void savingMarksTheCleanState() {
        Program program;
        program.Main("Edit3")->setText(QStringLiteral("3000"));
        program.dialogs.csvFile = Path("чистый.csv");
        program.Trigger("MenuSave");
        const QString saved =
            QStringLiteral("чистый.csv — ") + TFormZimbro::Caption() + QStringLiteral("[*]");
        QVERIFY(!program.main.isWindowModified());
        program.Main("Edit3")->setText(QStringLiteral("3001"));  // a step of its own after saving
        QVERIFY(program.main.isWindowModified());
        program.Trigger("MenuUndo");
        QVERIFY(!program.main.isWindowModified());
        QCOMPARE(program.main.windowTitle(), saved);
        program.Trigger("MenuUndo");
        QVERIFY(program.main.isWindowModified());
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("2000"));
        program.Trigger("MenuRedo");
        QVERIFY(!program.main.isWindowModified());
        QCOMPARE(Bytes(Path("чистый.csv")).toStdString(), Saved(program.main.Document()));
    }

    void undoAfterSortingPutsTheBuildingBack() {
        Program program;
        OpenThreeShowingTheOffice(program);
        DocumentSession& document = program.main.Document();
        QTableView& table = program.main.Buildings()->Table();
        // Sorting by heating needs the computed values, so the test waits until the model has
        // finished computing.
        QTRY_VERIFY(!program.main.Buildings()->Model().Computing());
        table.sortByColumn(BuildingsModel::Heating, Qt::DescendingOrder);
        const std::string before = Saved(document);
        // Removes the office, which is current and first when sorted by heating descending; "Дом"
        // then heads the table.
        QVERIFY(document.Remove(document.Current()));
        QCOMPARE(table.model()->index(0, 0).data().toString(), QStringLiteral("Дом"));
        program.Trigger("MenuUndo");
        // The undo restores the bytes, makes the office current again and selects it in the sorted
        // table's first row.
        QCOMPARE(Saved(document), before);
        QCOMPARE(document.Current(), 1);
        QCOMPARE(table.currentIndex().row(), 0);  // the office, highest, selected again
        QCOMPARE(table.model()->index(0, 0).data().toString(), QStringLiteral("Контора"));
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("12000"));
    }

    // New drops the changes, as FakeDialogs answers Discard to the save question. New and opening
    // each leave nothing to undo, and an opened document starts unmodified.
    void newAndOpenStartTheHistoryAnew() {
        Program program;
        QUndoStack& history = program.main.Document().History();
        program.Main("Edit3")->setText(QStringLiteral("3000"));
        program.Trigger("MenuNew");  // the changes not kept
        QVERIFY(!history.canUndo());
        program.Main("Edit3")->setText(QStringLiteral("3000"));
        OpenThreeShowingTheOffice(program);
        QVERIFY(!history.canUndo());
        QVERIFY(!program.main.isWindowModified());
    }
};

// QTEST_MAIN creates the application object that the windows and menus need.
QTEST_MAIN(HistoryTest)
#include "history_test.moc"
