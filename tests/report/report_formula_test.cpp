// Tests of a step's formula line broken across lines: after an equals sign, a plus, a minus or
// a multiplication outside brackets, the sign repeated at the start of the new line.
#include <QtTest>

#include "report/formula_lines.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

const QChar kNbsp(0x00a0);

// Q_o = a + b·c·(d − e) = 5 МВт, its result bold.
FormulaText Sample() {
    return {{QStringLiteral("Q")},
            {QStringLiteral("o"), FormulaRun::Style::Sub},
            {QStringLiteral(" = a + b·c·(d − e) = ")},
            {QStringLiteral("5") + kNbsp + QStringLiteral("МВт"), FormulaRun::Style::Bold}};
}

// The lines of the steps' section of a PDF's text, blank ones and the sheets' numbers left out.
QStringList StepLines(const QString& pdfText) {
    QStringList lines;
    const QString steps = pdfText.section(QStringLiteral("Расчет\n"), 1)
                              .section(QStringLiteral("Результаты расчета"), 0, 0);
    for (const QString& line : steps.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("Лист ")))
            lines << line.trimmed().replace(kNbsp, QLatin1Char(' '));
    }
    return lines;
}

}  // namespace

class ReportFormulaTest : public QObject {
    Q_OBJECT

  private slots:
    // A line that fits stays as it was; one that fits nowhere is broken at every sign outside
    // the brackets, each new line beginning with its sign, × for a multiplication.
    void breaksAtTheSignsOutsideBrackets() {
        QCOMPARE(FormulaLinesHtml(Sample(), 10000),
                 QStringLiteral("Q<sub>o</sub> = a + b·c·(d − e) = <b>5") + kNbsp +
                     QStringLiteral("МВт</b>"));
        QCOMPARE(FormulaLinesHtml(Sample(), 1),
                 QStringLiteral("Q<sub>o</sub> =<br/>=") + kNbsp + QStringLiteral("a +<br/>+") +
                     kNbsp + QStringLiteral("b·<br/>×") + kNbsp + QStringLiteral("c·<br/>×") +
                     kNbsp + QStringLiteral("(d − e) =<br/>=") + kNbsp + QStringLiteral("<b>5") +
                     kNbsp + QStringLiteral("МВт</b>"));
    }

    // In a report whose figures are exact the long formulas break: every line of the
    // calculation that begins with a sign follows one that ends with it, no line ends with a
    // sign the next does not repeat, and the ODT breaks its lines where the PDF does.
    void reportRepeatsTheSignOnTheNewLine_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QByteArray>("volume");
        QTest::addColumn<int>("substitution");
        const int exact = static_cast<int>(Substitution::Exact);
        QTest::newRow("bath-house, exact figures") << 9 << QByteArray("123456,5") << exact;
        QTest::newRow("office, exact figures") << 1 << QByteArray("123456,5") << exact;
        QTest::newRow("residential, rounded figures")
            << 0 << QByteArray("2000") << static_cast<int>(Substitution::Rounded);
    }
    void reportRepeatsTheSignOnTheNewLine() {
        QFETCH(int, purpose);
        QFETCH(QByteArray, volume);
        QFETCH(int, substitution);
        ReportOptions options;
        options.substitution = static_cast<Substitution>(substitution);
        const WrittenReport report = Write({purpose, volume.constData()}, Title(), options);
        const QStringList lines = StepLines(report.pdfText);
        QVERIFY(lines.size() > 50);
        int repeated = 0;
        const QRegularExpression sign(QStringLiteral("^([=+−×]) "));
        const QRegularExpression ending(QStringLiteral(" [=+−]$|·$"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QRegularExpressionMatch begins = sign.match(lines[i]);
            const QString previous = lines[i - 1];
            if (begins.hasMatch()) {
                const QString end = begins.captured(1) == QStringLiteral("×") ? QStringLiteral("·")
                                                                              : begins.captured(1);
                QVERIFY2(previous.endsWith(end), qPrintable(previous + " / " + lines[i]));
                ++repeated;
            } else {
                QVERIFY2(!ending.match(previous).hasMatch(),
                         qPrintable(previous + " / " + lines[i]));
            }
        }
        QVERIFY(repeated >= 2);
        const QString steps = report.content.section(QStringLiteral(" Расчет<"), 1)
                                  .section(QStringLiteral(" Результаты расчета<"), 0, 0);
        QCOMPARE(
            steps.count(QRegularExpression(QStringLiteral("<text:line-break/>[=+−×]") + kNbsp)),
            repeated);
    }
};

QTEST_MAIN(ReportFormulaTest)
#include "report_formula_test.moc"
