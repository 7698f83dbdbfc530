// The time to write the summary of a document of varied buildings, as PDF and as ODT:
//   summary_report_bench [BUILDINGS [FOLDER [pdf|odt]]]
// (default 1000 buildings, the system's temp folder, both files)
// Prints the seconds of building the document and of writing each file; the time a user
// waits for a PDF is the first figure plus the second.
#include <QDir>
#include <QGuiApplication>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "batch/document.h"
#include "ui/report.h"
#include "ui/summary_report.h"

namespace {

using namespace heatload;

std::string Decimal(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    for (char& c : result) {
        if (c == '.') c = ',';
    }
    return result;
}

// Buildings of every purpose, climate and size, the same ones on every run.
std::vector<Building> VariedBuildings(long count) {
    std::mt19937_64 random(20261215);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Building> buildings(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        Building& building = buildings[static_cast<std::size_t>(i)];
        const int purpose = integer(0, 14);
        building.SetDetailText(Detail::Name, "Здание " + std::to_string(i + 1));
        building.SetDetailText(Detail::Address, "ул. Садовая, " + std::to_string(i + 1));
        building.SetInputText(Field::MainEdit2, Decimal(uniform(-55, -5), 1));
        building.SetInputText(Field::MainEdit11, std::to_string(integer(120, 300)));
        building.SetInputText(Field::MainEdit3, Decimal(purpose == 0 ? uniform(100, 50000) : uniform(500, 40000), 1));
        building.SetInputText(Field::MainComboBox1, std::to_string(purpose));
        building.SetInputText(Field::MainEdit7, std::to_string(integer(1, 2000)));
    }
    return buildings;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the process so far, which the other work of a shared machine does not
// lengthen as it does the elapsed time.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    const std::string only = argc > 3 ? argv[3] : "";
    int qtArgc = 3;
    char program[] = "summary_report_bench", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {program, option, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const std::vector<Building> buildings = VariedBuildings(count);
    ReportTitle title{QStringLiteral("Сводный расчет тепловых нагрузок"), QStringLiteral("Квартал"),
                      {}, {}, {}, {}, QDateTime::currentDateTime()};
    // The PDF as the windows and heatload-cli write it: built and printed a building at a time.
    const double processorAtStart = ProcessorSeconds();
    auto start = std::chrono::steady_clock::now();
    if (only != "odt") {
        WriteSummaryPdf(buildings, title, {}, QDir(folder).filePath(QStringLiteral("summary_bench.pdf")));
    }
    const double pdf = SecondsSince(start);
    const double pdfProcessor = ProcessorSeconds() - processorAtStart;
    // The ODT from the whole document.
    start = std::chrono::steady_clock::now();
    if (only != "pdf") {
        const std::unique_ptr<QTextDocument> document = BuildSummaryReport(buildings, title);
        WriteOdt(*document, QDir(folder).filePath(QStringLiteral("summary_bench.odt")));
    }
    const double odt = SecondsSince(start);
    std::printf("%ld buildings: PDF %.2f s (processor %.2f s), ODT %.2f s\n", count, pdf,
                pdfProcessor, odt);
    return 0;
}
