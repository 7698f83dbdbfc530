// The reports of four buildings and the summary of five, byte for byte as the program wrote
// them before: the PDF's text as a reader extracts it and the ODT's content.xml.
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/quantities.h"
#include "report/building_report.h"
#include "report/odt.h"
#include "report/pdf.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "tests/common/tool_output.h"
#include "tests/golden/golden_files.h"
#include "tests/report/written_report.h"

using namespace heatload;

namespace {

// One fixed moment for every title, including the summary's after SummaryTitle, so the
// byte-for-byte comparison sees the same date whenever the test runs.
const QDateTime kCalculated(QDate(2026, 12, 17), QTime(9, 0));

using Inputs = std::vector<std::pair<Field, std::string>>;

// A headless run of the default building with the inputs changed, and its report.
std::unique_ptr<QTextDocument> RunReport(const Inputs& inputs, const ReportTitle& title,
                                         const ReportOptions& options) {
    // Choice fields take their text as an index read with std::stoi, so "9" selects the tenth
    // purpose; every other field takes the text as typed, with a decimal comma as in "28,5".
    FieldSet fields;
    for (const auto& [field, text] : inputs) {
        if (IsChoice(field)) {
            fields.Select(field, std::stoi(text));
        } else {
            fields.SetFieldText(field, text);
        }
    }
    // The engine fills these coefficients during the run, and BuildReport reads them and the
    // fields afterwards, so the report shows what the run left in both.
    CoefficientValues coefficients;
    const ReferenceGrids grids = LoadReferenceGrids();
    Engine engine(grids, fields, coefficients);
    QString failure;
    // A Failure stops the run part way; its message and context become the failure text that
    // BuildReport writes into the report, while a finished run leaves the text empty.
    try {
        engine.Button1Click();
    } catch (const Failure& stopped) {
        failure = FromUtf8(ErrorBoxText(stopped) + " " + stopped.Context());
    }
    return BuildReport(fields, coefficients, title, options, failure);
}

// The PDF's text and the ODT's content of a document written both ways.
std::pair<QString, QString> Written(const QTextDocument& document) {
    // The folder and both files are removed when it goes out of scope, so both outputs are read by
    // Run inside the return statement, before that happens.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    const QString odt = folder.filePath(QStringLiteral("report.odt"));
    WritePdf(document, pdf);
    WriteOdt(document, odt);
    // Each tool writes to standard output: pdftotext the PDF's text laid out as on the sheet,
    // unzip -p only the content.xml held inside the ODT archive.
    return {
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}),
        Run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")})};
}

void Compare(const QString& name, const QString& actual) {
    // An empty result means the output matches its golden file; otherwise the difference's text
    // becomes the failure message.
    const std::optional<std::string> difference = golden::Difference(ToUtf8(name), ToUtf8(actual));
    QVERIFY2(!difference, difference ? difference->c_str() : "");
}

}  // namespace

// QTest::addColumn needs these types registered with the meta-type system before they can be used
// as column types.
Q_DECLARE_METATYPE(Inputs)
Q_DECLARE_METATYPE(ReportTitle)

class ReportGoldenTest : public QObject {
    Q_OBJECT

  private slots:
    void reportOfOneBuilding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<ReportTitle>("title");
        QTest::addColumn<int>("places");
        // Only the heading and the calculation time are given; the other entries of the title are
        // left empty.
        const ReportTitle plain{
            QStringLiteral("Расчет тепловых нагрузок"), {}, {}, {}, {}, {}, kCalculated};
        const ReportTitle full{QStringLiteral("Расчет тепловых нагрузок"),
                               QStringLiteral("Жилой дом №2"),
                               QStringLiteral("г. Тверь, ул. Садовая, 5"),
                               QStringLiteral("МУП «Теплосеть»"),
                               QStringLiteral("ООО «Проект & К»"),
                               QStringLiteral("Иванов И. И."),
                               kCalculated};
        // Every row reports with three decimal places for megawatts except the bath-house, which
        // checks six.
        QTest::newRow("residential default")
            << QStringLiteral("report-residential") << Inputs{} << plain << 3;
        QTest::newRow("office with its title block")
            << QStringLiteral("report-office")
            << Inputs{{qty::purpose, "1"}, {qty::V, "12000"}, {qty::t_o, "-35"}} << full << 3;
        QTest::newRow("bath-house, settings changed, more places")
            << QStringLiteral("report-bath-house")
            << Inputs{{qty::purpose, "9"}, {qty::V, "7000"},
                      {qty::t_o, "-28,5"}, {qty::hot_water_source, "1"},
                      {qty::risers, "1"},  {qty::zone, "2"},
                      {qty::Q_n, "35,5"}}
            << full << 6;
        // Zero in Q_n makes the engine stop, so this golden file holds the report of a stopped
        // run.
        QTest::newRow("a stopped run")
            << QStringLiteral("report-stopped") << Inputs{{qty::Q_n, "0"}} << full << 3;
    }
    void reportOfOneBuilding() {
        QFETCH(QString, name);
        QFETCH(Inputs, inputs);
        QFETCH(ReportTitle, title);
        QFETCH(int, places);
        ReportOptions options;
        options.precision.megawatts = places;
        // The document returned by RunReport lives until the end of this statement, long enough
        // for Written to write and read both files.
        const auto [pdf, content] = Written(*RunReport(inputs, title, options));
        Compare(name + QStringLiteral(".pdf.txt"), pdf);
        Compare(name + QStringLiteral(".content.xml"), content);
    }

    void summaryOfFiveBuildings() {
        const std::vector<Building> buildings = test::FiveBuildings();
        ReportTitle title = SummaryTitle(buildings, QStringLiteral("квартал"));
        title.calculated = kCalculated;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("summary.pdf"));
        const QString odt = folder.filePath(QStringLiteral("summary.odt"));
        // The summary writers work straight from the buildings and take empty options, without a
        // document built here.
        WriteSummaryPdf(buildings, title, {}, pdf);
        WriteSummaryOdt(buildings, title, {}, odt);
        Compare(QStringLiteral("summary.pdf.txt"),
                Run(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
        Compare(QStringLiteral("summary.content.xml"),
                Run(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
    }
};

QTEST_MAIN(ReportGoldenTest)
#include "report_golden_test.moc"
