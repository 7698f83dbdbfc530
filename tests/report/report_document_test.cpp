// Tests of the report as a document: wording, rounded and exact figures, charts,
// the rounding of displayed figures.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/quantities.h"
#include "report/building_report.h"
#include "report/figures.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/utf8.h"
#include "tests/common/tool_output.h"
#include "tests/common/worked_runs.h"
#include "tests/report/written_report.h"

using namespace heatload;
using namespace heatload::test;

namespace {

// A figure standing alone in the PDF's text, not as the start of a longer one; the text
// extracted gives a no-break space between groups of digits as a plain one.
bool PdfHasFigure(const QString& pdfText, const QString& figure) {
    // Splits the expected figure at its no-break spaces so that each digit group is escaped on its
    // own; "43 404" written with a no-break space gives the groups "43" and "404".
    QStringList groups = figure.split(QChar(0x00a0));
    for (QString& group : groups) group = QRegularExpression::escape(group);
    // The groups are rejoined with a class that matches a plain or a no-break space, whichever the
    // PDF text gives.
    const QString digits = groups.join(QStringLiteral("[ \\x{00a0}]"));
    // Whitespace or a line edge is required on both sides, so "0,065" does not match the start of
    // "0,0650844519638958".
    return pdfText.contains(
        QRegularExpression(QStringLiteral("(^|\\s)") + digits + QStringLiteral("(\\s|$)")));
}

// The text a worked run holds for a field, decoded from UTF-8 so that it compares with the
// report's QString content.
QString Worked(std::span<const worked::FieldText> run, Field field) {
    return FromUtf8(worked::TextOf(run, field));
}

// U+2212, the minus sign the report writes before negative figures in place of the hyphen.
const QString kMinus(QChar(0x2212));
const QString kNbsp(QChar(0x00a0));

// A figure as the document groups its digits: the spaces written here are no-break spaces.
QString Grouped(const char* figure) { return FromUtf8(figure).replace(QLatin1Char(' '), kNbsp); }

}  // namespace

// Registers ReportTitle with Qt's meta-type system so that it can be carried in a QVariant.
Q_DECLARE_METATYPE(ReportTitle)

class ReportDocumentTest : public QObject {
    Q_OBJECT

