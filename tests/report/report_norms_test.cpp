// The sheets measured as a norm controller measures them: the text's distance from the frame's
// top line and from the title block in the PDF's drawing, and the height of the title block's
// letters as Qt draws them.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <fstream>

#include "report/lettering.h"
#include "report/page.h"
#include "report/print.h"
#include "report/printed_sheet.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// A word of the PDF as pdftotext -bbox places it, in millimetres from the sheet's top left corner.
struct Word {
    int page;
    double top;
    double bottom;
    QString text;
};

QList<Word> WordsOf(const QString& pdf) {
    const QString xml =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("<page |<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                       "yMax=\"([\\d.]+)\">([^<]*)<"));
    QList<Word> words;
    int page = 0;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({page, match.captured(1).toDouble() / kPointsPerMm,
                      match.captured(2).toDouble() / kPointsPerMm, match.captured(3)});
    }
    return words;
}

// The long entries of a district's documents in every cell of the block.
ReportTitle LongTitle() {
    ReportTitle title =
        Title(QStringLiteral("Жилой дом со встроенными помещениями общественного назначения"), {},
              {}, QStringLiteral("ООО «Теплогазпроект Северо-Запад»"),
              QStringLiteral("Константинопольский К. К."));
    title.designation = QStringLiteral("ТС-01.2026-ОВ");
    title.stage = QStringLiteral("П");
    title.checker = QStringLiteral("Петров П. П.");
    title.normController = QStringLiteral("Сидорова-Белозерская А. А.");
    return title;
}

