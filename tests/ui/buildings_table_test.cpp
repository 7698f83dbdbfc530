// The buildings window over a document: its figures and totals as the batch's, the selection,
// a cancelled computation, and the buildings added, removed, moved and renamed.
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
#include "engine/quantities.h"
#include "report/utf8.h"
#include "storage/csv_io.h"
#include "tests/common/tool_output.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// The cells of a batch result file's totals row, by key.
std::map<std::string, std::string> TotalsOf(const std::string& file) {
    // The first row read is the header and only the last row is kept, the totals row of a batch
    // result; a file with no row after the header leaves last empty and at() throws.
    std::istringstream in(file);
    CsvReader reader(in);
    std::vector<std::string> header, row, last;
    reader.Next(header);
    while (reader.Next(row)) last = row;
    std::map<std::string, std::string> cells;
    for (std::size_t i = 0; i < header.size(); ++i) cells[header[i]] = last.at(i);
    return cells;
}

// Runs the batch mode from input to output, discarding what it prints, and returns the output
// file's bytes.
std::string BatchOutput(const QString& input, const QString& output) {
    BatchOptions options;
    options.input = ToUtf8(input);
    options.output = ToUtf8(output);
    std::ostringstream out, err;
    RunBatch(options, out, err);
    return Bytes(output).toStdString();
}

}  // namespace

// DocumentsFolder supplies Path and Write for files in a temporary folder.
class BuildingsTableTest : public QObject, protected DocumentsFolder {
    Q_OBJECT

  private slots:
    // Runs before every slot, so a settings group left by one test does not reach the next.
    void init() { QSettings().remove(QStringLiteral("documents")); }

    void buildingsTableSumsAsTheBatchDoes() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        BuildingsModel& model = program.main.Buildings()->Model();
        QTRY_VERIFY(!model.Computing());
        // Three buildings and the totals row.
        QCOMPARE(model.rowCount(), 4);
        // The keys of the batch file's totals row name main-window fields, such as main.Edit8 for
        // heating.
        const auto totals = TotalsOf(BatchOutput(path, Path("batch.csv")));
        const struct {
            int column;
            const char* key;
        } sums[] = {{BuildingsModel::Heating, "main.Edit8"},
                    {BuildingsModel::Ventilation, "main.Edit9"},
                    {BuildingsModel::HotWaterHeating, "main.Edit10"},
                    {BuildingsModel::HotWaterSummer, "main.Edit19"},
                    {BuildingsModel::AnnualTotal, "main.Edit21"},
                    {BuildingsModel::AnnualGas, "main.Edit20"},
                    {BuildingsModel::HourlyGas, "main.Edit25"}};
        for (const auto& sum : sums) {
            // The exact total in each tooltip, as UTF-8, must equal the batch's cell text, so both
            // format figures alike.
            QCOMPARE(ToUtf8(model.index(3, sum.column).data(Qt::ToolTipRole).toString()),
                     totals.at(sum.key));
        }
        // The totals row counts the buildings not computed, while row 2 carries its own reason.
        QCOMPARE(model.index(3, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("Не рассчитано зданий: 1"));
        QVERIFY(!model.index(2, BuildingsModel::Failure).data().toString().isEmpty());

        // Choosing the document's own path for the results is refused with a message and leaves
        // the document's bytes unchanged.
        program.dialogs.resultsFile = {path,
                                       false};  // the document is never overwritten with results
        QVERIFY(!program.main.Files().ExportResults());
        QCOMPARE(Bytes(path), kThreeBuildings);
        QCOMPARE(program.dialogs.contexts.last(),
                 QStringLiteral("Это файл самого документа; выберите другое имя."));
        program.dialogs.reportFile = Dialogs::ReportFile{Path("сводка.pdf"), ReportType::Pdf};
        QVERIFY(program.main.Files().SaveSummaryReport());
        // pdftotext with "-" writes the PDF's text to standard output; it must name the document
        // and show the hourly gas total.
        const QString summary =
            Run(QStringLiteral("pdftotext"), {Path("сводка.pdf"), QStringLiteral("-")});
        QVERIFY2(summary.contains(QStringLiteral("три")),
                 qPrintable(summary.left(300)));  // the document
        QVERIFY(summary.contains(FromUtf8(totals.at("main.Edit25"))));
        program.dialogs.resultsFile = {Path("экспорт.csv"), false};
        QVERIFY(program.main.Files().ExportResults());
        // The export must equal the batch file byte for byte.
        QCOMPARE(Bytes(Path("экспорт.csv")).toStdString(), BatchOutput(path, Path("batch.csv")));
    }

