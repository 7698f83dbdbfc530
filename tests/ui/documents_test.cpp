// Tests of documents in the windows: save and open, the modified mark and its question,
// recent files and dropped files.
#include "tests/ui/documents.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "batch/batch.h"
#include "engine/quantities.h"
#include "report/utf8.h"
#include "storage/csv_io.h"
#include "tests/common/tool_output.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

// The tests take their temporary folder, Path and Caption from DocumentsFolder. Every test names
// its files in that one folder, which lives as long as the test object, so a file written by one
// test is still there for the tests after it.
class DocumentsTest : public QObject, protected DocumentsFolder {
    Q_OBJECT

  private slots:
    // init runs before each test. It clears the "documents" group of the settings, so recent files
    // kept by one test never show in the next.
    void init() { QSettings().remove(QStringLiteral("documents")); }

    // Types a building, saves it to a new file and compares the bytes with the test data file. It
    // then reopens the file and checks every field against a window where the same texts are typed
    // again.
    void typedBuildingSavesAndOpensExactly() {
        const QString path = Path("дом.csv");
        {
            Program program;
            QCOMPARE(program.main.windowTitle(), TFormZimbro::Caption());
            program.Main("Edit2")->setText(QStringLiteral("-31,5"));
            program.Main("Edit3")->setText(QStringLiteral("3500"));
            program.Purpose()->setCurrentIndex(2);
            program.Settings("Edit10")->setText(QStringLiteral("36"));
            program.Main("Edit11")->setText(QStringLiteral("210"));  // mirrored into the settings
            // The name holds a quote and a semicolon, the files' separator, so saving has to quote
            // it. The two braced entries stay empty.
            program.dialogs.details = Dialogs::Details{QStringLiteral("Клуб \"Заря\"; корпус 1"),
                                                       QStringLiteral("пос. Южный"),
                                                       {},
                                                       {},
                                                       QStringLiteral("Петров П. П.")};
            // The details alone would mark the window modified, and the save below must clear that
            // mark along with the typed fields.
            program.Trigger("MenuDetails");
            QVERIFY(program.main.isWindowModified());
            program.dialogs.csvFile = path;
            program.Trigger("MenuSave");  // no file yet: asks where
            // After the save, the caption carries the file's name and the modified mark is gone.
            QCOMPARE(program.main.windowTitle(), Caption(QStringLiteral("дом.csv")));
            QVERIFY(!program.main.isWindowModified());
        }
        // The saved bytes must equal the test data file exactly, quoting and line endings
        // included.
        QCOMPARE(Bytes(path), Bytes(QStringLiteral(HEATLOAD_TEST_DATA "/typed_building.csv")));

        Program reopened;
        QVERIFY(reopened.main.Files().OpenFile(path));
        Program typed;  // the same texts typed again, to compare every field
        typed.Main("Edit2")->setText(QStringLiteral("-31,5"));
        typed.Main("Edit3")->setText(QStringLiteral("3500"));
        typed.Purpose()->setCurrentIndex(2);
        typed.Settings("Edit10")->setText(QStringLiteral("36"));
        typed.Main("Edit11")->setText(QStringLiteral("210"));
        // Each field in AllFields is compared as text, so any value changed by reading the file or
        // by a field's own rules shows as a difference.
        for (const FieldInfo& info : AllFields()) {
            QCOMPARE(reopened.main.FieldText(info.field), typed.main.FieldText(info.field));
        }
        QCOMPARE(reopened.main.windowTitle(), Caption(QStringLiteral("дом.csv")));
        QVERIFY(!reopened.main.isWindowModified());
        // The one file, saved and then opened, appears exactly once in the recent files.
        QCOMPARE(reopened.main.Files().RecentFiles(), QStringList{path});
    }

    void failedSaveSaysWhyAndKeepsTheChanges() {
        Program program;
        program.Main("Edit3")->setText(QStringLiteral("4100"));
        // The folder is never created, so the save fails, and the context names the missing folder
        // rather than the file.
        const QString path = Path("нет-такой-папки/дом.csv");
        program.dialogs.csvFile = path;
        program.Trigger("MenuSave");
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Файл «%1» не сохранен.").arg(path)});
        QCOMPARE(
            program.dialogs.contexts,
            QStringList{QStringLiteral("Папка «%1» не существует.").arg(Path("нет-такой-папки"))});
        // The failed save keeps the modified mark and leaves the document without a path.
        QVERIFY(program.main.isWindowModified());
        // An untitled document shows its unsaved changes too.
        QCOMPARE(program.main.windowTitle(), TFormZimbro::Caption() + QStringLiteral("[*]"));
        QVERIFY(program.main.Document().Path().isEmpty());
    }

