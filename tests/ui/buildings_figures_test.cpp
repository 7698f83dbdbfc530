// Tests of the buildings window's figures: rounded as the report's tables show them with the
// exact figure in the tooltip and on the clipboard, totals never cut, and the building chosen
// shown with its figures in the main window.
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include "engine/quantities.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// The text the ventilation cell shows for a building where it is not computed; it stands as both
// the shown text and the tooltip.
const QString kNoVentilation = QStringLiteral("для ж/д не считается");

}  // namespace

// QTEST_MAIN runs each private slot as a test; folder_ is shared by all of them and removed when
// the object is destroyed.
class BuildingsFiguresTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Opens the three-building document into folder_ and polls, letting events run, until the
    // model stops computing, since every caller reads figures afterwards.
    void OpenThreeComputed(Program& program) {
        OpenThree(program.main.Files(), folder_);
        QTRY_VERIFY(!program.main.Buildings()->Model().Computing());
    }

  private slots:
    // Every column is headed; a result by its short name, its unit under it.
    void everyColumnIsHeaded() {
        Program program;
        const BuildingsModel& model = program.main.Buildings()->Model();
        for (int column = 0; column < BuildingsModel::kColumnCount; ++column) {
            QVERIFY2(
                !model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty(),
                qPrintable(QString::number(column)));
        }
        // A result's header puts its unit on a second line after the name.
        QCOMPARE(model.headerData(BuildingsModel::HotWaterSummer, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("ГВС в неотопительный\nпериод, МВт"));
    }

    // The house of the three buildings is the default building.
    void figuresReadAsTheReportsTables_data() {
        // Each row gives the column, the text shown in row 0, and the exact figure its tooltip
        // gives.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("exact");
        // Megawatts show three decimals with a comma: 0.06508… rounds to 0,065, while the tooltip
        // keeps 15 significant digits.
        QTest::newRow("heating, МВт") << int(BuildingsModel::Heating) << "0,065"
                                      << "0,0650844519638958";
        QTest::newRow("no ventilation")
            << int(BuildingsModel::Ventilation) << kNoVentilation << kNoVentilation;
        QTest::newRow("hot water, heating period")
            << int(BuildingsModel::HotWaterHeating) << "0,036"
            << "0,0363715277777778";
        // Megawatt-hours show one decimal: 363.72… becomes 363,7.
        QTest::newRow("annual total, МВт·ч") << int(BuildingsModel::AnnualTotal) << "363,7"
                                             << "363,723512734972";
        // Cubic metres show whole numbers grouped by a no-break space: 43403.76 rounds up to 43
        // 404.
        QTest::newRow("annual gas, нм³, grouped")
            << int(BuildingsModel::AnnualGas) << QStringLiteral("43\u00A0404")
            << "43403,7604695671";
        QTest::newRow("hourly gas, нм³/ч") << int(BuildingsModel::HourlyGas) << "14,6"
                                           << "14,6321713488413";
        // An input shows as typed and has no tooltip.
        QTest::newRow("an input stays as typed") << int(BuildingsModel::Volume) << "2000"
                                                 << "";
    }
    void figuresReadAsTheReportsTables() {
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(QString, exact);
        Program program;
        OpenThreeComputed(program);
        BuildingsModel& model = program.main.Buildings()->Model();
        QCOMPARE(model.index(0, column).data().toString(), shown);
        QCOMPARE(model.index(0, column).data(Qt::ToolTipRole).toString(), exact);
        // Inputs and the ventilation text have no exact figure to look for on the clipboard.
        if (exact.isEmpty() || exact == kNoVentilation) return;
        // The clipboard takes every digit.
        BuildingsWindow& window = *program.main.Buildings();
        window.Table().selectRow(0);
        window.CopyRows();
        const QStringList cells = QGuiApplication::clipboard()
                                      ->text()
                                      .split(QLatin1Char('\n'))
                                      .at(1)
                                      .split(QLatin1Char('\t'));
        QVERIFY2(cells.contains(exact), qPrintable(cells.join(QLatin1Char('|'))));
    }

    void theTotalsAreRoundedToo() {
        Program program;
        OpenThreeComputed(program);
        BuildingsModel& model = program.main.Buildings()->Model();
        // Row 3 is the totals row after the three buildings; 0.35475… rounds up to 0,355.
        const QModelIndex heating = model.index(3, BuildingsModel::Heating);
        QCOMPARE(heating.data(Qt::ToolTipRole).toString(), QStringLiteral("0,354752130014588"));
        QCOMPARE(heating.data().toString(), QStringLiteral("0,355"));
    }

    // Totals that grow after the columns were fitted widen their columns.
    void noTotalIsCut() {
        Program program;
        OpenThreeComputed(program);
        BuildingsWindow& window = *program.main.Buildings();
        window.show();
        window.Table().selectAll();
        // The test's dialogs answer the value prompt with a volume of 5·10¹³ for every selected
        // row, so the totals grow far wider than when the columns were first fitted.
        program.dialogs.fieldValue = FieldValue{qty::V, "50000000000000"};
        window.SetForSelected();
        QTRY_VERIFY(!window.Model().Computing());
        QTableView& table = window.Table();
        // Every column from Volume up to, not including, Failure.
        for (int column = BuildingsModel::Volume; column < BuildingsModel::Failure; ++column) {
            const QModelIndex totals = table.model()->index(3, column);
            // The width the totals cell needs; a narrower section would cut its text.
            const int wanted = table.sizeHintForIndex(totals).width();
            QVERIFY2(table.horizontalHeader()->sectionSize(column) >= wanted,
                     qPrintable(totals.data().toString()));
        }
    }

    // The building chosen in the table shows in the main window with the figures the table
    // shows for it, current; a building whose run stops shows why, without an error box.
    void theMainWindowShowsTheChosenBuildingsFigures() {
        Program program;
        OpenThreeComputed(program);
        BuildingsWindow& window = *program.main.Buildings();
        QTableView& table = window.Table();
        // Edit8 and Edit25 show the exact heating and hourly gas figures of the current row, the
        // same texts as its tooltips.
        table.setCurrentIndex(table.model()->index(1, 0));
        QCOMPARE(program.Main("Edit8")->text(),
                 window.Model().index(1, BuildingsModel::Heating).data(Qt::ToolTipRole).toString());
        QCOMPARE(
            program.Main("Edit25")->text(),
            window.Model().index(1, BuildingsModel::HourlyGas).data(Qt::ToolTipRole).toString());
        // A computed building leaves Edit8 with no description and the ResultsState label hidden.
        QCOMPARE(program.Main("Edit8")->accessibleDescription(), QString());
        QVERIFY(!program.Find<QLabel>(program.main, "ResultsState")->isVisibleTo(&program.main));

        // Row 2 is the building whose run stops: Edit8 is described as not matching the input
        // data, the label says the computation stopped, and no error box was recorded.
        table.setCurrentIndex(table.model()->index(2, 0));
        QCOMPARE(program.Main("Edit8")->accessibleDescription(),
                 QStringLiteral("не соответствует исходным данным"));
        QVERIFY(program.Find<QLabel>(program.main, "ResultsState")
                    ->text()
                    .startsWith(QStringLiteral("Расчет остановлен")));
        QVERIFY(program.dialogs.errors.isEmpty());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BuildingsFiguresTest)
#include "buildings_figures_test.moc"
