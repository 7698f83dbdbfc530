// Tests of documents in the windows: save and open, the modified mark and its question,
// recent files, dropped files, and the buildings window against the batch mode.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "batch/batch.h"
#include "storage/csv_io.h"
#include "engine/quantities.h"
#include "report/utf8.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "tests/common/tool_output.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"

using namespace heatload;

namespace {

// The cells of a batch result file's totals row, by key.
std::map<std::string, std::string> TotalsOf(const std::string& file) {
    std::istringstream in(file);
    CsvReader reader(in);
    std::vector<std::string> header, row, last;
    reader.Next(header);
    while (reader.Next(row)) last = row;
    std::map<std::string, std::string> cells;
    for (std::size_t i = 0; i < header.size(); ++i) cells[header[i]] = last.at(i);
    return cells;
}

std::string BatchOutput(const QString& input, const QString& output) {
    BatchOptions options;
    options.input = ToUtf8(input);
    options.output = ToUtf8(output);
    std::ostringstream out, err;
    RunBatch(options, out, err);
    return Bytes(output).toStdString();
}

}  // namespace

class DocumentsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }
    QString Caption(const QString& file) const {
        return file + QStringLiteral(" — ") + TFormZimbro::Caption() + QStringLiteral("[*]");
    }

private slots:
    void init() { QSettings().remove(QStringLiteral("documents")); }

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
            program.dialogs.details = Dialogs::Details{QStringLiteral("Клуб \"Заря\"; корпус 1"),
                                                       QStringLiteral("пос. Южный"), {}, {},
                                                       QStringLiteral("Петров П. П.")};
            program.Trigger("MenuDetails");
            QVERIFY(program.main.isWindowModified());
            program.dialogs.csvFile = path;
            program.Trigger("MenuSave");  // no file yet: asks where
            QCOMPARE(program.main.windowTitle(), Caption(QStringLiteral("дом.csv")));
            QVERIFY(!program.main.isWindowModified());
        }
        QCOMPARE(Bytes(path), Bytes(QStringLiteral(HEATLOAD_TEST_DATA "/typed_building.csv")));

        Program reopened;
        QVERIFY(reopened.main.Files().OpenFile(path));
        Program typed;  // the same texts typed again, to compare every field
        typed.Main("Edit2")->setText(QStringLiteral("-31,5"));
        typed.Main("Edit3")->setText(QStringLiteral("3500"));
        typed.Purpose()->setCurrentIndex(2);
        typed.Settings("Edit10")->setText(QStringLiteral("36"));
        typed.Main("Edit11")->setText(QStringLiteral("210"));
        for (const FieldInfo& info : AllFields()) {
            QCOMPARE(reopened.main.FieldText(info.field), typed.main.FieldText(info.field));
        }
        QCOMPARE(reopened.main.windowTitle(), Caption(QStringLiteral("дом.csv")));
        QVERIFY(!reopened.main.isWindowModified());
        QCOMPARE(reopened.main.Files().RecentFiles(), QStringList{path});
    }

    void failedSaveSaysWhyAndKeepsTheChanges() {
        Program program;
        program.Main("Edit3")->setText(QStringLiteral("4100"));
        const QString path = Path("нет-такой-папки/дом.csv");
        program.dialogs.csvFile = path;
        program.Trigger("MenuSave");
        QCOMPARE(program.dialogs.errors, QStringList{QStringLiteral("Файл «%1» не сохранен.").arg(path)});
        QCOMPARE(program.dialogs.contexts,
                 QStringList{QStringLiteral("Папка «%1» не существует.").arg(Path("нет-такой-папки"))});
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
        program.main.Document().Select(1);
        program.dialogs.reportFile = Dialogs::ReportFile{Path("отчет.pdf"), ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        const QString text = Run(QStringLiteral("pdftotext"), {Path("отчет.pdf"), QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Контора")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("ул. Мира, 5")));
        QVERIFY(!text.contains(QStringLiteral("Заказчик")));  // an empty entry is left out
    }

    void loadedTextsAreNotRewritten() {
        const QString path = Path("тексты.csv");
        // A wind speed below 1 would be raised to 1 if typed; loaded, it stays.
        Write(path, "name;settings.Edit11;main.Edit11;settings.Edit4\n"
                    "а;0,5;200;100\n");
        Program program;
        program.Run();
        QVERIFY(program.main.Files().OpenFile(path));
        QCOMPARE(program.Settings("Edit11")->text(), QStringLiteral("0,5"));
        QCOMPARE(program.Settings("Edit4")->text(), QStringLiteral("200"));  // mirrors as always
        QCOMPARE(program.Main("Edit8")->text(), FromUtf8(InfoOf(qty::Q_o).defaultText));
        QVERIFY(!program.main.isWindowModified());
    }

    void malformedFileLeavesTheDocumentAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("context");
        QTest::newRow("unknown column") << QByteArray("name;main.Edit99\nа;1\n")
                                        << QStringLiteral("Строка 1, столбец «main.Edit99»: неизвестный столбец.");
        QTest::newRow("choice not an index")
            << QByteArray("name;main.ComboBox1\nа;0\nб;Жилое\n")
            << QStringLiteral("Строка 3, столбец «main.ComboBox1»: «Жилое» — не номер пункта "
                              "списка (от -1 до 14).");
        QTest::newRow("malformed quoting") << QByteArray("name;main.Edit3\n\"а\"б;1\n")
                                           << QStringLiteral("Строка 2, столбец «name»: неверные "
                                                             "кавычки (кавычка внутри поля без "
                                                             "кавычек или текст после закрывающей "
                                                             "кавычки).");
        QTest::newRow("not UTF-8") << QByteArray("name;main.Edit3\n\xC0\xAF;1\n")
                                   << QStringLiteral("Строка 2, столбец «name»: текст не в "
                                                     "кодировке UTF-8.");
        QTest::newRow("no buildings") << QByteArray("name;main.Edit3\r\n")
                                      << QStringLiteral("В файле нет ни одного здания.");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Файл не найден.");
    }
    void malformedFileLeavesTheDocumentAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, context);
        const QString path = Path(QTest::currentDataTag());
        QFile::remove(path);
        if (!bytes.isEmpty()) Write(path, bytes);
        Program program;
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

    void leavingAModifiedDocumentAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("save") << int(Dialogs::Leave::Save) << true << QByteArray(";5000;");
        QTest::newRow("discard") << int(Dialogs::Leave::Discard) << true << QByteArray("Дом;2000\n");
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
        QVERIFY(program.dialogs.saveQuestions.isEmpty());
        QVERIFY(program.main.Files().OpenFile(path));
        program.Main("Edit3")->setText(QStringLiteral("5000"));
        QVERIFY(program.main.isWindowModified());
        program.dialogs.leave = Dialogs::Leave(answer);
        program.Trigger("MenuNew");
        QCOMPARE(program.dialogs.saveQuestions, QStringList{QStringLiteral("вопрос.csv")});
        QVERIFY(Bytes(path).contains(saved));
        QCOMPARE(program.main.windowTitle(),
                 left ? TFormZimbro::Caption() : Caption(QStringLiteral("вопрос.csv")));
        QCOMPARE(program.Main("Edit3")->text(), left ? QStringLiteral("2000") : QStringLiteral("5000"));
        QCOMPARE(program.main.isWindowModified(), !left);
        QCOMPARE(program.main.close(), left);
    }

    void recentFilesDropMissingOnes() {
        Program program;
        for (const char* name : {"первый.csv", "второй.csv", "третий.csv"}) {
            Write(Path(name), "name;main.Edit3\nДом;2000\n");
            QVERIFY(program.main.Files().OpenFile(Path(name)));
        }
        QFile::remove(Path("второй.csv"));
        auto* recent = program.main.findChild<QMenu*>(QStringLiteral("MenuRecentFiles"));
        emit recent->aboutToShow();
        QStringList shown;
        for (QAction* action : recent->actions()) shown << action->objectName();
        QCOMPARE(shown, (QStringList{QStringLiteral("RecentFile1"), QStringLiteral("RecentFile2")}));
        QVERIFY(recent->actions()[1]->text().endsWith(Path("первый.csv")));
        recent->actions()[1]->trigger();
        QCOMPARE(program.main.Document().Path(), Path("первый.csv"));
    }

    void droppedFileOpens() {
        const QString path = Path("брошенный.csv");
        Write(path, "name;main.Edit3\nДом;2600\n");
        Program program;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.main, &drop);
        QTRY_COMPARE(program.Main("Edit3")->text(), QStringLiteral("2600"));
        QCOMPARE(program.dialogs.errors, QStringList());
    }

    void buildingsTableSumsAsTheBatchDoes() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        BuildingsModel& model = program.main.Buildings()->Model();
        QTRY_VERIFY(!model.Computing());
        QCOMPARE(model.rowCount(), 4);
        const auto totals = TotalsOf(BatchOutput(path, Path("batch.csv")));
        const struct {
            int column;
            const char* key;
        } sums[] = {{BuildingsModel::Heating, "main.Edit8"},     {BuildingsModel::Ventilation, "main.Edit9"},
                    {BuildingsModel::HotWaterHeating, "main.Edit10"}, {BuildingsModel::HotWaterSummer, "main.Edit19"},
                    {BuildingsModel::AnnualTotal, "main.Edit21"}, {BuildingsModel::AnnualGas, "main.Edit20"},
                    {BuildingsModel::HourlyGas, "main.Edit25"}};
        for (const auto& sum : sums) {
            QCOMPARE(ToUtf8(model.index(3, sum.column).data(Qt::ToolTipRole).toString()), totals.at(sum.key));
        }
        QCOMPARE(model.index(3, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("Не рассчитано зданий: 1"));
        QVERIFY(!model.index(2, BuildingsModel::Failure).data().toString().isEmpty());

        program.dialogs.resultsFile = {path, false};  // the document is never overwritten with results
        QVERIFY(!program.main.Files().ExportResults());
        QCOMPARE(Bytes(path), kThreeBuildings);
        QCOMPARE(program.dialogs.contexts.last(),
                 QStringLiteral("Это файл самого документа; выберите другое имя."));
        program.dialogs.reportFile = Dialogs::ReportFile{Path("сводка.pdf"), ReportType::Pdf};
        QVERIFY(program.main.Files().SaveSummaryReport());
        const QString summary = Run(QStringLiteral("pdftotext"), {Path("сводка.pdf"), QStringLiteral("-")});
        QVERIFY2(summary.contains(QStringLiteral("три")), qPrintable(summary.left(300)));  // the document
        QVERIFY(summary.contains(FromUtf8(totals.at("main.Edit25"))));
        program.dialogs.resultsFile = {Path("экспорт.csv"), false};
        QVERIFY(program.main.Files().ExportResults());
        QCOMPARE(Bytes(Path("экспорт.csv")).toStdString(), BatchOutput(path, Path("batch.csv")));
    }

    void selectingRowsKeepsEachBuildingsEdits() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        BuildingsWindow& window = *program.main.Buildings();
        QTableView& table = window.Table();
        table.setCurrentIndex(table.model()->index(1, 0));
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("12000"));
        program.Main("Edit3")->setText(QStringLiteral("13000"));
        QCOMPARE(window.Model().index(1, BuildingsModel::Volume).data().toString(), QStringLiteral("13000"));
        table.setCurrentIndex(table.model()->index(0, 0));
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("2000"));
        table.setCurrentIndex(table.model()->index(1, 0));
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("13000"));

        // Sorted by a figure both ways, the bath-house's stopped run lowest; totals stay last.
        const auto names = [&] {
            QStringList shown;
            for (int row = 0; row < table.model()->rowCount(); ++row) {
                shown << table.model()->index(row, 0).data().toString();
            }
            return shown.join(QLatin1Char(','));
        };
        table.sortByColumn(BuildingsModel::Heating, Qt::AscendingOrder);
        QCOMPARE(names(), QStringLiteral("Баня,Дом,Контора,Итого"));
        table.sortByColumn(BuildingsModel::Heating, Qt::DescendingOrder);
        QCOMPARE(names(), QStringLiteral("Контора,Дом,Баня,Итого"));

        // Several rows selected stay selected while the current one follows; Ctrl+C copies them.
        table.selectRow(0);
        table.selectionModel()->setCurrentIndex(table.model()->index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("2000"));
        QCOMPARE(table.selectionModel()->selectedRows().size(), 2);
        window.CopyRows();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QVERIFY(lines[0].startsWith(
            QStringLiteral("Здание\tАдрес\tНазначение\tОбъем, м³\tНаружная температура, °C")));
        QVERIFY(lines[1].startsWith(QStringLiteral("Контора\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("Дом\t")));
    }

    void cancelledComputingStaysCancelled() {
        QByteArray many = "name;main.Edit3\n";
        for (int i = 0; i < 20000; ++i) many += "Дом;" + QByteArray::number(1000 + i) + "\n";
        Write(Path("много.csv"), many);
        Program program;
        QVERIFY(program.main.Files().OpenFile(Path("много.csv")));
        BuildingsModel& model = program.main.Buildings()->Model();
        QVERIFY(model.Computing());  // the first slice is shown, the rest is still to come
        model.Cancel();
        const int computed = model.Computed();
        QVERIFY(computed > 0 && computed < 20000);
        QCOMPARE(model.index(19999, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("не рассчитано"));
        QCOMPARE(model.index(20000, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("Рассчитано зданий: %1 из 20000").arg(computed));
        program.main.Document().Add();  // computes the new building only
        QCOMPARE(model.Computed(), computed + 1);
        QVERIFY(!model.Computing());
    }

    void addRemoveMoveAndRename() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        DocumentSession& document = program.main.Document();
        QVERIFY(program.main.Files().OpenFile(path));
        document.Select(1);
        document.Add();
        QCOMPARE(document.Buildings().size(), std::size_t{4});
        QCOMPARE(document.Current(), 3);
        QCOMPARE(document.Buildings()[3].DetailText(Detail::Name), "Здание 4");
        QCOMPARE(document.Buildings()[3].InputText(qty::V), "12000");
        document.Move(3, -1);
        QCOMPARE(document.Current(), 2);
        program.dialogs.confirm = false;
        QVERIFY(!document.Remove(0));
        program.dialogs.confirm = true;
        QVERIFY(document.Remove(0));
        QCOMPARE(program.dialogs.confirmations.last(), QStringLiteral("Удалить здание «Дом»?"));
        QCOMPARE(document.Current(), 1);
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("12000"));
        QAbstractItemModel& model = program.main.Buildings()->Model();
        QVERIFY(model.setData(model.index(0, BuildingsModel::Name), QStringLiteral("Офис")));
        QCOMPARE(document.Buildings()[0].DetailText(Detail::Name), "Офис");
        QVERIFY(program.main.isWindowModified());
    }
};

QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
