// Opens a large file of buildings in the windows, as a user would, and reports how long the
// buildings window takes to show its first rows and to compute them all, and the peak memory:
//   document_open --full IN.csv OUT.csv   writes IN as a document with every column
//   document_open DOCUMENT.csv            measures opening it (offscreen)
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "bench/printed_dialogs.h"
#include "storage/buildings_document.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"
#include "ui/windows/main_window.h"

namespace {

int WriteFull(const char* in, const char* out) {
    std::ifstream input(in, std::ios::binary);
    const std::vector<heatload::Building> buildings = heatload::ReadBuildings(input);
    std::ofstream(out, std::ios::binary) << heatload::BuildingsFile(buildings);
    return 0;
}

long PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--full") return WriteFull(argv[2], argv[3]);
    if (argc != 2) {
        std::cerr << "usage: document_open DOCUMENT.csv | --full IN.csv OUT.csv\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    heatload::BenchWindows windows;
    heatload::TFormZimbro& main = windows.main;
    heatload::BuildingsWindow& buildings = *main.Buildings();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    if (!main.Files().OpenFile(QString::fromLocal8Bit(argv[1])) || windows.dialogs.failed) return 1;
    buildings.Table().viewport()->repaint();  // the first rows as the window shows them
    const double firstRows = clock.nsecsElapsed() / 1e9;
    while (buildings.Model().Computing()) QApplication::processEvents();
    const double allRows = clock.nsecsElapsed() / 1e9;
    std::printf("buildings: %d\n", buildings.Model().Count());
    std::printf("first rows shown: %.2f s (goal < 2 s)\n", firstRows);
    std::printf("all rows computed: %.2f s\n", allRows);
    std::printf("peak memory: %ld MiB (goal < 300 MiB)\n", PeakMebibytes());
    return 0;
}
