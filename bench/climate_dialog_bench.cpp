// The climate dialog's answer to each key with a directory of 10 000 localities of the user's
// beside the built-in one (offscreen): the time from the key to the list and the values
// painted, against the goal of one frame (16 ms), and the directory's search alone in the same
// run as the floor.
//   climate_dialog_bench [LOCALITIES]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "report/utf8.h"
#include "storage/climate_table.h"
#include "ui/widgets/climate_dialog.h"

namespace {

// A directory of `count` localities in `count / 100` regions, named so that the queries below
// find many of them: "Регион 17", "Тверца 1703" …
heatload::ClimateDirectory Generated(int count) {
    std::ostringstream file;
    file << "region;locality;t5_092;duration_8;mean_8;wind_jan_max;wind_mean_8;note;source\r\n";
    const char* stems[] = {"Тверца", "Новоселки", "Березовка", "Ключевое", "Александровка"};
    for (int i = 0; i < count; ++i) {
        file << "Регион " << i / 100 << ';' << stems[i % 5] << ' ' << i << ";-" << 20 + i % 30
             << ';' << 180 + i % 100 << ";-" << i % 10 << ",5;" << 1 + i % 7 << ",2;" << 2 + i % 5
             << ",1;;Справочник "
             << "проверки\r\n";
    }
    std::istringstream in(file.str());
    return heatload::ClimateDirectory::Read(in, {});
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 10000;
    const heatload::ClimateDirectory own = Generated(count);
    heatload::ClimateDialog dialog({&own, &heatload::BuiltInClimate()},
                                   heatload::WindColumn::Period);
    dialog.show();
    QApplication::processEvents();
    auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("ClimateSearch"));
    const std::vector<QString> queries = {QStringLiteral("тверца 17"), QStringLiteral("березовка"),
                                          QStringLiteral("регион 9"), QStringLiteral("новосел")};
    std::vector<double> keys, floor;
    volatile std::size_t found = 0;  // the floor's results are used, so that it is not left out
    QElapsedTimer clock;
    for (int round = 0; round < 5; ++round) {
        for (const QString& query : queries) {
            for (qsizetype typed = 1; typed <= query.size(); ++typed) {
                clock.start();
                search->setText(query.left(typed));  // as a key typed at the end would leave it
                dialog.repaint();
                keys.push_back(clock.nsecsElapsed() / 1e6);
                clock.start();
                const std::string key = heatload::ToUtf8(query.left(typed));
                found =
                    found + own.Search(key).size() + heatload::BuiltInClimate().Search(key).size();
                floor.push_back(clock.nsecsElapsed() / 1e6);
            }
            search->clear();
        }
    }
    std::printf(
        "%d localities: per key median %.2f ms, slowest %.2f ms (goal < 16 ms); "
        "the search alone %.2f ms, the key %.1f x the search\n",
        count + static_cast<int>(heatload::BuiltInClimate().Rows().size()), Median(keys),
        *std::max_element(keys.begin(), keys.end()), Median(floor), Median(keys) / Median(floor));
    return 0;
}
