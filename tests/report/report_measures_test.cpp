// The report's font measured alike on every system: the widths and the line of DejaVu Sans as
// the report's layout takes them are the font's own, unhinted, so Linux and Windows (under
// Wine, with the desktop program's and the command line's font engines) give the same figures
// to the last digit, and a line breaks at the same word on both.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtTest>

#include "report/lettering.h"
#include "report/page.h"
#include "report/shipped_fonts.h"

using namespace heatload;

namespace {

const QString kPhrase = QStringLiteral("Расчетная тепловая нагрузка отопления здания, 1 234,5 МВт");

QString Figure(double value) { return QString::number(value, 'g', 17); }

}  // namespace

class ReportMeasuresTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
#ifdef _WIN32
        // The faces shipped beside the program, loaded by it before the first measure.
        LoadShippedFonts();
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
#endif
    }

    void widthsAreTheFontsOwn_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("width");
        QTest::newRow("regular") << false << "163.14726562499999";
        QTest::newRow("bold") << true << "178.296171875";
    }
    void widthsAreTheFontsOwn() {
        QFETCH(bool, bold);
        QFETCH(QString, width);
        QCOMPARE(Figure(TextWidthMm(kPhrase, 5, bold)), width);
    }

    // The document's text as the PDF's layout takes it: 10 pt at 1 200 dots to the inch.
    void documentLineIsTheFontsOwn() {
        QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
        font.setPixelSize(167);
        const QFontMetricsF metrics(font);
        QCOMPARE(Figure(metrics.horizontalAdvance(kPhrase)), QStringLiteral("5448.78125"));
        QCOMPARE(Figure(metrics.height()), QStringLiteral("194.40625"));
    }
};

// The desktop program's start: its font engine chosen before the application object exists.
int main(int argc, char** argv) {
    ChooseFontEngine(argc, argv);
    QGuiApplication application(argc, argv);
    ReportMeasuresTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "report_measures_test.moc"
