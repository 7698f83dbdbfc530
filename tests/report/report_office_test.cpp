// The ODT reports as a word processor shows them: each kind the program writes is converted to
// PDF by LibreOffice and its pages read back, so that a figure broken over two lines, a title
// block entry cut off or a continued table without its header shows as a reader would meet it.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>
#include <fstream>

#include "batch/document.h"
#include "report/print.h"
#include "report/summary.h"
#include "tests/report/office_pages.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

// Every tenth of the varied buildings, up to `count`: purposes, climates and stopped runs.
std::vector<heatload::Building> VariedBuildings(std::size_t count) {
    std::ifstream in(HEATLOAD_GOLDEN_DIR "/varied-buildings.csv");
    const std::vector<heatload::Building> all = ReadBuildings(in);
    std::vector<heatload::Building> chosen;
    for (std::size_t i = 0; i < all.size() && chosen.size() < count; i += 10)
        chosen.push_back(all[i]);
    return chosen;
}

// A title with every entry, the names and the organisation long, as a district's documents have.
ReportTitle LongTitle() {
    ReportTitle title =
        Title(QStringLiteral("Жилой дом со встроенными помещениями общественного назначения"),
              QStringLiteral("г. Тверь, ул. Садовая, 5"), QStringLiteral("МУП «Теплосеть»"),
              QStringLiteral("ООО «Теплогазпроект Северо-Запад»"),
              QStringLiteral("Константинопольский К. К."));
    title.designation = QStringLiteral("ТС-01.2026-ОВ");
    title.stage = QStringLiteral("П");
    title.checker = QStringLiteral("Петров П. П.");
    title.normController = QStringLiteral("Сидорова-Белозерская А. А.");
    title.approver = QStringLiteral("Иванов И. И.");
    return title;
}

std::unique_ptr<QTextDocument> Report(int purpose, const char* volume, const ReportTitle& title,
                                      bool frame) {
    FieldSet fields;
    fields.Select(Field::MainComboBox1, purpose);
    fields.SetFieldText(Field::MainEdit3, volume);
    CoefficientValues coefficients;
    const ReferenceGrids grids = LoadReferenceGrids();
    Engine engine(grids, fields, coefficients);
    engine.Button1Click();
    ReportOptions options;
    options.frame = frame;
    return BuildReport(fields, coefficients, title, options);
}

QString Plain(QString text) {
    return text.replace(QChar(0x00a0), QLatin1Char(' '))
        .replace(QChar::LineSeparator, QLatin1Char(' '))
        .trimmed();
}

QString CellText(const QTextTableCell& cell) {
    return Plain(QTextCursor(cell.firstCursorPosition()).block().text());
}

// The figures of the document: the text of every right-aligned cell, as the tables print it.
QStringList Figures(const QTextDocument& document) {
    QStringList figures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto* table = qobject_cast<const QTextTable*>(QTextCursor(block).currentFrame());
        if (table == nullptr || (block.blockFormat().alignment() & Qt::AlignRight) == 0) continue;
        const QString figure = Plain(block.text());
        if (!figure.isEmpty() && figure != QStringLiteral("—")) figures << figure;
    }
    return figures;
}

// The document's tables with header rows: the texts of the first two header cells, and the
// first cell of each body row.
struct HeadedTable {
    QStringList header;
    QStringList rows;
};
QList<HeadedTable> HeadedTables(const QTextDocument& document) {
    QList<HeadedTable> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        QList<QTextFrame*> frames{frame};
        while (!frames.isEmpty()) {
            QTextFrame* current = frames.takeFirst();
            frames += current->childFrames();
            const auto* table = qobject_cast<const QTextTable*>(current);
            if (table == nullptr || table->format().headerRowCount() == 0 || table->columns() < 2)
                continue;
            HeadedTable headed{{CellText(table->cellAt(0, 0)), CellText(table->cellAt(0, 1))}, {}};
            for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
                headed.rows << CellText(table->cellAt(r, 0));
            }
            tables << headed;
        }
    }
    return tables;
}

bool OnOneLine(const QString& page, const QString& text) {
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.simplified().contains(text.simplified())) return true;
    }
    return false;
}

QString Written(const QTextDocument& document, const QTemporaryDir& folder) {
    const QString odt = folder.filePath(QStringLiteral("отчет.odt"));
    WriteOdt(document, odt);
    return odt;
}

}  // namespace

class ReportOfficeTest : public QObject {
    Q_OBJECT

  private slots:
    void pagesAsTheWordProcessorPrintsThem_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("report without the frame") << QStringLiteral("report");
        QTest::newRow("report in the frame, long entries") << QStringLiteral("framed");
        QTest::newRow("summary of twelve buildings") << QStringLiteral("summary");
        QTest::newRow("summary of five in the frame") << QStringLiteral("framed summary");
    }
    void pagesAsTheWordProcessorPrintsThem() {
        QFETCH(QString, kind);
        const bool framed = kind.startsWith(QStringLiteral("framed"));
        std::unique_ptr<QTextDocument> document;
        if (kind.endsWith(QStringLiteral("summary"))) {
            ReportOptions options;
            options.frame = framed;
            document = BuildSummaryReport(VariedBuildings(framed ? 5 : 12),
                                          framed ? LongTitle() : Title(), options);
        } else {
            document = Report(framed ? 1 : 0, framed ? "12000" : "2000",
                              framed ? LongTitle() : Title(), framed);
        }
        QTemporaryDir folder;
        const QStringList pages = OfficePages(Written(*document, folder));
        QVERIFY(!pages.isEmpty());
        const std::unique_ptr<QTextDocument> laidOut(document->clone());
        const qsizetype sheets = LayOutOnSheets(*laidOut, framed, true).size();
        // The word processor breaks its pages itself, but near where the PDF does.
        QVERIFY2(pages.size() >= sheets - 1 && pages.size() <= sheets + 2,
                 qPrintable(QStringLiteral("%1 pages, %2 sheets").arg(pages.size()).arg(sheets)));
        const QString all = pages.join(QLatin1Char('\n'));
        for (const QString& figure : Figures(*document)) {
            QVERIFY2(OnOneLine(all, figure), qPrintable(figure));
        }
        // The title block's entries whole on the first page: each in its cell, or shortened there
        // with "…" and given whole in the title section above.
        if (framed) {
            const SheetStamp stamp = StampOf(*document);
            const QString first = pages.constFirst();
            for (const QString& entry : QStringList{stamp.designation, stamp.date, stamp.stage} +
                                            QStringList(stamp.names.begin(), stamp.names.end())) {
                if (entry.isEmpty() || OnOneLine(first, entry)) continue;
                const QRegularExpression shortened(QRegularExpression::escape(entry.left(6)) +
                                                   QStringLiteral("\\S*…"));
                QVERIFY2(first.contains(shortened) && first.count(entry) == 1, qPrintable(entry));
            }
        }
        // Every page a table's body row stands on shows the table's header above it.
        for (const HeadedTable& table : HeadedTables(*document)) {
            for (const QString& row : table.rows) {
                if (row.isEmpty() || all.count(row) != 1 || document->toPlainText().count(row) != 1)
                    continue;
                for (const QString& page : pages) {
                    if (!OnOneLine(page, row)) continue;
                    QVERIFY2(page.contains(table.header[0]) && page.contains(table.header[1]),
                             qPrintable(row + QStringLiteral(" without ") +
                                        table.header.join(QLatin1Char(' '))));
                }
            }
        }
    }
};

QTEST_MAIN(ReportOfficeTest)
#include "report_office_test.moc"
