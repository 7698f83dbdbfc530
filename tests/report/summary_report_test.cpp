// Tests of the summary document as the windows build it: its table, totals and sections.
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

#include "engine/failure.h"
#include "engine/quantities.h"
#include "report/print.h"
#include "report/report_document.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "tests/common/tool_output.h"

using namespace heatload;

namespace {

// A building by its name and the cells that differ from the defaults.
Building MakeBuilding(const char* name,
                      std::initializer_list<std::pair<Field, const char*>> inputs) {
    // Every field not listed keeps the default of a default-constructed Building. The name is set
    // as a detail and each listed field from its text, in list order.
    Building building;
    building.SetDetailText(Detail::Name, name);
    for (const auto& [field, text] : inputs) building.SetInputText(field, text);
    return building;
}

using Buildings = std::vector<Building>;

// The summary table of the two-row header in a laid-out document.
const QTextTable* BuildingsTableOf(const QTextDocument& document) {
    // Only the root frame's direct child frames are searched, and the first table whose format
    // declares two header rows is taken. A table inside another frame, or one with a different
    // header count, is never returned, and nullptr means none was found.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(frame);
        if (table != nullptr && table->format().headerRowCount() == 2) return table;
    }
    return nullptr;
}

// The first line of a cell's text that ends inside a word with no hyphen; empty when none does.
QString BrokenWord(const QTextBlock& block) {
    const QString text = block.text();
    // Lines are checked up to the last but one, since the last line ends with the block and breaks
    // nothing. end is the index just past the line's text, so text.at(end) is the first character
    // of the next line and always exists.
    for (int i = 0; i + 1 < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        const qsizetype end = line.textStart() + line.textLength();
        // A break is inside a word when the line's last character is neither a space nor a hyphen
        // and the next line's first is no space either: 'ул. Мира' split after 'ул. Ми' has 'и'
        // then 'р', so 'ул. Ми' is returned.
        if (!text.at(end - 1).isSpace() && text.at(end - 1) != QLatin1Char('-') &&
            !text.at(end).isSpace())
            return text.left(end);
    }
    return {};
}

// Whether each sheet of a PDF is landscape, from pdfinfo's "Page N size: W x H pts".
QList<bool> LandscapeSheets(const QString& pdf) {
    // Asking pdfinfo for pages 1 through 1000 makes it print a size line for each page in that
    // range, not just the first; the whole output is read as one string.
    const QString info =
        Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1000"), pdf});
    // Captures width then height in points, so a page counts as landscape only when the width is
    // the greater; a square page counts as upright. Matches come in page order, one entry per
    // sheet.
    const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
    QList<bool> sheets;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch page = it.next();
        sheets.append(page.captured(1).toDouble() > page.captured(2).toDouble());
    }
    return sheets;
}

}  // namespace

// Registers the vector of buildings with Qt's meta-type system so that QTest::addColumn<Buildings>
// and QFETCH can carry it through the data rows.
Q_DECLARE_METATYPE(Buildings)

class SummaryReportTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheBuildingsAndTheirSections_data() {
        QTest::addColumn<Buildings>("buildings");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // With no buildings the summary still carries the table heading and its totals row, and
        // neither a building's section heading nor the mark of an uncalculated building.
        QTest::newRow("no buildings: the table's totals are zero, no section")
            << Buildings{}
            << QStringList{QStringLiteral("Сводная таблица зданий"), QStringLiteral("Итого")}
            << QStringList{QStringLiteral("Здание 1 из"), QStringLiteral("Не рассчитано")};
        // The second building has no name, so its section is headed by its position: the expected
        // text has 'Здание 2' alone on the line after 'Объект'.
        QTest::newRow("a building without a name is named by its place")
            << Buildings{MakeBuilding("Баня", {{qty::purpose, "9"}}), MakeBuilding("", {})}
            << QStringList{QStringLiteral("Здание 1 из 2"), QStringLiteral("Здание 2 из 2"),
                           QStringLiteral("Объект\nЗдание 2\n")}
            << QStringList{QStringLiteral("Расчет остановлен"), QStringLiteral("Не рассчитано")};
        // Setting Q_n to 0 makes the run stop on a division by zero. The building is counted as
        // not calculated, its failure text is shown, and no results section is written for it.
        QTest::newRow("a stopped run: its failure in the table, left out of the totals")
            << Buildings{MakeBuilding("Школа", {{qty::Q_n, "0"}})}
            << QStringList{QStringLiteral("Не рассчитано зданий: 1"),
                           QStringLiteral("Расчет остановлен"),
                           QStringLiteral("Floating point division by zero.")}
            << QStringList{QStringLiteral("Результаты расчета")};
        // Both z values are written with a decimal comma. The overflow must be named and
        // 2,62420510318428E306 shown, while 3,13150966967098E308 must not appear, and overflowing
        // totals must not mark either building as not calculated.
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
        // Fields in the order Title() in written_report.h fills them: heading, object, then
        // address, customer, organisation and author left empty, and a fixed calculation time so
        // the text is the same on each run.
        const ReportTitle title{QStringLiteral("Сводка"),
                                QStringLiteral("Квартал"),
                                {},
                                {},
                                {},
                                {},
                                QDateTime(QDate(2026, 3, 5), QTime(10, 30))};
        // Only plain text is compared, not layout. contains() matches substrings, so an expected
        // string may sit anywhere, and an absent one must not appear even inside a longer text.
        const QString text = BuildSummaryReport(buildings, title)->toPlainText();
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected));
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    }

    // A table of many buildings is printed in runs of rows, each laid out on its own: together
    // they fill the sheets the whole table would, every building's row once, each sheet after
    // the first under "Продолжение таблицы 1" and the header.
    void tableOfManyBuildingsPrintsInRunsAsOneTable() {
        Buildings buildings;
        for (int i = 1; i <= 150; ++i) {
            // Names are zero-padded to three digits, as 'Дом №007', so that no name is a substring
            // of another and each can be counted exactly once below.
            Building building = MakeBuilding(
                QStringLiteral("Дом №%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), {});
            // Addresses of one and of two lines, so that the rows differ in height.
            building.SetDetailText(Detail::Address, i % 3 == 0 ? "г. Тверь, ул. Академика "
                                                                 "Туполева, д. 117, корп. 3"
                                                               : "ул. Мира, 1");
            buildings.push_back(building);
        }
        const ReportTitle title = SummaryTitle(buildings, QStringLiteral("квартал"));
        const SummaryPdfParts parts(buildings, title, {});
        // The parts begin with the table's runs, and the rest number one per building, so the
        // subtraction leaves the run count. At least three runs means some run is neither first
        // nor last.
        const std::size_t runs = parts.Count() - buildings.size();
        QVERIFY(runs >= 3);
        const QString continued = QStringLiteral("Продолжение таблицы 1");
        qsizetype sheets = 0;
        QString text;
        for (std::size_t r = 0; r < runs; ++r) {
            const std::unique_ptr<QTextDocument> run = parts.Part(r);
            // The frame is off, and only the first run is laid out as the opening. Each run's
            // sheet count is added up for comparison with the whole table below.
            const QList<SheetBands> runSheets = LayOutOnSheets(*run, false, r == 0);
            sheets += runSheets.size();
            text += run->toPlainText();
            // Every run after the first must begin with the continuation caption, since it starts
            // on a new sheet in the middle of the table.
            if (r > 0) QVERIFY(run->toPlainText().startsWith(continued));
            // The last run's sheets go on to the notes and the exact totals' table.
            for (qsizetype s = 1; s < runSheets.size() && r + 1 < runs; ++s)
                QCOMPARE(runSheets[s].constFirst().continued, continued);
        }
        // The reference is the whole table built as a single opening run of all rows and laid out
        // at once. The runs together must take exactly as many sheets.
        const SummaryTable table(buildings, title, {});
        const std::unique_ptr<QTextDocument> whole =
            LongReportDocument(table.Rows(0, buildings.size(), TableRun::Opening), title.heading);
        // Landscape() is the table's own choice of orientation. It is applied here so the whole
        // document is laid out on the same sheets as the runs.
        SetLandscape(*whole, table.Landscape());
        QCOMPARE(sheets, LayOutOnSheets(*whole, false, true).size());
        for (int i = 1; i <= 150; ++i) {
            const QString name = QStringLiteral("Дом №%1").arg(i, 3, 10, QLatin1Char('0'));
            // Exactly one occurrence per name means no row was repeated at a run boundary and none
            // was dropped.
            QVERIFY2(text.count(name) == 1, qPrintable(name));
        }
        QCOMPARE(text.count(QStringLiteral("Итого")),
                 2);  // the totals row and the exact totals' caption
    }

    // The columns of words widen for their content: no word of a name or an address is broken.
    void wordColumnsHoldTheirContent() {
        Buildings buildings{MakeBuilding("Водонасосная", {}), MakeBuilding("Баня", {})};
        buildings[0].SetDetailText(Detail::Address, "г. Тверь, ул. Мира, д. 117, корп. 3, стр. 2");
        const ReportTitle title = SummaryTitle(buildings, QStringLiteral("квартал"));
        // Part(0) is the table's first run. It must be laid out before its lines are read: an
        // unlaid block has no lines, and the checks below would then pass without testing
        // anything.
        const std::unique_ptr<QTextDocument> table = SummaryPdfParts(buildings, title, {}).Part(0);
        LayOutOnSheets(*table, false, true);
        const QTextTable* buildingsTable = nullptr;
        for (QTextFrame* frame : table->rootFrame()->childFrames()) {
            const auto* found = qobject_cast<const QTextTable*>(frame);
            // Same search as BuildingsTableOf, except that the last matching table is kept rather
            // than the first.
            if (found != nullptr && found->format().headerRowCount() == 2) buildingsTable = found;
        }
        QVERIFY(buildingsTable != nullptr);
        // Rows 0 and 1 are the two header rows, so row 2 is 'Водонасосная', with its name in
        // column 0 and its address in column 1.
        const QTextBlock name = buildingsTable->cellAt(2, 0).firstCursorPosition().block();
        const QTextBlock address = buildingsTable->cellAt(2, 1).firstCursorPosition().block();
        QCOMPARE(name.layout()->lineCount(), 1);
        const QString text = address.text();
        for (int i = 0; i + 1 < address.layout()->lineCount(); ++i) {
            const QTextLine line = address.layout()->lineAt(i);
            const qsizetype end = line.textStart() + line.textLength();
            // Every break but the last must fall at a space or after a hyphen. The message shows
            // the text up to the bad break.
            QVERIFY2(text.at(end - 1).isSpace() || text.at(end - 1) == QLatin1Char('-') ||
                         text.at(end).isSpace(),
                     qPrintable(text.left(end)));
        }
    }

    // Names and an address too long for upright sheets put the table on landscape sheets, every
    // address within two lines, the buildings' sections upright after it; the ODT turns the
    // table's pages and the sections' back.
    void wideTableGoesOnLandscapeSheets_data() {
        // The test runs once with numbered sheets and once inside the drawing frame, whose title
        // block moves what the first sheet shows in its bottom right.
        QTest::addColumn<bool>("frame");
        QTest::newRow("numbered sheets") << false;
        QTest::newRow("in the frame") << true;
    }
    void wideTableGoesOnLandscapeSheets() {
        QFETCH(bool, frame);
        Buildings buildings{
            MakeBuilding("Административно-бытовой корпус с пристроенной котельной", {}),
            MakeBuilding("Баня", {})};
        buildings[0].SetDetailText(Detail::Address,
                                   "Тверская обл., Калининский р-н, д. Большие Горки, "
                                   "ул. Центральная, д. 117, корп. 3");
        buildings[1].SetDetailText(Detail::Address, "г. Тверь, ул. Академика Туполева, д. 117");
        const ReportTitle title = SummaryTitle(buildings, QStringLiteral("квартал"));
        ReportOptions options;
        options.frame = frame;
        const std::unique_ptr<QTextDocument> run =
            SummaryPdfParts(buildings, title, options).Part(0);
        // The long name and address must turn the first run to landscape before any layout.
        QVERIFY(IsLandscape(*run));
        // The sheets the table run takes. Every PDF sheet before this count must be landscape and
        // every one from it on upright.
        const qsizetype tableSheets = LayOutOnSheets(*run, frame, true).size();
        const QTextTable* table = BuildingsTableOf(*run);
        QVERIFY(table != nullptr);
        // Rows 2 and 3 are the two buildings below the header rows.
        for (int row = 2; row < 4; ++row) {
            const QTextBlock address = table->cellAt(row, 1).firstCursorPosition().block();
            QVERIFY2(address.layout()->lineCount() <= 2, qPrintable(address.text()));
            for (int column : {0, 1}) {
                const QTextBlock cell = table->cellAt(row, column).firstCursorPosition().block();
                QVERIFY2(BrokenWord(cell).isEmpty(), qPrintable(BrokenWord(cell)));
            }
        }

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("сводка.pdf"));
        WriteSummaryPdf(buildings, title, options, pdf);
        const QList<bool> sheets = LandscapeSheets(pdf);
        // There must be more sheets than the table's, since the buildings' upright sections follow
        // it.
        QVERIFY(sheets.size() > tableSheets);
        // For example, with 2 table sheets, sheets 0 and 1 must be landscape and all later ones
        // upright.
        for (qsizetype s = 0; s < sheets.size(); ++s) QCOMPARE(sheets[s], s < tableSheets);
        // The first sheet's number, or its title block in the turned frame's bottom right
        // corner, 297 − 5 − 185 mm from the sheet's left edge.
        const QString words =
            Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // In the frame the title block holds 'Разраб.'; without it the sheet's number line holds
        // 'Лист'.
        const QString sought = frame ? QStringLiteral("Разраб.") : QStringLiteral("Лист");
        const QRegularExpressionMatch word =
            QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" [^>]*>") + sought +
                               QStringLiteral("</word>"))
                .match(words);
        QVERIFY2(word.hasMatch(), qPrintable(sought));
        // pdftotext -bbox gives xMin in points, and 25.4 / 72 turns points into millimetres: 306
        // pt is about 107.95 mm.
        const double fromLeftMm = word.captured(1).toDouble() * 25.4 / 72;
        // Framed, the word must lie past 297 − 5 − 185 = 107 mm, so 306 pt just passes. Without
        // the frame it must lie past 200 mm of the 297 mm wide sheet.
        QVERIFY2(fromLeftMm > (frame ? 297 - 5 - 185 : 200), qPrintable(word.captured(0)));
        // Without the frame, the PDF's total sheet count must appear as a whole word on the first
        // sheet.
        if (!frame) QVERIFY(words.contains(QStringLiteral(">%1</word>").arg(sheets.size())));

        const QString odt = folder.filePath(QStringLiteral("сводка.odt"));
        WriteSummaryOdt(buildings, title, options, odt);
        // An ODT is a zip archive, and unzip -p prints one member to standard output, so styles
        // and content are read as text without unpacking.
        const QString styles =
            Run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("styles.xml")});
        const QString content = Run(QStringLiteral("unzip"),
                                    {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
        // The first landscape layout is A4 turned, 297 by 210 mm. Its master page passes on to
        // StandardLandscape for the table's later pages, and the content must start on
        // FirstLandscape.
        QVERIFY(styles.contains(QStringLiteral(
            "<style:page-layout style:name=\"A4FirstLandscape\"><style:page-layout-properties "
            "fo:page-width=\"297.00mm\" fo:page-height=\"210.00mm\" "
            "style:print-orientation=\"landscape\"")));
        QVERIFY(
            styles.contains(QStringLiteral("<style:master-page style:name=\"FirstLandscape\" "
                                           "style:page-layout-name=\"A4FirstLandscape\" "
                                           "style:next-style-name=\"StandardLandscape\"")));
        QVERIFY(content.contains(QStringLiteral("style:master-page-name=\"FirstLandscape\"")));
        // Form 5 on the turned page as far right as the sheet is wider: 87 mm.
        if (frame) {
            QVERIFY(styles.contains(QStringLiteral(
                "<style:style style:name=\"Stamp5Landscape\" style:family=\"table\">"
                "<style:table-properties style:width=\"184.50mm\" table:align=\"left\" "
                "fo:margin-left=\"82.25mm\"/>")));
        }
        // After the table, the buildings' sections go back to the upright Standard master page.
        QVERIFY(content.contains(QStringLiteral("style:master-page-name=\"Standard\"")));
    }

    // A full disk stops the summary as it is written, with the file and the cause named.
    void fullDiskIsTold_data() {
        QTest::addColumn<bool>("odt");
        QTest::newRow("PDF") << false;
        QTest::newRow("ODT") << true;
    }
    void fullDiskIsTold() {
        QFETCH(bool, odt);
        const Buildings buildings{MakeBuilding("Баня", {}), MakeBuilding("Контора", {})};
        const ReportTitle title = SummaryTitle(buildings, QStringLiteral("квартал"));
        // Opening /dev/full succeeds, but every write to it fails with no space left. Each writer
        // must therefore throw a Failure naming the file and the cause, and returning normally
        // fails the test.
        try {
            if (odt) {
                WriteSummaryOdt(buildings, title, {}, QStringLiteral("/dev/full"));
            } else {
                WriteSummaryPdf(buildings, title, {}, QStringLiteral("/dev/full"));
            }
            QFAIL("written to a full disk");
        } catch (const Failure& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()),
                     QStringLiteral(
                         "Не удалось сохранить отчет в файл «/dev/full»: нет места на диске"));
        }
    }

    // A summary past what 1 GB holds is refused with the number of buildings it can take.
    void tooManyBuildingsAreRefusedWithTheNumberItTakes() {
        // At exactly the PDF capacity the message is empty, so the limit itself is allowed. For
        // ODT, 20 000 buildings is refused, and both counts are grouped with a no-break space.
        QVERIFY(SummaryTooLarge(SummaryCapacity(false), false).isEmpty());
        QCOMPARE(
            SummaryTooLarge(20000, true),
            QStringLiteral("Сводный отчет в формате ODT вмещает не более 13\u00a0184 зданий, а в "
                           "документе их 20\u00a0000. Разделите здания на документы не более "
                           "чем по 13\u00a0184 и составьте сводный отчет каждого."));
    }
};

// Generates main(), which creates the test object and runs each private slot over its _data rows.
QTEST_MAIN(SummaryReportTest)
#include "summary_report_test.moc"