    void reportTitleBlockNamesTheBuilding() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        // Select(1) picks the second of the three buildings, «Контора», so the report's title
        // block must name it and its address.
        program.main.Document().Select(1);
        program.dialogs.reportFile = Dialogs::ReportFile{Path("отчет.pdf"), ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        const QString text =
            Run(QStringLiteral("pdftotext"), {Path("отчет.pdf"), QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Контора")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("ул. Мира, 5")));
        QVERIFY(!text.contains(QStringLiteral("Заказчик")));  // an empty entry is left out
    }

    void loadedTextsAreNotRewritten() {
        const QString path = Path("тексты.csv");
        // A wind speed below 1 would be raised to 1 if typed; loaded, it stays.
        Write(path,
              "name;settings.Edit11;main.Edit11;settings.Edit4\n"
              "а;0,5;200;100\n");
        Program program;
        program.Run();
        QVERIFY(program.main.Files().OpenFile(path));
        QCOMPARE(program.Settings("Edit11")->text(), QStringLiteral("0,5"));
        // The file's 100 for settings.Edit4 does not survive: the 200 read for main.Edit11 is
        // shown there.
        QCOMPARE(program.Settings("Edit4")->text(), QStringLiteral("200"));  // mirrors as always
        // Edit8 has no column in the file, so it shows its quantity's default text.
        QCOMPARE(program.Main("Edit8")->text(), FromUtf8(InfoOf(qty::Q_o).defaultText));
        QVERIFY(!program.main.isWindowModified());
    }

    // Each row pairs the file's bytes with the context the error box must give. The "missing" row
    // has no bytes, and the test writes no file for it.
    void malformedFileLeavesTheDocumentAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("context");
        QTest::newRow("unknown column")
            << QByteArray("name;main.Edit99\nа;1\n")
            << QStringLiteral("Строка 1, столбец «main.Edit99»: неизвестный столбец.");
        QTest::newRow("choice not an index")
            << QByteArray("name;main.ComboBox1\nа;0\nб;Жилое\n")
            << QStringLiteral(
                   "Строка 3, столбец «main.ComboBox1»: «Жилое» — не номер пункта "
                   "списка (от -1 до 14).");
        QTest::newRow("malformed quoting") << QByteArray("name;main.Edit3\n\"а\"б;1\n")
                                           << QStringLiteral(
                                                  "Строка 2, столбец «name»: неверные "
                                                  "кавычки (кавычка внутри поля без "
                                                  "кавычек или текст после закрывающей "
                                                  "кавычки).");
        QTest::newRow("not UTF-8") << QByteArray("name;main.Edit3\n\xC0\xAF;1\n")
                                   << QStringLiteral(
                                          "Строка 2, столбец «name»: текст не в "
                                          "кодировке UTF-8.");
        QTest::newRow("no buildings")
            << QByteArray("name;main.Edit3\r\n") << QStringLiteral("В файле нет ни одного здания.");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Файл не найден.");
    }
    void malformedFileLeavesTheDocumentAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, context);
        // The data tag is the file's name, so each row reads a file of its own.
        const QString path = Path(QTest::currentDataTag());
        // Removed first, so that no file is there when the row has no bytes.
        QFile::remove(path);
        if (!bytes.isEmpty()) Write(path, bytes);
        Program program;
        // A typed change made before the failed open. It must survive the open together with the
        // modified mark and the single building.
        program.Main("Edit3")->setText(QStringLiteral("4100"));
        QVERIFY(!program.main.Files().OpenFile(path));
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Файл «%1» не открыт.").arg(path)});
        QCOMPARE(program.dialogs.contexts, QStringList{context});
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("4100"));
        QCOMPARE(program.main.windowTitle(), TFormZimbro::Caption() + QStringLiteral("[*]"));
        QVERIFY(program.main.isWindowModified());
        QCOMPARE(program.main.Document().Buildings().size(), std::size_t{1});
    }

    // One row per answer to the leave question: whether the window leaves the document, and which
    // text the file holds afterwards. Only Save writes the typed 5000.
    void leavingAModifiedDocumentAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("save") << int(Dialogs::Leave::Save) << true << QByteArray(";5000;");
        QTest::newRow("discard") << int(Dialogs::Leave::Discard) << true
                                 << QByteArray("Дом;2000\n");
        QTest::newRow("cancel") << int(Dialogs::Leave::Cancel) << false << QByteArray("Дом;2000\n");
    }
    void leavingAModifiedDocumentAsks() {
        QFETCH(int, answer);
        QFETCH(bool, left);
        QFETCH(QByteArray, saved);
        const QString path = Path("вопрос.csv");
        Write(path, "name;main.Edit3\nДом;2000\n");
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        program.Run();
        program.Trigger("MenuTechnicalSheet");
        QVERIFY(!program.main.isWindowModified());  // a run or the sheet changes no input
        program.Trigger("MenuNew");
        // With nothing changed, MenuNew leaves the document without asking.
        QVERIFY(program.dialogs.saveQuestions.isEmpty());
        QVERIFY(program.main.Files().OpenFile(path));
        program.Main("Edit3")->setText(QStringLiteral("5000"));
        QVERIFY(program.main.isWindowModified());
        // The dialog stub answers the question with the row's choice.
        program.dialogs.leave = Dialogs::Leave(answer);
        program.Trigger("MenuNew");
        // The question names the file by its name alone, not its full path.
        QCOMPARE(program.dialogs.saveQuestions, QStringList{QStringLiteral("вопрос.csv")});
        QVERIFY(Bytes(path).contains(saved));
        // Once left, the window shows a new untitled document, with no file name in the caption
        // and no modified mark.
        QCOMPARE(program.main.windowTitle(),
                 left ? TFormZimbro::Caption() : Caption(QStringLiteral("вопрос.csv")));
        QCOMPARE(program.Main("Edit3")->text(),
                 left ? QStringLiteral("2000") : QStringLiteral("5000"));
        QCOMPARE(program.main.isWindowModified(), !left);
        // close() succeeds only where the document was left. After Cancel, the changes are still
        // unsaved and the window stays open.
        QCOMPARE(program.main.close(), left);
    }

    void recentFilesDropMissingOnes() {
        Program program;
        // Three files opened in turn, each one becoming the most recent.
        for (const char* name : {"первый.csv", "второй.csv", "третий.csv"}) {
            Write(Path(name), "name;main.Edit3\nДом;2000\n");
            QVERIFY(program.main.Files().OpenFile(Path(name)));
        }
        // The second file is deleted, so the menu must drop it and number the remaining two from
        // 1.
        QFile::remove(Path("второй.csv"));
        auto* recent = program.main.findChild<QMenu*>(QStringLiteral("MenuRecentFiles"));
        // aboutToShow is emitted by hand, as opening the menu would emit it, so the menu builds
        // its list without being shown.
        emit recent->aboutToShow();
        QStringList shown;
        for (QAction* action : recent->actions()) shown << action->objectName();
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("RecentFile1"), QStringLiteral("RecentFile2")}));
        // The newest file comes first, so третий.csv is RecentFile1 and первый.csv, the oldest, is
        // the second entry.
        QVERIFY(recent->actions()[1]->text().endsWith(Path("первый.csv")));
        recent->actions()[1]->trigger();
        QCOMPARE(program.main.Document().Path(), Path("первый.csv"));
    }

    void droppedFileOpens() {
        const QString path = Path("брошенный.csv");
        Write(path, "name;main.Edit3\nДом;2600\n");
        Program program;
        // The drop goes through the drag-enter and drop events. DropOnto returns false if the
        // window refuses the drag.
        QVERIFY(DropOnto(program.main, path));
        // Awaited with QTRY_COMPARE, since the file may be opened only after the drop event
        // returns.
        QTRY_COMPARE(program.Main("Edit3")->text(), QStringLiteral("2600"));
        // The drop must open the file without any error box.
        QCOMPARE(program.dialogs.errors, QStringList());
    }
};

QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
