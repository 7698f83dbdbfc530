// Tests of the report's ODT package: its pages and styles, and the frame with the title blocks
// in the footers.
#include <QRegularExpression>
#include <QtTest>

#include "report/building_report.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

class ReportOdtTest : public QObject {
    Q_OBJECT

  private slots:
    // A4 with the PDF's margins and the document's font, each sheet numbered in the footer
    // below the text as in the PDF, column widths as lengths, and the PDF's page breaks before
    // the calculation, the results, the charts and the appendix.
    void odtCarriesThePageAndStyles() {
        const WrittenReport report = Write({}, Title());
        for (const QString& property :
             {QStringLiteral("fo:page-width=\"210.00mm\""),
              QStringLiteral("fo:page-height=\"297.00mm\""),
              QStringLiteral("fo:margin-left=\"20.00mm\""),
              QStringLiteral("fo:margin-right=\"15.00mm\""),
              QStringLiteral("fo:margin-top=\"15.00mm\""),
              QStringLiteral("fo:margin-bottom=\"10.00mm\""),
              QStringLiteral("<style:header-footer-properties fo:min-height=\"5.00mm\""),
              QStringLiteral("<style:font-face style:name=\"DejaVu Sans\""),
              QStringLiteral("style:font-name=\"DejaVu Sans\" fo:font-size=\"9.0pt\""),
              QStringLiteral(
                  "<style:master-page style:name=\"First\" style:page-layout-name=\"A4First\" "
                  "style:next-style-name=\"Standard\">"),
              QStringLiteral("Лист <text:page-number>1</text:page-number> из "
                             "<text:page-count>1</text:page-count>")}) {
            QVERIFY2(report.styles.contains(property), qPrintable(property));
        }
        QVERIFY(!report.styles.contains(QStringLiteral("fo:border=\"0.5mm solid")));  // no frame
        QVERIFY(report.content.contains(QStringLiteral("style:master-page-name=\"First\"")));
        const QRegularExpression width(QStringLiteral("style:column-width=\"(\\d+\\.\\d\\d)mm\""));
        QVERIFY(report.content.count(width) > 10);
        QVERIFY(!report.content.contains(QStringLiteral("rel-column-width")));
        QVERIFY(report.content.contains(
            QStringLiteral("<style:style style:name=\"Table1.A\" "
                           "style:family=\"table-column\"><style:table-column-properties "
                           "style:column-width=\"52.50mm\"/>")));  // 30 % of the 175 mm text width
        // The appendix alone begins a page, under its centred heading: the calculation, the
        // results and the charts flow on from the inputs.
        const QRegularExpression pageBreak(
            QStringLiteral("<style:style style:name=\"(P\\d+)\" style:family=\"paragraph\" "
                           "style:parent-style-name=\"Heading_20_3\">"
                           "<style:paragraph-properties fo:break-before=\"page\" "
                           "fo:text-align=\"center\"/>"));
        const QRegularExpressionMatch breakStyle = pageBreak.match(report.content);
        QVERIFY(breakStyle.hasMatch());
        QCOMPARE(report.content.count(QStringLiteral("fo:break-before=\"page\"")), 1);
        QCOMPARE(report.content.count(QStringLiteral("text:style-name=\"") +
                                      breakStyle.captured(1) + QLatin1Char('"')),
                 1);
        QCOMPARE(report.pdfText.count(QLatin1Char('\f')), 5);
    }

    // In the frame: its line centred 20 mm from the left edge and 5 mm from the others, the text 10
    // mm below it and above the title blocks (tables in the footers), the roles on the cells' left.
    void odtCarriesTheFrameAndTitleBlocks() {
        ReportTitle title =
            Title(QStringLiteral("Жилой дом"), {}, {}, {}, QStringLiteral("Иванов И. И."));
        title.designation = QStringLiteral("ТС-01");
        ReportOptions options;
        options.frame = true;
        const QString styles = Write({}, title, options).styles;
        for (const QString& property :
             {QStringLiteral(
                  "fo:margin-left=\"19.75mm\" fo:margin-top=\"4.75mm\" fo:margin-right=\"4.75mm\" "
                  "fo:margin-bottom=\"4.75mm\" fo:border=\"0.5mm solid #000000\""),
              QStringLiteral("fo:padding-top=\"9.75mm\""),
              QStringLiteral("fo:min-height=\"39.75mm\" fo:margin-top=\"10.00mm\""),
              QStringLiteral("fo:min-height=\"14.75mm\" fo:margin-top=\"10.00mm\""),
              QStringLiteral("<text:p text:style-name=\"Stamp25x100L\">Разраб.</text:p>"),
              QStringLiteral("<table:table table:name=\"Stamp5\""),
              QStringLiteral("<table:table table:name=\"Stamp6\""), QStringLiteral(">ТС-01<"),
              QStringLiteral(">Жилой дом<"), QStringLiteral(">Разраб.<"),
              QStringLiteral(">Иванов И. И.<"), QStringLiteral(">Н. контр.<"),
              QStringLiteral(">Листов<"),
              QStringLiteral(">Расчет тепловых<text:line-break/>нагрузок и расхода газа<"),
              QStringLiteral("<text:page-count>")}) {
            QVERIFY2(styles.contains(property), qPrintable(property));
        }
        QCOMPARE(styles.count(QStringLiteral("<text:page-count>")),
                 1);  // "Листов" on the first sheet only
        QVERIFY(!styles.contains(QStringLiteral("Лист <text:page-number>")));
    }
};

QTEST_MAIN(ReportOdtTest)
#include "report_odt_test.moc"