  private slots:
    // Rows for RoundedText: the displayed text with its decimal comma, the number of places, and
    // the expected text.
    void roundsTheDisplayedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("rounded");
        // Traced: to three places the digit after 0,065 is 0, below five, so the figure rounds
        // down to 0,065.
        QTest::newRow("heating load to three places") << "0,0650844519638958" << 3 << "0,065";
        QTest::newRow("a five rounds up") << "0,0005" << 3 << "0,001";
        QTest::newRow("below a five rounds down") << "0,000499999" << 3 << "0,000";
        // 2,675 has no exact double, and rounding a parsed double could give 2,67; the expected
        // 2,68 requires rounding on the text's decimal digits.
        QTest::newRow("decimal, not binary: 2,675") << "2,675" << 2 << "2,68";
        QTest::newRow("half away from zero, negative") << "-2,5" << 0 << "-3";
        // -0,0004 rounds to zero at three places, and the result carries no sign rather than
        // "-0,000".
        QTest::newRow("negative rounding to zero loses its sign") << "-0,0004" << 3 << "0,000";
        // Rounding up the trailing 6 carries through the nines into the whole part: 9,9996 becomes
        // 10,000.
        QTest::newRow("carry through the nines") << "9,9996" << 3 << "10,000";
        QTest::newRow("carry adds a digit to a whole number") << "999,5" << 0 << "1000";
        QTest::newRow("whole number gains places") << "2000" << 1 << "2000,0";
        QTest::newRow("annual gas to whole cubic metres") << "43403,7604695671" << 0 << "43404";
        // 1,5E-5 is 0,000015; at five places the 5 in the sixth place rounds up, giving 0,00002.
        QTest::newRow("small E notation") << "1,5E-5" << 5 << "0,00002";
        QTest::newRow("small E notation to zero") << "1E-5" << 3 << "0,000";
        QTest::newRow("negative E notation") << "-3,45E-2" << 2 << "-0,03";
        // A large exponent is expanded into plain digits before the place is added.
        QTest::newRow("large E notation") << "1,5E15" << 1 << "1500000000000000,0";
        // Texts that are not numbers, such as the ventilation note, INF or an empty text, come
        // back unchanged.
        QTest::newRow("no ventilation text kept")
            << "для ж/д не считается" << 3 << "для ж/д не считается";
        QTest::newRow("infinity kept") << "INF" << 3 << "INF";
        QTest::newRow("empty kept") << "" << 3 << "";
    }
    void roundsTheDisplayedText() {
        QFETCH(QString, text);
        QFETCH(int, places);
        QFETCH(QString, rounded);
        // RoundedText works on UTF-8 strings, so the text is converted on the way in and on the
        // way out.
        QCOMPARE(FromUtf8(RoundedText(ToUtf8(text), places)), rounded);
    }

    // Rows for GroupedFigure; the plain spaces written here stand for no-break spaces, swapped in
    // by the test.
    void groupsTheDigitsByThousands_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("six digits") << "238056"
                                    << "238 056";
        QTest::newRow("four digits and decimals") << "1234,5"
                                                  << "1 234,5";
        // Only the whole part is grouped; the digits after the comma keep their unbroken run.
        QTest::newRow("decimals stay whole") << "1234567,891011"
                                             << "1 234 567,891011";
        // The U+2212 minus stays ahead of the first group and is not counted as a digit.
        QTest::newRow("with the minus sign") << "−12000"
                                             << "−12 000";
        QTest::newRow("three digits stay") << "999,999"
                                           << "999,999";
        QTest::newRow("a small figure stays") << "0,065"
                                              << "0,065";
        QTest::newRow("no figure stays") << "для ж/д не считается"
                                         << "для ж/д не считается";
        // Because the test swaps spaces for no-break ones, this input reads "2000" followed by a
        // no-break space and a unit, and it must not be grouped.
        QTest::newRow("a figure with a unit stays") << "2000 м"
                                                    << "2000 м";
    }
    void groupsTheDigitsByThousands() {
        QFETCH(QString, figure);
        QFETCH(QString, grouped);
        // The input and the expectation both get no-break spaces, so the comparison is with what
        // the document writes.
        QCOMPARE(GroupedFigure(figure.replace(QLatin1Char(' '), kNbsp)),
                 grouped.replace(QLatin1Char(' '), kNbsp));
    }

    // Rows for SignificantText at kStepDigits significant digits, with places as a floor on the
    // decimals; the expected texts keep four significant digits.
    void roundsToSignificantDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("rounded");
        // The four significant digits 6508 of 0,0650844… need five places, so the result is
        // 0,06508.
        QTest::newRow("four digits of a small load") << "0,0650844519638958" << 3 << "0,06508";
        // When the floor of places is higher, it wins: six places give 0,065084, five significant
        // digits.
        QTest::newRow("no fewer than the unit's places") << "0,0650844519638958" << 6 << "0,065084";
        // Whole digits are never dropped: 43403,76… at zero places becomes 43404, not 43400.
        QTest::newRow("never into the whole part") << "43403,7604695671" << 0 << "43404";
        QTest::newRow("hundreds keep one place") << "131,210255159214" << 1 << "131,2";
        // The fifth significant digit of -0,00123456 is 5, so 1234 rounds up to 1235 and the sign
        // is kept.
        QTest::newRow("half away from zero") << "-0,00123456" << 0 << "-0,001235";
        // Four significant digits of 9,99996 need three places; rounding at those places carries
        // to 10,000.
        QTest::newRow("a carry") << "9,99996" << 0 << "10,000";
        QTest::newRow("a short figure gains no zeros") << "0,98" << 3 << "0,98";
        QTest::newRow("a whole figure stays") << "2000" << 0 << "2000";
        QTest::newRow("zero stays") << "0" << 3 << "0";
        // Texts in E notation that have fewer digits than kStepDigits come back as written.
        QTest::newRow("E notation with few digits stays") << "1,5E-5" << 3 << "1,5E-5";
        QTest::newRow("no number stays") << "для ж/д не считается" << 3 << "для ж/д не считается";
    }
    void roundsToSignificantDigits() {
        QFETCH(QString, text);
        QFETCH(int, places);
        QFETCH(QString, rounded);
        QCOMPARE(FromUtf8(SignificantText(ToUtf8(text), kStepDigits, places)), rounded);
    }

    // The steps' figures rounded by default, or exact; the appendix exact either way, with the
    // coefficients of the technical sheet.
    void stepsPutInRoundedOrExactFigures_data() {
        QTest::addColumn<int>("substitution");
        QTest::addColumn<QStringList>("inSteps");
        QTest::addColumn<QStringList>("notInSteps");
        // The unit follows its figure after a no-break space, so each expected text matches the
        // pair as the document writes it.
        const QString mw = kNbsp + QStringLiteral("МВт");
        // The rounded mode puts 0,06508, 0,07662 and the grouped 43 404 into the steps and must
        // not put in the full texts of the same figures.
        QTest::newRow("rounded") << static_cast<int>(Substitution::Rounded)
                                 << QStringList{QStringLiteral("0,06508") + mw,
                                                QStringLiteral("(1 + 0,07662)"),
                                                QStringLiteral("43") + kNbsp +
                                                    QStringLiteral("404") + kNbsp +
                                                    QStringLiteral("нм³"),
                                                QStringLiteral("·0,98")}
                                 << QStringList{QStringLiteral("0,0650844519638958") + mw,
                                                QStringLiteral("(1 + 0,0766233255648602)")};
        // In the exact mode it is the reverse: the full texts appear in the steps and the rounded
        // ones do not.
        QTest::newRow("exact") << static_cast<int>(Substitution::Exact)
                               << QStringList{QStringLiteral("0,0650844519638958") + mw,
                                              QStringLiteral("(1 + 0,0766233255648602)"),
                                              QStringLiteral("43403,7604695671") + kNbsp +
                                                  QStringLiteral("нм³")}
                               << QStringList{QStringLiteral("0,06508") + mw,
                                              QStringLiteral("(1 + 0,07662)")};
    }
    void stepsPutInRoundedOrExactFigures() {
        QFETCH(int, substitution);
        QFETCH(QStringList, inSteps);
        QFETCH(QStringList, notInSteps);
        ReportOptions options;
        options.substitution = static_cast<Substitution>(substitution);
        const WrittenReport report = Write({}, Title(), options);
        // The spaces compared as one, since a formula broken across lines has no-break ones.
        const auto spaced = [](QString text) { return text.replace(kNbsp, QStringLiteral(" ")); };
        // The steps' part is the content between the heading ending in " Расчет<" and the one
        // ending in " Результаты расчета<", so figures of the results tables and of the appendix
        // do not count here.
        const QString steps = spaced(report.content.section(QStringLiteral(" Расчет<"), 1)
                                         .section(QStringLiteral(" Результаты расчета<"), 0, 0));
        for (const QString& text : inSteps)
            QVERIFY2(steps.contains(spaced(text)), qPrintable(text));
        for (const QString& text : notInSteps)
            QVERIFY2(!steps.contains(spaced(text)), qPrintable(text));
        // After the appendix heading, the exact texts must stand as whole element content between
        // '>' and '<', whatever the substitution.
        const QString appendix = report.content.section(QStringLiteral(">Приложение А<"), 1);
        for (const QString& exact :
             {QStringLiteral(">0,0650844519638958<"), QStringLiteral(">0,0766233255648602<"),
              QStringLiteral(">43403,7604695671<")}) {
            QVERIFY2(appendix.contains(exact), qPrintable(exact));
        }
    }

    // The figures of the results tables rounded from the displayed text, the exact ones in
    // the appendix, both as cells of the ODT and as words of the PDF.
    void roundedFiguresStandBesideTheExactOnes_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QStringList>("rounded");
        QTest::addColumn<QStringList>("exact");
        // Spans over the worked runs, from which Worked takes the exact texts that the appendix
        // must carry.
        const auto defaults = std::span(worked::kDefaultRun);
        const auto office = std::span(worked::kOfficeRun);
        // The rounded pairs give each load in МВт and then in Гкал/ч; 0,0559198155298389 and
        // 312,507075380883 are the exact texts behind 0,056 and 312,5, and the gas figures are
        // grouped.
        QTest::newRow("default building")
            << 0 << "2000"
            << QStringList{QStringLiteral("0,065"), QStringLiteral("0,056"),  // Q_o, МВт and Гкал/ч
                           QStringLiteral("0,036"), QStringLiteral("0,031"),  // Q_hw
                           QStringLiteral("0,021"), QStringLiteral("0,018"),  // Q_hws
                           QStringLiteral("131,2"), QStringLiteral("112,7"),  // annual heating
                           QStringLiteral("232,5"), QStringLiteral("199,8"),  // annual hot water
                           QStringLiteral("363,7"), QStringLiteral("312,5"),  // annual total
                           Grouped("15 658"),       Grouped("27 746"),       Grouped("43 404"),
                           QStringLiteral("7,8"),   QStringLiteral("6,9"),   QStringLiteral("14,6")}
            << QStringList{
                   Worked(defaults, qty::Q_o),           Worked(defaults, qty::Q_o_year),
                   Worked(defaults, qty::B_year),        Worked(defaults, qty::B),
                   QStringLiteral("0,0559198155298389"), QStringLiteral("312,507075380883")};
        QTest::newRow("office of 12000")
            << 1 << "12000" << QStringList{QStringLiteral("0,282"), QStringLiteral("0,054"),
                                           QStringLiteral("586,1"), QStringLiteral("112,3"),
                                           QStringLiteral("930,9"), QStringLiteral("33,7"),
                                           QStringLiteral("6,5"),   QStringLiteral("47,0")}
            << QStringList{Worked(office, qty::Q_o), Worked(office, qty::Q_v),
                           Worked(office, qty::Q_v_year), Worked(office, qty::B)};
    }
    void roundedFiguresStandBesideTheExactOnes() {
        QFETCH(int, purpose);
        QFETCH(QString, volume);
        QFETCH(QStringList, rounded);
        QFETCH(QStringList, exact);
        // The UTF-8 bytes are held in a named variable so that the pointer handed to Write stays
        // valid for the whole call.
        const QByteArray volumeText = volume.toUtf8();
        const WrittenReport report = Write({purpose, volumeText.constData()}, Title());
        for (const QString& figure : rounded + exact) {
            // Every figure must fill a whole ODT cell and also stand alone as a word of the PDF
            // text.
            QVERIFY2(report.content.contains(OdtCell(figure)), qPrintable(figure));
            QVERIFY2(PdfHasFigure(report.pdfText, figure), qPrintable(figure));
        }
        // The appendix heading breaks the line after "(справочное)" so that the title of the exact
        // values starts a line of its own.
        QVERIFY(report.content.contains(
            QStringLiteral("(справочное)<text:line-break/>Точные значения")));
    }

    // Five places for megawatts give 0,06508 in place of 0,065, and two places for annual gas give
    // 43 403,76.
    void precisionIsTheUsersChoice() {
        ReportOptions options;
        options.precision.megawatts = 5;
        options.precision.gasPerYear = 2;
        const WrittenReport report = Write({}, Title(), options);
        QVERIFY(report.content.contains(OdtCell(QStringLiteral("0,06508"))));
        QVERIFY(report.content.contains(OdtCell(Grouped("43 403,76"))));
        QVERIFY(!report.content.contains(OdtCell(QStringLiteral("0,065"))));
    }

    // The report's own wording: corrected labels, superscript units, one minus sign,
    // non-breaking spaces before units, the square root as a superscript "½".
    void writesCorrectRussian() {
        const WrittenReport report = Write({}, Title());
        const QString& odt = report.content;
        for (const QString& wording :
             {QStringLiteral("Климатические данные"), QStringLiteral("Зона расположения здания"),
              QStringLiteral("Расчетный годовой расход газа на нужды теплоснабжения здания, нм³"),
              QStringLiteral("Расчетный годовой расход газа на горячее водоснабжение, нм³"),
              QStringLiteral("Объем здания по наружному обмеру"), QStringLiteral("МДж/нм³")}) {
            QVERIFY2(odt.contains(wording), qPrintable(wording));
        }
        // Misspelt labels, ASCII units such as "нм3" and " м3", and a "1/2" root must not appear
        // anywhere in the content.
        for (const QString& misspelt :
             {QStringLiteral("Климатичесские"), QStringLiteral("распложения"),
              QStringLiteral("Расченый"), QStringLiteral("нуждны"), QStringLiteral("нм3"),
              QStringLiteral(" м3"), QStringLiteral("1/2")}) {
            QVERIFY2(!odt.contains(misspelt), qPrintable(misspelt));
        }
        // Negative figures with the minus sign, in tables, captions and formulas alike.
        QVERIFY(!odt.contains(QRegularExpression(QStringLiteral("(?<![\\w.])-\\d"))));
        // The design temperature −32 appears as a cell written with U+2212.
        QVERIFY(odt.contains(OdtCell(kMinus + QStringLiteral("32"))));
        // A formula broken across lines keeps its spaces from breaking it elsewhere.
        QVERIFY(QString(odt)
                    .replace(kNbsp, QStringLiteral(" "))
                    .contains(QStringLiteral("(273 + (") + kMinus + QStringLiteral("32))")));
        // A no-break space ties −32 to its unit °С so that they are never split.
        QVERIFY(odt.contains(kMinus + QStringLiteral("32") + kNbsp + QStringLiteral("°С")));
        QVERIFY(odt.contains(QStringLiteral("0,06508") + kNbsp + QStringLiteral("МВт")));
        // The root is found through the style of the span around "½"; the captured name, such as
        // T3, is then looked up among the styles.
        const QRegularExpressionMatch root =
            QRegularExpression(
                QStringLiteral("<text:span text:style-name=\"(T\\d+)\">½</text:span>"))
                .match(odt);
        QVERIFY(root.hasMatch());
        // That style must be a text style whose position is superscript.
        QVERIFY(odt.contains(
            QStringLiteral("style:name=\"") + root.captured(1) +
            QStringLiteral(
                "\" style:family=\"text\"><style:text-properties style:text-position=\"super")));
    }

    // A climate from the directory is cited with its edition wherever the typed one says
    // "введены пользователем": the title block, the sources, the climate inputs, the steps.
    void citesTheClimateSource() {
        // A building whose climate comes from the directory: locality, region and the cited
        // source.
        heatload::Building building;
        building.SetDetailText(Detail::ClimateLocality, "Тверь");
        building.SetDetailText(Detail::ClimateRegion, "Тверская область");
        building.SetDetailText(Detail::ClimateSource, "СП 131.13330.2012, табл. 3.1");
        ReportTitle title = Title();
        // Only the climate citation built from the building goes into the title; the rest of the
        // title stays default.
        title.climate = BuildingTitle({}, building, {}).climate;
        const QString citation =
            QStringLiteral("СП 131.13330.2012, табл. 3.1, «Тверь» (Тверская область)");
        // The citation reads: source, the locality in guillemets, the region in parentheses.
        QCOMPARE(title.climate, citation);
        const QString pdf = Write({}, title).pdfText.simplified();
        QVERIFY(pdf.contains(QStringLiteral("Климатические данные ") + citation));
        // the sources, the caption of the climate inputs and the five steps that use them
        QCOMPARE(pdf.count(QStringLiteral("климатические данные — ") + citation), 7);
        // With a directory climate, the typed-data note must not appear.
        QVERIFY(!pdf.contains(QStringLiteral("введены пользователем;")));
        // The default design temperature, −32, is not Тверь's −29: the remarks say so.
        title.climateRow = BuildingTitle({}, building, {}).climateRow;
        // A non-null climateRow is what makes the report compare its default design temperature
        // with the directory row.
        QVERIFY(title.climateRow != nullptr);
        QVERIFY(Write({}, title).pdfText.simplified().contains(
            QStringLiteral("не совпадает со справочником")));
        // Without a directory climate the report cites the typed data, and the title block's label
        // is not followed at once by a standard's name.
        const QString typed = Write({}, Title()).pdfText.simplified();
        QVERIFY(typed.contains(QStringLiteral("СП 131.13330, введены пользователем")));
        QVERIFY(!typed.contains(QStringLiteral("Климатические данные С")));
    }

    // The hot-water base load has a step of its own with its figure, put into the two steps
    // that use it.
    void everyStepShowsItsResultAndPutsInEarlierOnes() {
        const WrittenReport report = Write({}, Title());
        QVERIFY(
            report.content.contains(QStringLiteral("0,025") + kNbsp + QStringLiteral("Гкал/ч")));
        // The figure 0,025 is substituted into both formulas that take the base load, as the
        // numbers of each step show.
        QVERIFY(report.content.contains(QStringLiteral(" = (1 + 0,25)·0,025·4190/3600 = ")));
        QVERIFY(report.content.contains(
            QStringLiteral(" = 0,025·0,8·(65 − 15)/(60 − 5)·4190/3600 = ")));
        // The PDF text may give the space before the unit as a plain or as a no-break space.
        QVERIFY(
            report.pdfText.contains(QStringLiteral("0,025 Гкал/ч")) ||
            report.pdfText.contains(QStringLiteral("0,025") + kNbsp + QStringLiteral("Гкал/ч")));
        // The steps cite the default, typed climate with its note.
        QVERIFY(report.content.contains(
            QStringLiteral("климатические данные — по СНиП 23-01-99 / СП 131.13330, "
                           "введены пользователем")));
    }

    // Rows: the consumers text, the purpose, whether the charts are drawn, and whether a bar is
    // marked as not calculated; "100,5" is not an integer, so that run stops.
    void chartsAreDrawnForACompletedRunOnly_data() {
        QTest::addColumn<QString>("consumers");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("notCalculated");
        QTest::newRow("residential: ventilation not calculated") << "100" << 0 << true << true;
        QTest::newRow("office: every bar") << "100" << 1 << true << false;
        QTest::newRow("stopped run: no chart") << "100,5" << 0 << false << false;
    }
    void chartsAreDrawnForACompletedRunOnly() {
        QFETCH(QString, consumers);
        QFETCH(int, purpose);
        QFETCH(bool, drawn);
        QFETCH(bool, notCalculated);
        const QByteArray consumerText = consumers.toUtf8();
        // The inputs are given in order: purpose, volume "2000", then the consumers text.
        const WrittenReport report = Write({purpose, "2000", consumerText.constData()}, Title());
        // The PDF holds the charts as vector drawings: their texts are text, no image is embedded.
        for (const QString& axis :
             {QStringLiteral("Тепловая нагрузка, МВт"), QStringLiteral("Расход газа, нм³"),
              QStringLiteral("Расчетные часовые тепловые нагрузки")}) {
            // Each of the three chart texts is in the PDF exactly when the run completes.
            QCOMPARE(report.pdfText.contains(axis), drawn);
        }
        // The image listing holds only its two heading lines, so the PDF embeds no raster image in
        // any case.
        QCOMPARE(report.pdfImages.count(QLatin1Char('\n')), 2);  // the two heading lines only
        // The lookbehind leaves out the ventilation text "для ж/д не считается", so only the note
        // on a chart's bar matches.
        const QRegularExpression barNote(QStringLiteral("(?<!ж/д )не считается"));
        QCOMPARE(report.pdfText.contains(barNote), notCalculated);
        // The ODT holds them as pictures.
        QCOMPARE(report.content.count(QStringLiteral("<draw:image xlink:href=\"Pictures/chart")),
                 drawn ? 2 : 0);
        QCOMPARE(report.odtFiles.contains(QStringLiteral("Pictures/chart2.png")), drawn);
        if (!drawn) {
            QVERIFY(report.pdfText.contains(QStringLiteral("Расчет остановлен")));
            // The stopped run's report carries the conversion's message about '100,5' word for
            // word.
            QVERIFY(
                report.content.contains(QStringLiteral("'100,5' is not a valid integer value.")));
        }
    }
};

// Builds main to run every private slot in turn, each *_data slot feeding the rows of the test
// with its name.
QTEST_MAIN(ReportDocumentTest)
#include "report_document_test.moc"
