// Tests of a summary's sheets as the PDF prints them: how many, where each building's section
// begins, and every table designated once.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "report/summary.h"
#include "storage/buildings_document.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

// A sheet's lines of text, without the blank ones and the spaces before and after.
QStringList NonEmptyLines(const QString& sheet) {
    QStringList lines;
    for (const QString& line : sheet.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    }
    return lines;
}

using Buildings = std::vector<heatload::Building>;

}  // namespace

Q_DECLARE_METATYPE(Buildings)

class SummarySheetsTest : public QObject {
    Q_OBJECT

  private slots:
    // Small tables flow on one sheet and each building's section goes on below the one before:
    // five buildings take at most 25 sheets, five varied ones and five public buildings
    // calculated in full, whose sections are the longest; their table gives the hourly loads in
    // Гкал/ч too. A building's section begins on a sheet that holds its title and its first
    // table's first row, a chart stands on the sheet of its caption, and the signatures together.
    void summaryOfFiveBuildingsIsShort_data() {
        QTest::addColumn<Buildings>("buildings");
        QTest::newRow("five varied buildings") << VariedBuildings(5);
        std::ifstream in(HEATLOAD_GOLDEN_DIR "/varied-buildings.csv");
        const Buildings all = ReadBuildings(in);
        QTest::newRow("five public buildings calculated in full")
            << Buildings(all.begin() + 29, all.begin() + 34);
    }
    void summaryOfFiveBuildingsIsShort() {
        QFETCH(Buildings, buildings);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("сводка.pdf"));
        WriteSummaryPdf(buildings, Title(), {}, pdf);
        const QString text =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList sheets = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(sheets.size() <= 25, qPrintable(QString::number(sheets.size())));
        const QString table = text.section(QStringLiteral("Сводная таблица зданий"), 1)
                                  .section(QStringLiteral("Итого"), 0, 0);
        QVERIFY(table.contains(QStringLiteral("Гкал/ч")));
        QVERIFY(text.contains(QStringLiteral("Лист 1 из ")));
        static const QRegularExpression section(QStringLiteral("^\\s*(\\d+) Здание \\d+ из 5$"),
                                                QRegularExpression::MultilineOption);
        int sections = 0;
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            const QStringList lines = NonEmptyLines(sheets[s]);
            const QString where = QStringLiteral("sheet %1").arg(s + 1);
            QVERIFY2(!lines.constFirst().startsWith(QStringLiteral("Рисунок ")), qPrintable(where));
            QVERIFY2(!lines.constFirst().startsWith(QStringLiteral("Проверил")), qPrintable(where));
            for (const QRegularExpressionMatch& match : section.globalMatch(sheets[s])) {
                ++sections;
                const QString first = QStringLiteral("Таблица %1.1 —").arg(match.captured(1));
                QVERIFY2(sheets[s].section(match.captured(0), 1).contains(first),
                         qPrintable(where));
            }
        }
        QCOMPARE(sections, 5);
    }

    // A summary designates each table once and has no appendix of its own per building: the
    // exact figures close each building's section as its last subsection.
    void summaryDesignatesEachTableOnce() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("сводка.pdf"));
        WriteSummaryPdf(FiveBuildings(), Title(), {}, pdf);
        const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        static const QRegularExpression caption(QStringLiteral("^Таблица ([^ ]+) —"),
                                                QRegularExpression::MultilineOption);
        QStringList designations;
        for (const QRegularExpressionMatch& match : caption.globalMatch(text))
            designations.append(match.captured(1));
        QVERIFY(designations.size() > 20);
        QCOMPARE(designations.removeDuplicates(), 0);
        QVERIFY(!text.contains(QStringLiteral("Приложение")));
        QVERIFY(text.contains(QStringLiteral("6.6 Точные значения")));
        QVERIFY(text.contains(QStringLiteral("Таблица 6.10 — Точные значения результатов")));
    }
};

QTEST_MAIN(SummarySheetsTest)
#include "summary_sheets_test.moc"
