// Tests of the climate of a locality: the dialog driven by the keyboard alone, the fill as one
// step of the history with the source kept, the source cleared by a typed value, the
// tooltips, and the choice among "Задать для выбранных…".
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/quantities.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/climate_library.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/widgets/climate_dialog.h"
#include "ui/widgets/field_value_dialog.h"

using namespace heatload;

namespace {

const ClimateRow& BuiltInRow(const char* locality, const char* region = "") {
    const std::vector<std::size_t> rows = BuiltInClimate().Find(locality, region);
    if (rows.size() != 1) qFatal("no single row of %s", locality);
    return BuiltInClimate().Rows()[rows.front()];
}

QStringList ClimateTexts(Program& program) {
    QStringList texts;
    for (const char* name : {"Edit2", "Edit11", "Edit12", "Edit6"})
        texts << program.Main(name)->text();
    return texts << program.Settings("Edit4")->text();
}

std::string_view SourceOf(Program& program, Detail detail) {
    const DocumentSession& document = program.main.Document();
    return document.Buildings()[document.Current()].DetailText(detail);
}

// Keys typed one after another, Cyrillic ones included, as a keyboard sends them.
void Type(QWidget* widget, const QString& text) {
    for (QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

}  // namespace

class ClimateTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QSettings().clear();
        QFile::remove(ClimateLibrary::OwnFile());
    }