// The height of the ink in a cell of the title block drawn at `pixelsPerMm`, in millimetres;
// the cell's lines are left out by a margin inside them.
double InkHeightMm(const QImage& sheet, double pixelsPerMm, double x1, double y1, double x2,
                   double y2) {
    const int left = static_cast<int>((x1 + 0.4) * pixelsPerMm);
    const int right = static_cast<int>((x2 - 0.4) * pixelsPerMm);
    int top = -1;
    int bottom = -1;
    for (int y = static_cast<int>((y1 + 0.3) * pixelsPerMm);
         y < static_cast<int>((y2 - 0.3) * pixelsPerMm); ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(sheet.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : (bottom - top + 1) / pixelsPerMm;
}

// How far down its text area each sheet of a PDF is written, as a share of the area's height,
// from the lowest word inside it (the sheet's number and the title block stand outside), and
// what the sheet holds: its first line and whether it carries a chart.
struct SheetFill {
    double share = 0;
    QString firstLine;
    bool chart = false;
};

QList<SheetFill> SheetFills(const QList<Word>& words, bool framed) {
    QList<SheetFill> sheets;
    QList<double> firstTop;
    for (const Word& word : words) {
        while (sheets.size() < word.page) {
            sheets.append(SheetFill{});
            firstTop.append(kPageHeightMm);
        }
        const TextArea area = TextAreaOf(framed);
        const double height = word.page == 1 ? area.firstHeight : area.height;
        if (word.top < area.top - 0.5 || word.bottom > area.top + height + 0.5) continue;
        SheetFill& sheet = sheets[word.page - 1];
        sheet.share = std::max(sheet.share, (word.bottom - area.top) / height);
        sheet.chart = sheet.chart || word.text == QStringLiteral("Рисунок");
        double& top = firstTop[word.page - 1];
        if (word.top < top - 1) {
            top = word.top;
            sheet.firstLine = word.text;
        } else if (word.top < top + 1) {
            sheet.firstLine += QLatin1Char(' ') + word.text;
        }
    }
    return sheets;
}

// Whether a sheet's first line begins a part: a building's section of a summary, the charts
// or the appendix.
bool BeginsPart(const QString& firstLine) {
    static const QRegularExpression part(
        QStringLiteral("^(\\d+ Здание \\d+ из \\d+|[\\d.]+ Диаграммы|Приложение А)"));
    return part.match(firstLine).hasMatch();
}

}  // namespace

class ReportNormsTest : public QObject {
    Q_OBJECT

  private slots:
    // ГОСТ 2.105: the text no less than 10 mm below the frame's top line and above the title
    // block, on the first sheet (block 40 mm high) and on the following ones (15 mm).
    void textKeepsItsDistanceFromTheFrame() {
        ReportOptions options;
        options.frame = true;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("отчет.pdf"));
        FieldSet fields;
        CoefficientValues coefficients;
        const ReferenceGrids grids = LoadReferenceGrids();
        Engine engine(grids, fields, coefficients);
        engine.Button1Click();
        WritePdf(*BuildReport(fields, coefficients, LongTitle(), options), pdf);
        const QList<Word> words = WordsOf(pdf);
        QVERIFY(words.size() > 500);
        const double frameTop = kFrameOtherMm;
        int pages = 0;
        for (const Word& word : words) {
            pages = std::max(pages, word.page);
            const double blockTop = kPageHeightMm - kFrameOtherMm -
                                    (word.page == 1 ? kFirstStampHeightMm : kStampHeightMm);
            if (word.top >= blockTop) continue;  // the title block's own lettering
            QVERIFY2(word.top - frameTop >= 10 - 0.01,
                     qPrintable(word.text + QStringLiteral(" %1").arg(word.top)));
            QVERIFY2(blockTop - word.bottom >= 10 - 0.01,
                     qPrintable(word.text + QStringLiteral(" %1").arg(word.bottom)));
        }
        QVERIFY(pages >= 6);
    }

    // ГОСТ 2.304: the block's captions, names and dates no smaller than size 1,8, the capitals
    // and digits measured in the drawing; a name too long even so is shortened with "…".
    void titleBlockLetteringIsNoSmallerThanSize18() {
        constexpr double kPixelsPerMm = 40;
        QImage sheet(static_cast<int>(kPageWidthMm * kPixelsPerMm),
                     static_cast<int>(kPageHeightMm * kPixelsPerMm), QImage::Format_Grayscale8);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            painter.scale(kPixelsPerMm / 10,
                          kPixelsPerMm / 10);  // DrawPrintedSheet's unit is a tenth of a millimetre
            DrawPrintedSheet(painter, StampOf(LongTitle(), true), 1, 7);
        }
        const double left = kFrameLeftMm;
        const double top = kPageHeightMm - kFrameOtherMm - kFirstStampHeightMm;
        struct Cell {
            const char* what;
            double x1, y1, x2, y2;  // from the block's top left corner
            double atLeast;
        };
        const Cell cells[] = {
            {"Изм.", 0, 10, 10, 15, kLetteringSmall},
            {"Кол.уч.", 10, 10, 20, 15, kLetteringSmall},
            {"Разраб.", 0, 15, 20, 20, kLetteringLarge},
            {"the author, shortened", 20, 15, 40, 20, kLetteringSmall},
            {"the date", 55, 15, 65, 20, kLetteringSmall},
            {"Стадия", 135, 15, 150, 20, kLetteringSmall},
            {"the stage", 135, 20, 150, 25, kLetteringLarge},
            {"the sheets", 165, 20, 185, 25, kLetteringLarge},
        };
        for (const Cell& cell : cells) {
            const double height = InkHeightMm(sheet, kPixelsPerMm, left + cell.x1, top + cell.y1,
                                              left + cell.x2, top + cell.y2);
            QVERIFY2(height >= cell.atLeast - 0.05,
                     qPrintable(QStringLiteral("%1: %2 mm").arg(FromUtf8(cell.what)).arg(height)));
        }
        const Lettering author = FitLettering(QStringLiteral("Константинопольский К. К."),
                                              20 - 2 * kCellPaddingXMm, 5 - 2 * kCellPaddingYMm);
        QVERIFY(author.shortened);
        QCOMPARE(author.size, kLetteringSmall);
        QVERIFY(author.lines.constLast().endsWith(QStringLiteral("…")));
        const Lettering date = FitLettering(QStringLiteral("05.03.26"), 10 - 2 * kCellPaddingXMm,
                                            5 - 2 * kCellPaddingYMm);
        QVERIFY(!date.shortened);
        QCOMPARE(date.lines, QStringList{QStringLiteral("05.03.26")});
    }

    // A table continued on the next sheet says so over its repeated header: "Продолжение
    // таблицы 1" at the top of the sheet, the header's first line after it.
    void continuedTableSaysSo() {
        std::ifstream in(HEATLOAD_GOLDEN_DIR "/varied-buildings.csv");
        std::vector<heatload::Building> buildings = ReadBuildings(in);
        buildings.resize(60);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("сводка.pdf"));
        WriteSummaryPdf(buildings, Title(), {}, pdf);
        const QStringList pages =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        QVERIFY(pages.size() > 2);
        QVERIFY(!pages[0].contains(QStringLiteral("Продолжение таблицы")));
        QVERIFY(pages[0].contains(QStringLiteral("Таблица 1 — ")));
        const QStringList lines = pages[1].trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0).trimmed(), QStringLiteral("Продолжение таблицы 1"));
        QVERIFY2(lines.value(1).contains(QStringLiteral("Здание")), qPrintable(lines.value(1)));
    }

    // A cell taller than a sheet (a name of 10 000 characters) is cut between its lines, and
    // between the lines of the cells beside it: no line is printed in halves on two sheets.
    void cellTallerThanASheetIsCutBetweenLines() {
        heatload::Building building;
        building.SetDetailText(Detail::Name, ToUtf8(QStringLiteral("Дом ").repeated(2500)));
        const std::vector<heatload::Building> buildings{building};
        const std::unique_ptr<QTextDocument> document = BuildSummaryReport(buildings, Title());
        const QList<SheetBands> sheets = LayOutOnSheets(*document, false, true);
        QVERIFY(sheets.size() > 4);
        int cuts = 0;
        for (qsizetype s = 0; s + 1 < sheets.size(); ++s) {
            const double cut = sheets[s].constLast().bottom;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                const double top = document->documentLayout()->blockBoundingRect(block).top();
                for (int i = 0; i < block.layout()->lineCount(); ++i) {
                    const QTextLine line = block.layout()->lineAt(i);
                    const bool halved =
                        top + line.y() < cut - 0.01 && cut + 0.01 < top + line.y() + line.height();
                    QVERIFY2(!halved,
                             qPrintable(QStringLiteral("sheet %1 cut at %2").arg(s + 1).arg(cut)));
                }
            }
            ++cuts;
        }
        QVERIFY(cuts > 3);
    }

    // No sheet is left less than half full but the last of a part (before the charts, the
    // appendix or the next building) and the charts' own; five buildings take at most 25 sheets.
    void sheetsAreAtLeastHalfFull_data() {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("frame");
        QTest::newRow("residential building") << false << 0 << false;
        QTest::newRow("office in the frame") << false << 1 << true;
        QTest::newRow("bath-house") << false << 9 << false;
        QTest::newRow("summary of five buildings") << true << 0 << false;
        QTest::newRow("summary of five buildings in the frame") << true << 0 << true;
    }
    void sheetsAreAtLeastHalfFull() {
        QFETCH(bool, summary);
        QFETCH(int, purpose);
        QFETCH(bool, frame);
        ReportOptions options;
        options.frame = frame;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("отчет.pdf"));
        if (summary) {
            WriteSummaryPdf(FiveBuildings(), Title(), options, pdf);
        } else {
            FieldSet fields;
            fields.Select(Field::MainComboBox1, purpose);
            CoefficientValues coefficients;
            const ReferenceGrids grids = LoadReferenceGrids();
            Engine engine(grids, fields, coefficients);
            engine.Button1Click();
            WritePdf(*BuildReport(fields, coefficients, LongTitle(), options), pdf);
        }
        const QList<SheetFill> sheets = SheetFills(WordsOf(pdf), frame);
        QVERIFY(sheets.size() >= 5);
        if (summary && !frame)
            QVERIFY2(sheets.size() <= 25, qPrintable(QString::number(sheets.size())));
        for (qsizetype i = 0; i + 1 < sheets.size(); ++i) {
            if (sheets[i].chart || BeginsPart(sheets[i + 1].firstLine)) continue;
            QVERIFY2(sheets[i].share >= 0.5, qPrintable(QStringLiteral("sheet %1: %2 full")
                                                            .arg(i + 1)
                                                            .arg(sheets[i].share, 0, 'f', 2)));
        }
    }

    // The shortened names stand whole in the report's title section.
    void shortenedEntriesStandWholeInTheTitleSection() {
        ReportOptions options;
        options.frame = true;
        const WrittenReport report = Write({}, LongTitle(), options);
        const QString section =
            report.pdfText.section(QStringLiteral("Исходные данные"), 0, 0).simplified();
        for (const char* name :
             {"Константинопольский К. К.", "Сидорова-Белозерская А. А.", "Петров П. П."}) {
            QVERIFY2(section.contains(FromUtf8(name)), name);
        }
    }
};

QTEST_MAIN(ReportNormsTest)
#include "report_norms_test.moc"