    void selectingRowsKeepsEachBuildingsEdits() {
        const QString path = Path("три.csv");
        Write(path, kThreeBuildings);
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        BuildingsWindow& window = *program.main.Buildings();
        QTableView& table = window.Table();
        // Edit3 shows the volume of the current building; an edit there reaches the table at once
        // and is kept when the current row changes.
        table.setCurrentIndex(table.model()->index(1, 0));
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("12000"));
        program.Main("Edit3")->setText(QStringLiteral("13000"));
        QCOMPARE(window.Model().index(1, BuildingsModel::Volume).data().toString(),
                 QStringLiteral("13000"));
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
        // Ascending puts Баня first and descending puts it last among the buildings, while the
        // totals row stays at the bottom in both.
        table.sortByColumn(BuildingsModel::Heating, Qt::AscendingOrder);
        QCOMPARE(names(), QStringLiteral("Баня,Дом,Контора,Итого"));
        table.sortByColumn(BuildingsModel::Heating, Qt::DescendingOrder);
        QCOMPARE(names(), QStringLiteral("Контора,Дом,Баня,Итого"));

        // Several rows selected stay selected while the current one follows; Ctrl+C copies them.
        table.selectRow(0);
        // After the descending sort row 0 is Контора and row 1 Дом; adding row 1 makes Дом
        // current, whose volume 2000 the main window then shows, while both rows stay selected.
        table.selectionModel()->setCurrentIndex(
            table.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("2000"));
        QCOMPARE(table.selectionModel()->selectedRows().size(), 2);
        // The copy has a header line, then the selected rows in the order the view shows them.
        window.CopyRows();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QVERIFY(lines[0].startsWith(
            QStringLiteral("Здание\tАдрес\tНазначение\tОбъем, м³\tНаружная температура, °C")));
        QVERIFY(lines[1].startsWith(QStringLiteral("Контора\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("Дом\t")));
    }

    void cancelledComputingStaysCancelled() {
        // 20000 buildings with volumes 1000 to 20999, so computing is still going on when OpenFile
        // returns.
        QByteArray many = "name;main.Edit3\n";
        for (int i = 0; i < 20000; ++i) many += "Дом;" + QByteArray::number(1000 + i) + "\n";
        Write(Path("много.csv"), many);
        Program program;
        QVERIFY(program.main.Files().OpenFile(Path("много.csv")));
        BuildingsModel& model = program.main.Buildings()->Model();
        QVERIFY(model.Computing());  // the first slice is shown, the rest is still to come
        model.Cancel();
        // Cancel leaves some but not all buildings computed.
        const int computed = model.Computed();
        QVERIFY(computed > 0 && computed < 20000);
        // Row 19999, the last building, was never reached; row 20000, the totals row, gives the
        // count computed out of 20000.
        QCOMPARE(model.index(19999, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("не рассчитано"));
        QCOMPARE(model.index(20000, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("Рассчитано зданий: %1 из 20000").arg(computed));
        // After a cancel, adding one building computes only that one: the count rises by exactly
        // one and computing ends.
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
        // With building 1 shown, Add appends a copy of it at the end, at index 3, named Здание 4
        // with volume 12000, and makes it current.
        document.Select(1);
        document.Add();
        QCOMPARE(document.Buildings().size(), std::size_t{4});
        QCOMPARE(document.Current(), 3);
        QCOMPARE(document.Buildings()[3].DetailText(Detail::Name), "Здание 4");
        QCOMPARE(document.Buildings()[3].InputText(qty::V), "12000");
        // Moving the new building up one place keeps it current, now at index 2.
        document.Move(3, -1);
        QCOMPARE(document.Current(), 2);
        // With the confirmation declined Remove returns false and changes nothing; accepted, it
        // removes and records the question naming the building.
        program.dialogs.confirm = false;
        QVERIFY(!document.Remove(0));
        program.dialogs.confirm = true;
        QVERIFY(document.Remove(0));
        QCOMPARE(program.dialogs.confirmations.last(), QStringLiteral("Удалить здание «Дом»?"));
        // Removing index 0 shifts the current building from 2 to 1; Edit3 still shows the copy's
        // volume.
        QCOMPARE(document.Current(), 1);
        QCOMPARE(program.Main("Edit3")->text(), QStringLiteral("12000"));
        QAbstractItemModel& model = program.main.Buildings()->Model();
        // Editing the Name cell through the model renames the document's building and marks the
        // window modified.
        QVERIFY(model.setData(model.index(0, BuildingsModel::Name), QStringLiteral("Офис")));
        QCOMPARE(document.Buildings()[0].DetailText(Detail::Name), "Офис");
        QVERIFY(program.main.isWindowModified());
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn.
QTEST_MAIN(BuildingsTableTest)
#include "buildings_table_test.moc"
