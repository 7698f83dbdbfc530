// Tests of the summary document as the windows build it: its table, totals and sections.
#include <QTextDocument>
#include <QtTest>

#include "batch/document.h"
#include "engine/quantities.h"
#include "report/summary.h"
#include "report/utf8.h"

using namespace heatload;

namespace {

// A building by its name and the cells that differ from the defaults.
Building MakeBuilding(const char* name,
                      std::initializer_list<std::pair<Field, const char*>> inputs) {
    Building building;
    building.SetDetailText(Detail::Name, name);
    for (const auto& [field, text] : inputs) building.SetInputText(field, text);
    return building;
}

using Buildings = std::vector<Building>;

}  // namespace

Q_DECLARE_METATYPE(Buildings)

class SummaryReportTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheBuildingsAndTheirSections_data() {
        QTest::addColumn<Buildings>("buildings");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("no buildings: the table's totals are zero, no section")
            << Buildings{}
            << QStringList{QStringLiteral("Сводная таблица зданий"), QStringLiteral("Итого")}
            << QStringList{QStringLiteral("Здание 1 из"), QStringLiteral("Не рассчитано")};
        QTest::newRow("a building without a name is named by its place")
            << Buildings{MakeBuilding("Баня", {{qty::purpose, "9"}}), MakeBuilding("", {})}
            << QStringList{QStringLiteral("Здание 1 из 2"), QStringLiteral("Здание 2 из 2"),
                           QStringLiteral("Объект\nЗдание 2\n")}
            << QStringList{QStringLiteral("Расчет остановлен"), QStringLiteral("Не рассчитано")};
        QTest::newRow("a stopped run: its failure in the table, left out of the totals")
            << Buildings{MakeBuilding("Школа", {{qty::Q_n, "0"}})}
            << QStringList{QStringLiteral("Не рассчитано зданий: 1"),
                           QStringLiteral("Расчет остановлен"),
                           QStringLiteral("Floating point division by zero.")}
            << QStringList{QStringLiteral("Результаты расчета")};
        QTest::newRow("totals beyond the double range: no figure, the overflow named")
            << Buildings{MakeBuilding("А", {{qty::z, "1,5E306"}}),
                         MakeBuilding("Б", {{qty::z, "1,5E306"}})}
            << QStringList{QStringLiteral("Floating point overflow"),
                           QStringLiteral("2,62420510318428E306")}
            << QStringList{QStringLiteral("3,13150966967098E308"), QStringLiteral("Не рассчитано")};
    }
    void listsTheBuildingsAndTheirSections() {
        QFETCH(Buildings, buildings);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const ReportTitle title{QStringLiteral("Сводка"),
                                QStringLiteral("Квартал"),
                                {},
                                {},
                                {},
                                {},
                                QDateTime(QDate(2026, 3, 5), QTime(10, 30))};
        const QString text = BuildSummaryReport(buildings, title)->toPlainText();
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    }
};

QTEST_MAIN(SummaryReportTest)
#include "summary_report_test.moc"
