// The time and the memory to write the summary of a document of buildings, as PDF and as ODT:
//   generate_buildings 1000 > 1k.csv
//   summary_report_bench 1k.csv [FOLDER [pdf|odt]]   the seconds to each written file
//   summary_report_bench --memory 1k.csv [pdf|odt]   the peak memory of the summary of the
//       file's first half and of the whole file, each in a process of its own, and the growth
//       per building between them
//   summary_report_bench --one-pass 1k.csv           the PDF's time per building, its sheets
//       numbered "из M", against the same PDF printed in one pass without the count, in one run
// (the system's temp folder and both files by default).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "report/odt.h"
#include "report/print.h"
#include "report/printed_sheet.h"
#include "report/sink_stream.h"
#include "report/summary.h"
#include "storage/buildings_document.h"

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

// The peak resident memory of the process so far, in KiB.
long PeakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

ReportTitle BenchTitle() {
    return {QStringLiteral("Сводный расчет тепловых нагрузок"),
            QStringLiteral("Квартал"),
            {},
            {},
            {},
            {},
            QDateTime::currentDateTime()};
}

struct OffscreenApplication {
    int argc = 3;
    char program[21] = "summary_report_bench";
    char option[10] = "-platform";
    char platform[10] = "offscreen";
    char* argv[4] = {program, option, platform, nullptr};
    QGuiApplication application{argc, argv};
};

// The summary written into a file of the folder, the PDF or the ODT.
void WriteSummary(std::span<const Building> buildings, const QString& folder, bool odt) {
    const ReportTitle title = BenchTitle();
    if (odt) {
        WriteSummaryOdt(buildings, title, {},
                        QDir(folder).filePath(QStringLiteral("summary_bench.odt")));
    } else {
        WriteSummaryPdf(buildings, title, {},
                        QDir(folder).filePath(QStringLiteral("summary_bench.pdf")));
    }
}

// The peak memory of a process of its own that writes the summary of the first `count`.
long PeakOfSummary(std::span<const Building> buildings, bool odt) {
    const pid_t child = fork();
    if (child == 0) {
        const OffscreenApplication application;
        WriteSummary(buildings, QDir::tempPath(), odt);
        std::_Exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the summary's process failed\n");
        std::exit(1);
    }
    return usage.ru_maxrss;
}

int Memory(const char* path, bool odt) {
    const std::vector<Building> buildings = BuildingsOf(path);
    const std::size_t half = buildings.size() / 2;
    const std::span<const Building> all(buildings);
    const long first = PeakOfSummary(all.first(half), odt);
    const long second = PeakOfSummary(all.first(2 * half), odt);
    std::printf(
        "%s: %zu buildings: peak %.1f MB; %zu buildings: peak %.1f MB; %.2f KB a building\n",
        odt ? "ODT" : "PDF", half, first / 1024.0, 2 * half, second / 1024.0,
        half > 0 ? static_cast<double>(second - first) * 1.024 / static_cast<double>(half) : 0.0);
    return 0;
}

// Each part laid out once and printed, as the summary was before its sheets were counted.
void PrintInOnePass(const SummaryPdfParts& parts, SinkStream& stream) {
    QPdfWriter pdf(&stream);
    pdf.setResolution(96);
    std::unique_ptr<QTextDocument> first = parts.Part(0);
    const SheetStamp stamp = StampOf(*first);
    SheetPrinter printer(pdf, stamp, 0);
    SheetPlacement placement(stamp.framed);
    printer.Print(*first, placement.Place(LaidOutFlow(*first, stamp.framed), IsLandscape(*first)));
    first.reset();
    for (std::size_t i = 1; i < parts.Count(); ++i) {
        const std::unique_ptr<QTextDocument> part = parts.Part(i);
        printer.Print(*part, placement.Place(LaidOutFlow(*part, stamp.framed), IsLandscape(*part)));
    }
    printer.End();
}

// Seconds to write the summary into a file, in one pass or with its sheets counted.
double SecondsToPrint(std::span<const Building> buildings, bool onePass) {
    const ReportTitle title = BenchTitle();
    std::ofstream file(
        QDir(QDir::tempPath()).filePath(QStringLiteral("summary_bench.pdf")).toStdString(),
        std::ios::binary);
    SinkStream stream([&](std::string_view bytes) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    const auto start = std::chrono::steady_clock::now();
    if (onePass) {
        const SummaryPdfParts parts(buildings, title, {});
        PrintInOnePass(parts, stream);
    } else {
        PrintSummaryPdf(buildings, title, {}, stream);
    }
    stream.Finish();
    return SecondsSince(start);
}

int AgainstOnePass(const char* path) {
    const OffscreenApplication application;
    const std::vector<Building> buildings = BuildingsOf(path);
    const double count = static_cast<double>(std::max<std::size_t>(1, buildings.size()));
    // Each way twice, alternating, the better of each kept: the machine's other work comes and
    // goes.
    double onePass = 1e9;
    double counted = 1e9;
    for (int round = 0; round < 2; ++round) {
        onePass = std::min(onePass, SecondsToPrint(buildings, true));
        counted = std::min(counted, SecondsToPrint(buildings, false));
    }
    std::printf(
        "%zu buildings: numbered %.1f ms a building, one pass %.1f ms a building: %.2f times\n",
        buildings.size(), 1000 * counted / count, 1000 * onePass / count, counted / onePass);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--memory") == 0) {
        return Memory(argv[2], argc > 3 && std::strcmp(argv[3], "odt") == 0);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--one-pass") == 0) return AgainstOnePass(argv[2]);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: summary_report_bench BUILDINGS.csv [FOLDER [pdf|odt]]\n"
                     "       summary_report_bench --memory BUILDINGS.csv [pdf|odt]\n"
                     "       summary_report_bench --one-pass BUILDINGS.csv\n");
        return 2;
    }
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    const std::string only = argc > 3 ? argv[3] : "";
    const OffscreenApplication application;
    const std::vector<Building> buildings = BuildingsOf(argv[1]);
    // The PDF and the ODT as the windows and heatload-cli write them: a building at a time.
    const double processorAtStart = ProcessorSeconds();
    auto start = std::chrono::steady_clock::now();
    if (only != "odt") WriteSummary(buildings, folder, false);
    const double pdf = SecondsSince(start);
    const double pdfProcessor = ProcessorSeconds() - processorAtStart;
    start = std::chrono::steady_clock::now();
    if (only != "pdf") WriteSummary(buildings, folder, true);
    const double odt = SecondsSince(start);
    std::printf("%zu buildings: PDF %.2f s (processor %.2f s), ODT %.2f s; peak memory %.1f MB\n",
                buildings.size(), pdf, pdfProcessor, odt, PeakKib() / 1024.0);
    return 0;
}
