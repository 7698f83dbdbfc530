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

#include "engine/quantities.h"
#include "report/print.h"
#include "report/summary.h"
#include "storage/buildings_document.h"
#include "tests/report/office_pages.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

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
    fields.Select(qty::purpose, purpose);
    fields.SetFieldText(qty::V, volume);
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

// The document's tables with header rows: the texts of the first two header cells, and each
// body row that has a figure as a pattern of its line: the beginning of its first cell, then
// its first figure.
struct HeadedTable {
    QStringList header;
    QList<QRegularExpression> rows;
};
QRegularExpression RowLine(const QTextTable& table, int row) {
    const QString lead = CellText(table.cellAt(row, 0)).left(12);
    for (int c = 1; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        const QString figure = CellText(cell);
        if ((cell.firstCursorPosition().blockFormat().alignment() & Qt::AlignRight) == 0 ||
            figure.isEmpty())
            continue;
        return QRegularExpression(QRegularExpression::escape(lead) + QStringLiteral(".* ") +
                                  QRegularExpression::escape(figure) + QStringLiteral("( |$)"));
    }
    return {};
}
QList<HeadedTable> HeadedTables(const QTextDocument& document) {
    QList<HeadedTable> tables;
    QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame* current = frames.takeFirst();
        frames += current->childFrames();
        const auto* table = qobject_cast<const QTextTable*>(current);
        if (table == nullptr || table->format().headerRowCount() == 0 || table->columns() < 2)
            continue;
        HeadedTable headed{{CellText(table->cellAt(0, 0)), CellText(table->cellAt(0, 1))}, {}};
        for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
            const QRegularExpression line = RowLine(*table, r);
            if (!line.pattern().isEmpty()) headed.rows << line;
        }
        tables << headed;
    }
    return tables;
}

// The pages on which a line matches.
QList<qsizetype> PagesWith(const QStringList& pages, const QRegularExpression& line) {
    QList<qsizetype> found;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const QString& text : pages[p].split(QLatin1Char('\n'))) {
            if (line.match(text.simplified()).hasMatch()) {
                found << p;
                break;
            }
        }
    }
    return found;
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
        QTest::newRow("summary of thirty buildings, its table continued")
            << QStringLiteral("summary");
        QTest::newRow("summary of five in the frame") << QStringLiteral("framed summary");
    }
    void pagesAsTheWordProcessorPrintsThem() {
        QFETCH(QString, kind);
        const bool framed = kind.startsWith(QStringLiteral("framed"));
        std::unique_ptr<QTextDocument> document;
        QTemporaryDir folder;
        QString odt;
        if (kind.endsWith(QStringLiteral("summary"))) {
            // The summary as the windows write it, a building at a time; its whole document
            // tells what the pages must show.
            ReportOptions options;
            options.frame = framed;
            const std::vector<heatload::Building> buildings = VariedBuildings(framed ? 5 : 30);
            const heatload::ReportTitle title = framed ? LongTitle() : Title();
            document = BuildSummaryReport(buildings, title, options);
            odt = folder.filePath(QStringLiteral("сводка.odt"));
            WriteSummaryOdt(buildings, title, options, odt);
        } else {
            document = Report(framed ? 1 : 0, framed ? "12000" : "2000",
                              framed ? LongTitle() : Title(), framed);
            odt = Written(*document, folder);
        }
        const QStringList pages = OfficePages(odt);
        QVERIFY(!pages.isEmpty());
        const std::unique_ptr<QTextDocument> laidOut(document->clone());
        const qsizetype sheets = LayOutOnSheets(*laidOut, framed, true).size();
        // The word processor breaks its pages itself, but near where the PDF does: within a
        // sheet or two, and a tenth over a long summary.
        const qsizetype slack = 2 + sheets / 10;
        QVERIFY2(pages.size() >= sheets - slack && pages.size() <= sheets + slack,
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
        int rowsFound = 0;
        for (const HeadedTable& table : HeadedTables(*document)) {
            // The first two headings side by side on one line, as no body row has them.
            const QRegularExpression header(QRegularExpression::escape(table.header[0]) +
                                            QStringLiteral("[ ]+") +
                                            QRegularExpression::escape(table.header[1]));
            for (const QRegularExpression& row : table.rows) {
                const QList<qsizetype> on = PagesWith(pages, row);
                if (on.size() != 1) continue;  // a row met again elsewhere tells no page
                QVERIFY2(pages[on.constFirst()].contains(header),
                         qPrintable(row.pattern() + QStringLiteral(" without ") +
                                    table.header.join(QLatin1Char(QLatin1Char(32))) +
                                    QStringLiteral(" on the page: ") +
                                    pages[on.constFirst()].left(1500)));
                ++rowsFound;
            }
        }
        QVERIFY(rowsFound > 10);
    }
};

QTEST_MAIN(ReportOfficeTest)
#include "report_office_test.moc"
