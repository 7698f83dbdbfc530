// Undo and the recovery copy in a large document, as the windows do them (offscreen): the time
// of one undo of each kind of change, and of writing the recovery copy, split into the part on
// the windows' thread and the whole until the file is written.
//   document_history DOCUMENT.csv
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <numeric>
#include <vector>

#include "bench/printed_dialogs.h"
#include "engine/quantities.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "storage/whole_file.h"
#include "ui/document/document_files.h"
#include "ui/document/document_recovery.h"
#include "ui/document/document_session.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"
#include "ui/windows/main_window.h"

namespace {

constexpr int kRounds = 5;

// The seconds an action takes until both windows have painted what it changed.
double Seconds(heatload::TFormZimbro& main, QTableView& table,
               const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    table.viewport()->repaint();
    main.repaint();
    return clock.nsecsElapsed() / 1e9;
}

double Median(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// The figures and their ratio to the floor measured in the same run.
void Print(const char* what, const std::vector<double>& seconds, double floor) {
    std::printf("%-40s median %.3f s, slowest %.3f s (goal < 0.2 s), %.1f x floor\n", what,
                Median(seconds), *std::max_element(seconds.begin(), seconds.end()),
                Median(seconds) / floor);
}

void WaitForComputing(heatload::BuildingsModel& model) {
    while (model.Computing()) QApplication::processEvents();
}

// One undo of each kind of change, each round on the document as it was.
void MeasureUndo(heatload::TFormZimbro& main, heatload::PrintedDialogs& dialogs) {
    heatload::DocumentSession& document = main.Document();
    QTableView& table = main.Buildings()->Table();
    const int count = static_cast<int>(document.Buildings().size());
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    auto* volume = main.findChild<QLineEdit*>(QStringLiteral("Edit3"));
    std::vector<double> painted, typed, removed, setForAll, setting;
    for (int round = 0; round < kRounds; ++round) {
        painted.push_back(Seconds(main, table, [] {}));
        volume->setText(QString::number(3000 + round));
        typed.push_back(Seconds(main, table, [&] { document.History().undo(); }));
        document.Remove(count / 2);
        removed.push_back(Seconds(main, table, [&] { document.History().undo(); }));
        dialogs.fieldValue = heatload::FieldValue{heatload::qty::t_o, std::to_string(-30 - round)};
        setting.push_back(Seconds(main, table, [&] { document.SetForBuildings(all); }));
        setForAll.push_back(Seconds(main, table, [&] { document.History().undo(); }));
        WaitForComputing(main.Buildings()->Model());
    }
    // Floor: both windows painted, with nothing changed.
    const double paint = Median(painted);
    std::printf("floor, both windows painted: %.3f s\n", paint);
    Print("undo of a typed field:", typed, paint);
    Print("undo of a deleted building:", removed, paint);
    Print("a field set for every building:", setting, paint);
    Print("undo of it (rows then computed in slices):", setForAll, paint);
}

// The recovery copy after a building is added: the windows' thread copies the buildings when
// it next handles its events, the worker makes the file and writes it.
void MeasureRecoveryCopy(heatload::DocumentSession& document) {
    const QTemporaryDir folder;
    heatload::DocumentRecovery recovery(document, folder.path());
    std::vector<double> windows, whole;
    for (int round = 0; round < kRounds; ++round) {
        bool written = false;
        const QMetaObject::Connection done = QObject::connect(
            &recovery, &heatload::DocumentRecovery::Written, [&] { written = true; });
        QElapsedTimer clock;
        clock.start();
        document.Add();
        QApplication::processEvents();
        windows.push_back(clock.nsecsElapsed() / 1e9);
        while (!written) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(done);
        whole.push_back(clock.nsecsElapsed() / 1e9);
    }
    // Floor: the same buildings copied and their file written in one go, on this thread.
    std::vector<double> direct;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const std::vector<heatload::Building> buildings = document.Buildings();
        heatload::WriteWholeBytes(heatload::ToUtf8(folder.filePath(QStringLiteral("floor.csv"))),
                                  heatload::BuildingsFile(buildings));
        direct.push_back(clock.nsecsElapsed() / 1e9);
    }
    const double floor = Median(direct);
    std::printf("recovery copy: %.1f MB; floor, copied and written on one thread: %.3f s\n",
                QFileInfo(recovery.CopyPath()).size() / 1e6, floor);
    Print("recovery copy, on the windows' thread:", windows, floor);
    Print("recovery copy, until it is written:", whole, floor);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: document_history DOCUMENT.csv\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    heatload::BenchWindows windows;
    heatload::TFormZimbro& main = windows.main;
    heatload::PrintedDialogs& dialogs = windows.dialogs;
    if (!main.Files().OpenFile(QString::fromLocal8Bit(argv[1])) || dialogs.failed) return 1;
    WaitForComputing(main.Buildings()->Model());
    std::printf("buildings: %zu\n", main.Document().Buildings().size());
    MeasureUndo(main, dialogs);
    MeasureRecoveryCopy(main.Document());
    return 0;
}
