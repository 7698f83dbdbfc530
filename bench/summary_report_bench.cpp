// The time to write the summary of a document of buildings, as PDF and as ODT:
//   generate_buildings 1000 > 1k.csv
//   summary_report_bench 1k.csv [FOLDER [pdf|odt]]
// (the system's temp folder and both files by default). Prints the seconds from the buildings
// to each written file.
#include <QDir>
#include <QGuiApplication>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "batch/document.h"
#include "report/odt.h"
#include "report/summary.h"

namespace {

using namespace heatload;

// The buildings of a file, as the windows open it.
std::vector<Building> BuildingsOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return ReadBuildings(in);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the process so far, which the other work of a shared machine does not
// lengthen as it does the elapsed time.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: summary_report_bench BUILDINGS.csv [FOLDER [pdf|odt]]\n");
        return 2;
    }
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    const std::string only = argc > 3 ? argv[3] : "";
    int qtArgc = 3;
    char program[] = "summary_report_bench", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {program, option, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const std::vector<Building> buildings = BuildingsOf(argv[1]);
    const std::size_t count = buildings.size();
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
    std::printf("%zu buildings: PDF %.2f s (processor %.2f s), ODT %.2f s\n", count, pdf,
                pdfProcessor, odt);
    return 0;
}
