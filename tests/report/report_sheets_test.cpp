// Tests of the report's sheets: the title block and the signatures, the sheets' numbers, frame
// and title block, and where the sheets break.
#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>
#include <fstream>

#include "report/print.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

// The last paragraph a sheet draws: of the blocks inside its last band, the one that ends lowest.
QTextBlock LastBlockOn(const QTextDocument& document, const SheetBands& sheet) {
    const PageBand& band = sheet.constLast();
    QTextBlock last;
    double lowest = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1) continue;
        const QRectF rect = document.documentLayout()->blockBoundingRect(block);
        if (rect.top() >= band.top && rect.bottom() <= band.bottom + 0.5 &&
            rect.bottom() > lowest) {
            lowest = rect.bottom();
            last = block;
        }
    }
    return last;
}

// Whether the block is a heading, or a cell of a table's header row, which must not end a sheet.
bool Introduces(const QTextBlock& block) {
    if (block.blockFormat().headingLevel() > 0) return true;
    QTextCursor cursor(block);
    const auto* table = qobject_cast<const QTextTable*>(cursor.currentFrame());
    return table != nullptr &&
           table->cellAt(block.position()).row() < table->format().headerRowCount();
}

// The text lines of each page of a PDF's text, blank lines and the sheet's number left out.
QList<QStringList> PageLines(const QString& pdfText) {
    QList<QStringList> pages;
    for (const QString& page : pdfText.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("Лист ")))
                lines << line.trimmed();
        }
        if (!lines.isEmpty()) pages << lines;
    }
    return pages;
}

// The words the tables of the buildings' parts break across lines without a hyphen (a
// summary's own table before them left out): the two halves, where a line of a cell ends and
// the next begins inside a word.
struct TableLines {
    int breaks = 0;  // the line breaks of the tables' cells
    QStringList broken;
};
TableLines WordsBrokenInTables(const QTextDocument& document, bool summary) {
    static const QRegularExpression section(QStringLiteral("^\\d+ Здание \\d+ из \\d+$"));
    QTextBlock block = document.begin();
    while (summary && block.isValid() && !section.match(block.text()).hasMatch())
        block = block.next();
    TableLines lines;
    for (; block.isValid(); block = block.next()) {
        if (qobject_cast<const QTextTable*>(QTextCursor(block).currentFrame()) == nullptr) continue;
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 0; layout != nullptr && i + 1 < layout->lineCount(); ++i) {
            const int end = layout->lineAt(i).textStart() + layout->lineAt(i).textLength();
            if (end <= 0 || end >= text.size()) continue;
            ++lines.breaks;
            if (text[end - 1].isLetterOrNumber() && text[end].isLetterOrNumber())
                lines.broken << text.mid(std::max(0, end - 12), 12) + QStringLiteral("|") +
                                    text.mid(end, 12);
        }
    }
    return lines;
}

}  // namespace

Q_DECLARE_METATYPE(ReportTitle)

class ReportSheetsTest : public QObject {
    Q_OBJECT

