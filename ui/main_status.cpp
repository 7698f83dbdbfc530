// The main window's status bar: the results' state, the inputs' warnings, the building shown
// and the document's notice.
#include "ui/main_status.h"

#include <QLabel>
#include <QStatusBar>

#include "engine/input_checks.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// A label that takes the room the bar gives it rather than widening the fixed window; a long
// text is cut, and its tooltip holds it whole.
QLabel* MakeLabel(QStatusBar& bar, const char* name) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

MainStatus::MainStatus(QStatusBar& bar)
    : QObject(&bar),
      results_(MakeLabel(bar, "ResultsState")),
      warnings_(MakeLabel(bar, "InputWarnings")),
      building_(new QLabel(&bar)),
      notice_(new QLabel(&bar)) {
    building_->setObjectName(QStringLiteral("BuildingShown"));
    notice_->setObjectName(QStringLiteral("DocumentNotice"));
    // The state of the results is a label of the bar rather than its message, so that the
    // menus' hints passing over it do not wipe it out.
    bar.addWidget(results_, 3);  // a stop's reason before the warnings, when there is one
    bar.addWidget(warnings_, 2);
    bar.addPermanentWidget(building_);
    bar.addPermanentWidget(notice_);
    results_->hide();
    building_->hide();
    notice_->hide();
}

void MainStatus::ShowResultsState(const QString& why) {
    results_->setText(why);
    results_->setToolTip(why);
    results_->setVisible(!why.isEmpty());  // so that the warnings have the room when it is empty
}

void MainStatus::ShowWarnings(const InputWarnings& warnings) {
    const auto all = warnings.All();
    if (all.empty()) {
        warnings_->clear();
        warnings_->setToolTip({});
        return;
    }
    const QString first = FromUtf8(all.front().message);
    warnings_->setText(all.size() == 1 ? QStringLiteral("Замечание: ") + first
                                       : QStringLiteral("Замечание 1 из %1: ").arg(all.size()) + first);
    QString tooltip;
    for (const InputWarning& warning : all) {
        if (!tooltip.isEmpty()) tooltip += QLatin1Char('\n');
        tooltip += FromUtf8(warning.message);
    }
    warnings_->setToolTip(tooltip);
}

void MainStatus::ShowBuilding(int index, int count, const QString& name, bool hasFile) {
    building_->setVisible(count > 1 || hasFile);
    QString text = QStringLiteral("Здание %1 из %2").arg(index + 1).arg(count);
    if (!name.trimmed().isEmpty()) text += QStringLiteral(": «") + name.trimmed() + QStringLiteral("»");
    building_->setText(text);
}

void MainStatus::ShowNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

}  // namespace heatload
