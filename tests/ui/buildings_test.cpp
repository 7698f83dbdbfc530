// Tests of editing many buildings in the buildings window: one value set in the selected
// buildings, the descriptive columns, the count, the column widths, and the export's header.
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

#include "batch/batch.h"
#include "engine/quantities.h"
#include "report/utf8.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/widgets/field_value_dialog.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

// The slots share folder_, where OpenThree writes its document.
class BuildingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Names are UTF-8, turned into a QString before joining with the folder.
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }

    // Finds an action by object name; a missing one stops the whole test program with qFatal
    // instead of returning a null pointer.
    static QAction* Action(QWidget& window, const char* name) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) qFatal("no action %s", name);
        return action;
    }

  private slots:
    // Clears both settings groups before every slot, since later tests check that column and
    // header choices carry over to a new Program.
    void init() {
        QSettings().remove(QStringLiteral("documents"));
        QSettings().remove(QStringLiteral("buildings"));
    }

    void setForSelectedSetsEveryBuildingAsOneStep_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");  // where the table shows it, or -1
        QTest::addColumn<QString>("shown");
        QTest::newRow("design outdoor temperature")
            << int(qty::t_o) << "-31" << int(BuildingsModel::Outdoor) << "-31";
        // z has no column of its own; for it the test also checks the field it is copied into.
        QTest::newRow("heating duration, copied into the ventilation's")
            << int(qty::z) << "210" << -1 << "";
        // A choice field is set by its entry number, and the Purpose column shows entry 9's text.
        QTest::newRow("purpose, by its entry")
            << int(qty::purpose) << "9" << int(BuildingsModel::Purpose)
            << FromUtf8(InfoOf(qty::purpose).entries[9]);
        // A field of the settings window, also shown in no column.
        QTest::newRow("calorific value of the settings window")
            << int(qty::Q_n) << "35" << -1 << "";
    }
    void setForSelectedSetsEveryBuildingAsOneStep() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, shown);
        Program program;
        OpenThree(program.main.Files(), folder_);
        DocumentSession& document = program.main.Document();
        BuildingsWindow& window = *program.main.Buildings();
        // The saved text before the change, to compare after one Undo.
        const std::string before = Saved(document);
        window.Table().selectAll();  // the totals row among them is no building
        program.dialogs.fieldValue = FieldValue{Field(field), ToUtf8(text)};
        Action(window, "ActionSetForSelected")->trigger();
        // The dialog was asked about 3 buildings: the selected totals row was not counted.
        QCOMPARE(program.dialogs.askedBuildings, QList<int>{3});
        // One history step for all three buildings, so one Undo reverts them together.
        QCOMPARE(document.History().count(), 1);
        for (const Building& building : document.Buildings()) {
            QCOMPARE(FromUtf8(building.InputText(Field(field))), text);
            // The mirrored field carries the same text in every building.
            if (Field(field) == kMirroredFrom)
                QCOMPARE(FromUtf8(building.InputText(kMirroredTo)), text);
        }
        // A choice shows in the main window as its selected index, 9 in the purpose row; a typed
        // field shows as its text.
        if (IsChoice(Field(field))) {  // the building shown is among them
            QCOMPARE(program.main.SelectedIndex(Field(field)), text.toInt());
        } else {
            QCOMPARE(FromUtf8(program.main.FieldText(Field(field))), text);
        }
        QTRY_VERIFY(!window.Model().Computing());
        // Only the three building rows are checked, and none when column is -1.
        for (int row = 0; row < 3 && column >= 0; ++row) {
            QCOMPARE(window.Model().index(row, column).data().toString(), shown);
        }
        program.Trigger("MenuUndo");
        // Undo restores the document's saved text exactly.
        QCOMPARE(Saved(document), before);
    }

    void theClimateOfADistrictIsTypedOnce() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        BuildingsWindow& window = *program.main.Buildings();
        window.Table().selectAll();
        const struct {
            Field field;
            const char* text;
        } climate[] = {{qty::t_o, "-28"}, {qty::z, "214"}, {qty::t_m, "-3,1"}, {qty::w, "4,9"}};
        // Four values in four calls: each call is its own history step, hence a count of 4.
        for (const auto& value : climate) {
            program.dialogs.fieldValue = FieldValue{value.field, value.text};
            window.SetForSelected();
        }
        QCOMPARE(program.main.Document().History().count(), 4);
        QCOMPARE(program.Main("Edit12")->text(), QStringLiteral("-3,1"));  // the building shown
        QTRY_VERIFY(!window.Model().Computing());
        // Every building computed with the district's climate, as the batch computes the file.
        Write(Path("округ.csv"), QByteArray::fromStdString(Saved(program.main.Document())));
        // The document as saved goes through the batch mode; with no output file set, its results
        // are read from what it prints to out.
        BatchOptions options;
        options.input = ToUtf8(Path("округ.csv"));
        std::ostringstream out, err;
        RunBatch(options, out, err);
        const QString heating =
            window.Model().index(3, BuildingsModel::Heating).data(Qt::ToolTipRole).toString();
        // The exact heating total must appear in the batch output as a whole cell, between two
        // semicolons.
        QVERIFY2(FromUtf8(out.str()).contains(QLatin1Char(';') + heating + QLatin1Char(';')),
                 qPrintable(heating));
    }

    void fieldValueDialogOffersEveryInputByItsLabel() {
        // Two default buildings, both selected; the dialog opens on t_o with empty text.
        const std::vector<Building> buildings(2);
        const std::vector<int> both{0, 1};
        FieldValueDialog dialog({buildings, both}, {qty::t_o, {}});
        auto* fields = dialog.findChild<QComboBox*>(QStringLiteral("FieldValueField"));
        QStringList labels;
        // The labels of the typed fields, in the order of AllFields, must be the dialog's first
        // entries in the same order.
        for (const FieldInfo& info : AllFields()) {
            if (info.source == Source::Typed) labels << FromUtf8(info.label).trimmed();
        }
        QStringList offered;
        for (int i = 0; i < fields->count(); ++i) offered << fields->itemText(i);
        QCOMPARE(offered.mid(0, labels.size()), labels);
        // The title counts the selected buildings.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Задать для выбранных зданий (2)"));

        // For a choice field the dialog offers its entries, and the value text is the entry's
        // index, 2 here.
        fields->setCurrentIndex(fields->findText(FromUtf8(LabelOf(qty::zone)).trimmed()));
        auto* entries = dialog.findChild<QComboBox*>(QStringLiteral("FieldValueEntry"));
        QCOMPARE(entries->count(), static_cast<int>(InfoOf(qty::zone).entries.size()));
        entries->setCurrentIndex(2);
        QCOMPARE(dialog.Value().field, qty::zone);
        QCOMPARE(dialog.Value().text, "2");

        // A typed value keeps to the field's own rules: the wind speed is at least 1, and an
        // emptied field gets "0".
        fields->setCurrentIndex(fields->findText(FromUtf8(LabelOf(qty::w)).trimmed()));
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText"));
        // The wind speed opens at 5, and 0,5 is raised to its minimum of 1.
        QCOMPARE(text->text(), QStringLiteral("5"));
        QCOMPARE(fields->nextInFocusChain(), text);  // Tab goes from the field to its value
        text->setText(QStringLiteral("0,5"));
        QCOMPARE(dialog.Value().text, "1");
        fields->setCurrentIndex(fields->findText(FromUtf8(LabelOf(qty::N)).trimmed()));
        // The value editor is looked up again by name after the field changed.
        text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText"));
        // Ctrl+A then Backspace empties the text as a user would; an emptied N becomes 0.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(dialog.Value().field, qty::N);
        QCOMPARE(dialog.Value().text, "0");
    }

    void descriptiveColumnsAreEditedShownAndHidden() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        BuildingsWindow& window = *program.main.Buildings();
        QTableView& table = window.Table();
        // By default Address is shown and Customer hidden.
        QVERIFY(!table.isColumnHidden(BuildingsModel::Address));
        QVERIFY(table.isColumnHidden(BuildingsModel::Customer));
        // Descriptive cells are editable, and a value set through the model reaches the document's
        // building.
        QVERIFY(table.model()->flags(table.model()->index(2, BuildingsModel::Address)) &
                Qt::ItemIsEditable);
        QVERIFY(table.model()->setData(table.model()->index(2, BuildingsModel::Address),
                                       QStringLiteral("ул. Садовая, 3")));
        QCOMPARE(program.main.Document().Buildings()[2].DetailText(Detail::Address),
                 "ул. Садовая, 3");

        // The header's context menu lists the window's column actions; toggling two of them swaps
        // which of Customer and Address is shown.
        QCOMPARE(table.horizontalHeader()->contextMenuPolicy(), Qt::ActionsContextMenu);
        Action(window, "ColumnCustomer")->trigger();
        Action(window, "ColumnAddress")->trigger();
        QVERIFY(!table.isColumnHidden(BuildingsModel::Customer));
        QVERIFY(table.isColumnHidden(BuildingsModel::Address));
        table.selectRow(0);
        // The copy holds only visible columns, so Customer now stands where Address was.
        window.CopyRows();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("Здание\tЗаказчик\tНазначение")));

        Program again;  // the choice is kept
        // The new Program reads the choice back from the settings that init clears before each
        // test.
        QVERIFY(!again.main.Buildings()->Table().isColumnHidden(BuildingsModel::Customer));
        QVERIFY(again.main.Buildings()->Table().isColumnHidden(BuildingsModel::Address));
    }

    // "Зданий: N" beside N rows, whatever changed the document.
    void theCountIsTheNumberOfBuildings() {
        Program program;
        DocumentSession& document = program.main.Document();
        auto* state = program.Find<QLabel>(*program.main.Buildings(), "BuildingsState");
        // Compares the label with the document's building count after each step and names the step
        // on failure.
        const auto check = [&](const char* step) {
            QVERIFY2(state->text() == QStringLiteral("Зданий: %1").arg(document.Buildings().size()),
                     qPrintable(QString::fromLatin1(step) + QStringLiteral(": ") + state->text()));
        };
        document.Add();
        check("add");
        document.Add();  // a copy of the building shown
        check("add again");
        // Removing, undoing twice and redoing must each update the label, not only adding.
        QVERIFY(document.Remove(0));
        check("remove");
        program.Trigger("MenuUndo");
        check("undo");
        program.Trigger("MenuUndo");
        check("undo again");
        program.Trigger("MenuRedo");
        check("redo");
        // Opening a document replaces the buildings, three here.
        OpenThree(program.main.Files(), folder_);
        check("open");
    }

    void theNameFitsUpToALimitAndFiguresAreRightAligned() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        BuildingsWindow& window = *program.main.Buildings();
        window.show();
        QTRY_VERIFY(!window.Model().Computing());
        QHeaderView* header = window.Table().horizontalHeader();
        // The width the Name column got when fitted to the three names.
        const int fitted = header->sectionSize(BuildingsModel::Name);
        QAbstractItemModel& model = window.Model();
        model.setData(model.index(0, BuildingsModel::Name),
                      QStringLiteral("Жилой дом с магазином"));
        // A longer name widens it.
        QVERIFY(header->sectionSize(BuildingsModel::Name) > fitted);
        // A 200-letter name stops the column at 260 pixels.
        model.setData(model.index(0, BuildingsModel::Name), QString(200, QChar(u'Ж')));
        QCOMPARE(header->sectionSize(BuildingsModel::Name), 260);
        // Inputs and results, in a building row and in the totals row alike, are right-aligned and
        // vertically centred.
        for (int column : {int(BuildingsModel::Volume), int(BuildingsModel::Heating),
                           int(BuildingsModel::HourlyGas)}) {
            for (int row : {0, 3}) {  // a building and the totals
                QCOMPARE(
                    model.index(row, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                    Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }

    // The export asks for the header with the file, offering the choice made last time, and
    // writes what the batch mode writes with that header.
    void exportOffersTheHeaderAndRemembersIt() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        // Three exports switching the header choice; each file must match the batch output made
        // with the same choice.
        for (bool labels : {true, false, true}) {
            program.dialogs.resultsFile = Dialogs::ResultsFile{Path("результаты.csv"), labels};
            QVERIFY(program.main.Files().ExportResults());
            BatchOptions options;
            options.input = ToUtf8(Path("три.csv"));
            options.output = ToUtf8(Path("пакет.csv"));
            options.labels = labels;
            std::ostringstream out, err;
            RunBatch(options, out, err);
            QCOMPARE(Bytes(Path("результаты.csv")), Bytes(Path("пакет.csv")));
        }
        // The last batch run, with labels, starts with the UTF-8 byte order mark and the label
        // header.
        QVERIFY(Bytes(Path("пакет.csv")).startsWith("\xEF\xBB\xBFНаименование здания;Адрес;"));
        // Each export offered the choice made before it: false at first, with the settings cleared
        // by init, then true, then false.
        QCOMPARE(program.dialogs.offeredLabels, (QList<bool>{false, true, false}));
        Program again;  // the choice is kept between program runs
        QVERIFY(!again.main.Files().ExportResults());
        // A new Program offers true, the last choice made; its export returns false here, yet the
        // offer is still recorded.
        QCOMPARE(again.dialogs.offeredLabels, QList<bool>{true});
    }
};

QTEST_MAIN(BuildingsTest)
#include "buildings_test.moc"