  private slots:
    void titleBlockLeavesOutEmptyEntries_data() {
        QTest::addColumn<ReportTitle>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QStringList always{QStringLiteral("Дата расчета"), QStringLiteral("05.03.2026"),
                                 QStringLiteral("Программа"), QStringLiteral("heatload 1.0.0")};
        const QStringList captions{
            QStringLiteral("Объект"),         QStringLiteral("Адрес"),
            QStringLiteral("Заказчик"),       QStringLiteral("Проектная организация"),
            QStringLiteral("Обозначение"),    QStringLiteral("Стадия"),
            QStringLiteral("Расчет выполнил")};
        ReportTitle every =
            Title(QStringLiteral("Жилой дом"), QStringLiteral("г. Тверь, ул. Садовая, 5"),
                  QStringLiteral("ТСЖ «Садовая»"), QStringLiteral("ООО «Теплопроект»"),
                  QStringLiteral("Иванов И. И."));
        every.designation = QStringLiteral("ТС-01.2026-ОВ");
        every.stage = QStringLiteral("П");
        QTest::newRow("every entry")
            << every << always + captions + QStringList{QStringLiteral("Жилой дом"),
                                                        QStringLiteral("г. Тверь, ул. Садовая, 5"),
                                                        QStringLiteral("ТСЖ «Садовая»"),
                                                        QStringLiteral("ООО «Теплопроект»"),
                                                        QStringLiteral("ТС-01.2026-ОВ"),
                                                        QStringLiteral("Иванов И. И.")}
            << QStringList{};
        QTest::newRow("no entries") << Title() << always << captions;
        QTest::newRow("object and author, blanks elsewhere")
            << Title(QStringLiteral("Школа №2"), QStringLiteral("  "), {}, {},
                     QStringLiteral("Петров П. П."))
            << always + QStringList{QStringLiteral("Объект"), QStringLiteral("Школа №2"),
                                    QStringLiteral("Расчет выполнил"),
                                    QStringLiteral("Петров П. П.")}
            << QStringList{QStringLiteral("Адрес"), QStringLiteral("Заказчик"),
                           QStringLiteral("Проектная организация"), QStringLiteral("Обозначение"),
                           QStringLiteral("Стадия")};
    }
    void titleBlockLeavesOutEmptyEntries() {
        QFETCH(ReportTitle, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        const WrittenReport report = Write({}, title);
        // The title block is on page 1, before the inputs.
        const QString odt = report.content.section(QStringLiteral(" Исходные данные<"), 0, 0);
        const QString pdf = report.pdfText.section(QStringLiteral("Исходные данные"), 0, 0);
        for (const QString& text : shown) {
            QVERIFY2(odt.contains(OdtCell(text)) || odt.contains(text), qPrintable(text));
            QVERIFY2(pdf.contains(text), qPrintable(text));
        }
        for (const QString& caption : absent) {
            QVERIFY2(!odt.contains(OdtCell(caption)), qPrintable(caption));
            QVERIFY2(!pdf.contains(caption), qPrintable(caption));
        }
    }

    // Under the results, before the charts: each signatory with a line to sign, the name and the
    // date of the calculation; a name left empty leaves blank lines to be written by hand.
    void signaturesFollowTheResults_data() {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("checker");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("both named")
            << "Иванов И. И."
            << "Петров П. П."
            << QStringList{"Расчет выполнил _+ Иванов И\\. И\\. 05\\.03\\.2026",
                           "Проверил _+ Петров П\\. П\\. 05\\.03\\.2026"};
        QTest::newRow("no checker yet")
            << "Иванов И. И."
            << ""
            << QStringList{"Расчет выполнил _+ Иванов И\\. И\\. 05\\.03\\.2026",
                           "Проверил _+ _+ _+\\n"};
        QTest::newRow("nobody named")
            << ""
            << "" << QStringList{"Расчет выполнил _+ _+ _+\\n", "Проверил _+ _+ _+\\n"};
    }
    void signaturesFollowTheResults() {
        QFETCH(QString, author);
        QFETCH(QString, checker);
        QFETCH(QStringList, lines);
        ReportTitle title = Title({}, {}, {}, {}, author);
        title.checker = checker;
        const WrittenReport report = Write({}, title);
        const QString block =
            report.pdfText.section(QStringLiteral("Результаты расчета"), 1)
                .section(QStringLiteral("Диаграммы"), 0, 0)
                .replace(QRegularExpression(QStringLiteral("[ \\x{00a0}]+")), QStringLiteral(" "));
        for (const QString& line : lines) {
            QVERIFY2(block.contains(QRegularExpression(line)),
                     qPrintable(line + QStringLiteral(" in ") + block.right(300)));
        }
    }

    // Control characters typed into the details reach neither file: they are shown escaped.
    void titleBlockShowsControlCharactersEscaped() {
        const WrittenReport report =
            Write({}, Title(QStringLiteral("Дом\x1B[2J №1"), QStringLiteral("ул.\tМира"), {},
                            QStringLiteral("ООО \u202Eабв")));
        for (const QString& shown : {QStringLiteral("Дом\\x1B[2J №1"), QStringLiteral("ул.\\tМира"),
                                     QStringLiteral("ООО \\u202Eабв")}) {
            QVERIFY2(report.pdfText.contains(shown), qPrintable(shown));
            QVERIFY2(report.content.contains(shown), qPrintable(shown));
        }
        for (const QChar control : {QChar(0x1B), QChar(0x202E)}) {
            QVERIFY(!report.pdfText.contains(control));
            QVERIFY(!report.content.contains(control));
        }
    }

    // Without the frame each sheet says "Лист N из M" at its foot; in the frame the first sheet
    // carries the large title block with the count of sheets, the others the small one.
    void sheetsCarryTheirNumbers_data() {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("sheets");
        QTest::newRow("without the frame") << false << 5;
        QTest::newRow("in the frame and title block") << true << 6;
    }
    void sheetsCarryTheirNumbers() {
        QFETCH(bool, frame);
        QFETCH(int, sheets);
        ReportTitle title =
            Title(QStringLiteral("Жилой дом"), {}, {}, QStringLiteral("ООО «Теплопроект»"),
                  QStringLiteral("Иванов И. И."));
        title.designation = QStringLiteral("ТС-01");
        title.stage = QStringLiteral("П");
        title.checker = QStringLiteral("Петров П. П.");
        ReportOptions options;
        options.frame = frame;
        QStringList pages = Write({}, title, options).pdfText.split(QLatin1Char('\f'));
        if (pages.constLast().trimmed().isEmpty()) pages.removeLast();
        QCOMPARE(pages.size(), sheets);
        const QString count = QString::number(pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString page = pages[i];
            const QString number = QString::number(i + 1);
            if (!frame) {
                QVERIFY2(page.contains(QStringLiteral("Лист ") + number + QStringLiteral(" из ") +
                                       count),
                         qPrintable(number));
                continue;
            }
            QVERIFY(!page.contains(QStringLiteral(" из ") + count));
            QVERIFY2(
                page.contains(QStringLiteral("ТС-01")) && page.contains(QStringLiteral("Лист")),
                qPrintable(number));
            QCOMPARE(page.contains(QStringLiteral("Листов")), i == 0);
            // The document's name, in two lines of the block's lettering.
            QCOMPARE(page.contains(QStringLiteral("Расчет тепловых")) &&
                         page.contains(QStringLiteral("расхода газа")),
                     i == 0);
        }
        if (frame) {
            const QString first = pages.constFirst().simplified();
            for (const char* cell :
                 {"Разраб. Иванов И. И.", "Пров. Петров П. П.", "Н. контр.", "Утв.",
                  "Стадия Лист Листов", "П 1 6", "ООО «Теплопроект»", "Жилой дом"}) {
                QVERIFY2(first.contains(FromUtf8(cell)), cell);
            }
        }
    }

    // A sheet break falls between paragraphs and rows: the line that ends a sheet does not begin
    // the next, save the header row a table repeats, and a long input's value is printed once.
    void noLineIsPrintedTwiceAcrossASheetBreak() {
        const WrittenReport report = Write({}, Title());
        const QList<QStringList> pages = PageLines(report.pdfText);
        for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
            const QString last = pages[i].constLast();
            QVERIFY2(
                last != pages[i + 1].constFirst() || last.contains(QStringLiteral("Показатель")),
                qPrintable(last));
        }
        QCOMPARE(report.pdfText.count(QStringLiteral("жилищно-коммунальный")), 1);
        QCOMPARE(report.pdfText.count(QStringLiteral("Годовой расход газа на отопление\n")), 1);
    }