    // "твер", arrows, Enter: keyboard alone, the region's localities listed too.
    void dialogFindsByTypingAndTakesWithEnter() {
        ClimateDialog dialog({}, WindColumn::January);
        Activate(dialog);
        auto* search = Program::Find<QLineEdit>(dialog, "ClimateSearch");
        auto* list = Program::Find<QTableView>(dialog, "ClimateList");
        QCOMPARE(QApplication::focusWidget(), search);
        Type(search, QStringLiteral("ТВЁР"));
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("Тверь"));
        const QString values = Program::Find<QLabel>(dialog, "ClimateValues")->text();
        QVERIFY(values.contains(QStringLiteral("Тверская область")));
        QVERIFY(values.contains(QStringLiteral("−3,0")));
        QVERIFY(values.contains(QStringLiteral("сут")));
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(search, Qt::Key_Up);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const std::optional<ChosenClimate> chosen = dialog.Chosen();
        QVERIFY(chosen);
        QCOMPARE(chosen->row.locality, std::string("Тверь"));
        QCOMPARE(chosen->wind, WindColumn::January);  // as it was offered
    }

    void dialogShowsTheNoteAndNothingFound() {
        ClimateDialog dialog({}, WindColumn::Period);
        auto* search = Program::Find<QLineEdit>(dialog, "ClimateSearch");
        search->setText(QStringLiteral("онгудай"));
        QVERIFY(Program::Find<QLabel>(dialog, "ClimateValues")
                    ->text()
                    .contains(QStringLiteral("не подставлять")));
        search->setText(QStringLiteral("Нетакогогорода"));
        QVERIFY(!dialog.Chosen());
        QVERIFY(!Program::Find<QPushButton>(dialog, "ClimateOk")->isEnabled());
    }

    // One step fills the four fields and the mirror, keeps the source; undo puts all back.
    void fillIsOneStepWithItsSource() {
        Program program;
        const QStringList before = ClimateTexts(program);
        program.dialogs.climate = ChosenClimate{BuiltInRow("Тверь"), WindColumn::Period};
        program.Click(program.main, "ClimateButton");
        QCOMPARE(program.dialogs.offeredWinds, QList<WindColumn>{WindColumn::Period});
        QCOMPARE(ClimateTexts(program), (QStringList{"-29", "218", "-3,0", "4,1", "218"}));
        QCOMPARE(SourceOf(program, Detail::ClimateLocality), "Тверь");
        QCOMPARE(SourceOf(program, Detail::ClimateRegion), "Тверская область");
        QCOMPARE(SourceOf(program, Detail::ClimateSource), "СП 131.13330.2012, табл. 3.1");
        QVERIFY(program.Main("Edit2")->toolTip().contains(
            QStringLiteral("«Тверь» (Тверская область)")));
        QUndoStack& history = program.main.Document().History();
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.undoText(), QStringLiteral("климат по «Тверь»"));
        history.undo();
        QCOMPARE(ClimateTexts(program), before);
        QCOMPARE(SourceOf(program, Detail::ClimateLocality), "");
        QVERIFY(program.Main("Edit2")->toolTip().isEmpty());
        history.redo();
        QCOMPARE(ClimateTexts(program).front(), QStringLiteral("-29"));
    }

    // The January column, remembered for the next time; a wind below 1 м/с becomes 1 and an
    // empty cell leaves its field, each said in the status bar.
    void windColumnIsRememberedAndRulesApply() {
        Program program;
        program.dialogs.climate = ChosenClimate{BuiltInRow("Ржев"), WindColumn::January};
        program.main.Document().FillClimate({0});
        QCOMPARE(program.Main("Edit6")->text(), QStringLiteral("5"));  // Ржев gives no January wind
        QVERIFY(program.main.statusBar()->currentMessage().contains(
            QStringLiteral("оставлено как есть")));
        program.dialogs.climate = ChosenClimate{BuiltInRow("Калакан"), WindColumn::Period};
        program.main.Document().FillClimate({0});
        QCOMPARE(program.dialogs.offeredWinds.last(), WindColumn::January);
        QCOMPARE(program.Main("Edit6")->text(), QStringLiteral("1"));  // 0,7 м/с
        QVERIFY(program.main.statusBar()->currentMessage().contains(
            QStringLiteral("не может быть меньше 1")));
        program.dialogs.climate = ChosenClimate{BuiltInRow("Онгудай"), WindColumn::Period};
        program.main.Document().FillClimate({0});
        QCOMPARE(program.Main("Edit6")->text(), QStringLiteral("1"));  // its note: not to be used
        QCOMPARE(program.Main("Edit2")->text(), QStringLiteral("-38"));
        // The checks repeat the row's note while the climate is the directory's.
        QVERIFY(program.Main("Edit2")->accessibleDescription().contains(
            QStringLiteral("Примечание справочника")));
        program.Main("Edit2")->setText(QStringLiteral("-37"));
        QVERIFY(
            !program.Main("Edit2")->accessibleDescription().contains(QStringLiteral("справочник")));
    }

    // A typed value makes the climate the user's; undoing the typing brings the source back.
    void typingClearsTheSourceAndUndoRestoresIt() {
        Program program;
        program.dialogs.climate = ChosenClimate{BuiltInRow("Тверь"), WindColumn::Period};
        program.main.Document().FillClimate({0});
        program.Main("Edit3")->setText(QStringLiteral("3000"));  // not a climate field
        QCOMPARE(SourceOf(program, Detail::ClimateLocality), "Тверь");
        program.Main("Edit2")->setText(QStringLiteral("-30"));
        QCOMPARE(SourceOf(program, Detail::ClimateLocality), "");
        QVERIFY(program.Main("Edit2")->toolTip().isEmpty());
        program.main.Document().History().undo();
        QCOMPARE(program.Main("Edit2")->text(), QStringLiteral("-29"));
        QCOMPARE(SourceOf(program, Detail::ClimateSource), "СП 131.13330.2012, табл. 3.1");
    }

    // "Задать для выбранных…" → the climate choice fills every selected building in one step,
    // and the document keeps the source through saving and opening.
    void setForSelectedFillsEveryBuildingAndTheFileKeepsIt() {
        Program program;
        const QString path = folder_.filePath(QStringLiteral("три.csv"));
        Write(path, kThreeBuildings);
        QVERIFY(program.main.Files().OpenFile(path));
        DocumentSession& document = program.main.Document();
        program.dialogs.fieldValue = FieldValue{qty::t_o, {}, std::nullopt, true};
        program.dialogs.climate =
            ChosenClimate{BuiltInRow("Березово", "Чукотский автономный округ"), WindColumn::Period};
        document.SetForBuildings({0, 2});
        QCOMPARE(document.History().count(), 1);
        for (int index : {0, 2}) {
            QCOMPARE(document.Buildings()[index].InputText(qty::t_o), "-50");
            QCOMPARE(document.Buildings()[index].DetailText(Detail::ClimateRegion),
                     "Чукотский автономный округ");
        }
        QCOMPARE(document.Buildings()[1].InputText(qty::t_o), "-35");
        const std::string saved = Saved(document);
        QVERIFY(saved.find("climate_locality;climate_region;climate_source;") != std::string::npos);
        std::istringstream in(saved);
        QCOMPARE(ReadBuildings(in), document.Buildings());
        document.History().undo();
        QVERIFY(Saved(document).find("climate_locality") == std::string::npos);
        // A document whose climate field no longer agrees with its locality is flagged.
        program.dialogs.leave = Dialogs::Leave::Discard;
        Write(path,
              "name;climate_locality;climate_region;climate_source;main.Edit2\r\n"
              "Дом;Тверь;Тверская область;СП 131.13330.2012, табл. 3.1;-40\r\n");
        QVERIFY(program.main.Files().OpenFile(path));
        QVERIFY(program.Main("Edit2")->accessibleDescription().contains(
            QStringLiteral("«-40» не совпадает со справочником для «Тверь» (Тверская область)")));
    }

    // "Настройки" → "Справочник климатических данных…": a file refused names its line and
    // column; one without an edition asks for it; the directory is offered first, and kept
    // for the next start until "Удалить справочник".
    void usersDirectoryIsLoadedOfferedAndRemoved() {
        const QString path = folder_.filePath(QStringLiteral("свой.csv"));
        Program program;
        program.dialogs.climateFile = path;
        Write(path,
              "region;locality;t5_092;duration_8;mean_8;wind_jan_max;wind_mean_8\r\n"
              "Область;Город;-30;двести;-3,5;;4\r\n");
        program.dialogs.climateEdition = QStringLiteral("СП 131.13330.2020, табл. 3.1");
        program.Trigger("MenuClimateDirectory");
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Справочник «свой.csv» не загружен.")});
        QCOMPARE(program.dialogs.contexts.last(),
                 QStringLiteral("строка 2, столбец «duration_8»: «двести» — не число."));
        QVERIFY(!program.main.Document().Climate().HasOwn());
        Write(path,
              "region;locality;t5_092;duration_8;mean_8;wind_jan_max;wind_mean_8\r\n"
              "Область;Город;-30;200;-3,5;;4\r\n");
        program.Trigger("MenuClimateDirectory");
        QCOMPARE(program.dialogs.editionAsked,
                 (QStringList{QStringLiteral("свой.csv"), QStringLiteral("свой.csv")}));
        QVERIFY(program.main.Document().Climate().HasOwn());
        Program next;  // the next start finds it in the data folder
        ClimateLibrary& library = next.main.Document().Climate();
        QVERIFY(library.HasOwn());
        ClimateRowsModel rows(library.Directories(), nullptr);
        QCOMPARE(rows.rowCount(), 468);
        QCOMPARE(rows.index(0, 2).data().toString(),
                 QStringLiteral("СП 131.13330.2020, табл. 3.1"));
        next.dialogs.climate = ChosenClimate{rows.RowAt(0), WindColumn::Period};
        next.main.Document().FillClimate({0});
        QVERIFY(next.Main("Edit2")->toolTip().contains(QStringLiteral("СП 131.13330.2020")));
        next.Trigger("MenuRemoveClimateDirectory");
        QVERIFY(!library.HasOwn());
        QVERIFY(!QFile::exists(ClimateLibrary::OwnFile()));
    }

    void setForSelectedDialogOffersTheClimate() {
        const std::vector<Building> buildings(3);
        const std::vector<int> all{0, 1, 2};
        FieldValueDialog dialog({buildings, all}, FieldValue{qty::t_o, {}});
        Activate(dialog);
        QTest::mouseClick(Program::Find<QPushButton>(dialog, "FieldValueClimate"), Qt::LeftButton);
        QCOMPARE(dialog.result(), FieldValueDialog::kClimateChosen);
    }
};

QTEST_MAIN(ClimateTest)
#include "climate_test.moc"