    // From the laid-out document: no sheet but the last ends with a heading, a table's caption or
    // a header row, in a building's report and in a summary of many varied buildings.
    void noSheetEndsWithAHeading_data() {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("frame");
        QTest::newRow("report of one building") << false << false;
        QTest::newRow("report of one building in the frame") << false << true;
        QTest::newRow("summary of 40 varied buildings") << true << false;
        QTest::newRow("summary of 40 varied buildings in the frame") << true << true;
    }
    void noSheetEndsWithAHeading() {
        QFETCH(bool, summary);
        QFETCH(bool, frame);
        ReportOptions options;
        options.frame = frame;
        std::unique_ptr<QTextDocument> document;
        if (summary) {
            const std::vector<heatload::Building> buildings = VariedBuildings(40);
            QCOMPARE(buildings.size(), 40u);
            document = BuildSummaryReport(buildings, Title(), options);
        } else {
            FieldSet fields;
            CoefficientValues coefficients;
            const ReferenceGrids grids = LoadReferenceGrids();
            Engine engine(grids, fields, coefficients);
            engine.Button1Click();
            document = BuildReport(fields, coefficients, Title(), options);
        }
        const QList<SheetBands> sheets = LayOutOnSheets(*document, frame, true);
        QVERIFY(sheets.size() > (summary ? 40 : 3));
        for (qsizetype i = 0; i + 1 < sheets.size(); ++i) {
            const QTextBlock last = LastBlockOn(*document, sheets[i]);
            QVERIFY2(last.isValid(), qPrintable(QString::number(i + 1)));
            QVERIFY2(!Introduces(last),
                     qPrintable(QString::number(i + 1) + QStringLiteral(": ") + last.text()));
        }
    }

    // The tables of a building's part break their words between lines only where a word ends,
    // with long entries and every figure exact, in a report and in a summary's sections.
    void tablesBreakNoWordWithoutAHyphen_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("summary");
        QTest::newRow("residential, long entries") << 0 << false;
        QTest::newRow("office") << 1 << false;
        QTest::newRow("bath-house") << 9 << false;
        QTest::newRow("summary of 40 varied buildings") << 0 << true;
    }
    void tablesBreakNoWordWithoutAHyphen() {
        QFETCH(int, purpose);
        QFETCH(bool, summary);
        ReportOptions options;
        options.substitution = Substitution::Exact;
        options.precision.megawatts = kMostDecimals;
        std::unique_ptr<QTextDocument> document;
        if (summary) {
            document = BuildSummaryReport(VariedBuildings(40), Title(), options);
        } else {
            FieldSet fields;
            fields.Select(Field::MainComboBox1, purpose);
            CoefficientValues coefficients;
            const ReferenceGrids grids = LoadReferenceGrids();
            Engine engine(grids, fields, coefficients);
            engine.Button1Click();
            ReportTitle title = Title(
                QStringLiteral("Жилой дом со встроенными помещениями общественного назначения"),
                QStringLiteral("Санкт-Петербург, Петроградская набережная, 34"),
                QStringLiteral("Государственное унитарное предприятие «Топливно-энергетический "
                               "комплекс Санкт-Петербурга»"),
                QStringLiteral("ООО «Теплогазпроект Северо-Запад»"),
                QStringLiteral("Константинопольский К. К."));
            document = BuildReport(fields, coefficients, title, options);
        }
        LayOutOnSheets(*document, false, true);
        const TableLines lines = WordsBrokenInTables(*document, summary);
        QVERIFY(lines.breaks > (summary ? 400 : 10));  // the long names wrap
        QVERIFY2(lines.broken.isEmpty(), qPrintable(lines.broken.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ReportSheetsTest)
#include "report_sheets_test.moc"
