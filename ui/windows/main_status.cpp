// The main window's status bar: the results' state, the inputs' warnings, the building shown
// and the document's notice, sharing the bar's width.
#include "ui/windows/main_status.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "engine/input_checks.h"
#include "report/utf8.h"

namespace heatload {
namespace {

// Room the bar keeps around its items: the size grip, the margins and the spacing.
constexpr int kBarPadding = 32;

// A label that takes the room the bar gives it rather than widening the fixed window; a long
// text is cut, and its tooltip holds it whole.
QLabel* MakeLabel(QStatusBar& bar, const char* name) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

int WidthOf(const QLabel& label, const QString& text) {
    return text.isEmpty() ? 0
                          : label.fontMetrics().horizontalAdvance(text) + 2 * label.margin() + 4;
}

}  // namespace

QString ShortenedNotice(const QString& notice, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(notice) <= width) return notice;
    const qsizetype open = notice.lastIndexOf(QChar(u'«'));
    const qsizetype close = notice.indexOf(QChar(u'»'), open + 1);
    if (open < 0 || close < 0) return metrics.elidedText(notice, Qt::ElideRight, width);
    const QString before = notice.left(open + 1);
    const QString after = notice.mid(close);
    const int room = width - metrics.horizontalAdvance(before + after);
    const QString quoted = notice.mid(open + 1, close - open - 1);
    const QString cut = metrics.elidedText(quoted, Qt::ElideMiddle, std::max(room, 0));
    if (room <= 0 || cut.isEmpty()) return metrics.elidedText(notice, Qt::ElideRight, width);
    return before + cut + after;
}

MainStatus::MainStatus(QStatusBar& bar)
    : QObject(&bar),
      bar_(bar),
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
    connect(&bar, &QStatusBar::messageChanged, this, &MainStatus::MessageChanged);
    bar.installEventFilter(this);
}

void MainStatus::ShowResultsState(const QString& why) {
    results_->setText(why);
    results_->setToolTip(why);
    results_->setVisible(!why.isEmpty());  // so that the warnings have the room when it is empty
    Share();
}

void MainStatus::ShowWarnings(const InputWarnings& warnings) {
    const auto all = warnings.All();
    warnings_->setVisible(!all.empty());  // else its share of the bar is the results' state's
    if (all.empty()) {
        warnings_->clear();
        warnings_->setToolTip({});
        Share();
        return;
    }
    const QString first = FromUtf8(all.front().message);
    warnings_->setText(all.size() == 1
                           ? QStringLiteral("Замечание: ") + first
                           : QStringLiteral("Замечание 1 из %1: ").arg(all.size()) + first);
    QString tooltip;
    for (const InputWarning& warning : all) {
        if (!tooltip.isEmpty()) tooltip += QLatin1Char('\n');
        tooltip += FromUtf8(warning.message);
    }
    warnings_->setToolTip(tooltip);
    Share();
}

void MainStatus::ShowBuilding(int index, int count, const QString& name, bool hasFile) {
    building_->setVisible(count > 1 || hasFile);
    buildingShort_ = QStringLiteral("Здание %1 из %2").arg(index + 1).arg(count);
    buildingText_ = buildingShort_;
    if (!name.trimmed().isEmpty())
        buildingText_ += QStringLiteral(": «") + name.trimmed() + QStringLiteral("»");
    building_->setToolTip(buildingText_);
    Share();
}

void MainStatus::ShowNotice(const QString& text) {
    noticeText_ = text;
    notice_->setToolTip(text);
    notice_->setVisible(!text.isEmpty());
    Share();
}

void MainStatus::NextAction() {
    if (!fresh_) bar_.clearMessage();
}

// A message is fresh until the events of the action that posted it are done.
void MainStatus::MessageChanged(const QString& message) {
    fresh_ = !message.isEmpty();
    if (fresh_) QTimer::singleShot(0, this, [this] { fresh_ = false; });
    Share();
}

bool MainStatus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Share();
    return QObject::eventFilter(watched, event);
}

// What was said comes first: the message, or the results' state and the warnings; then the
// building's number, the notice and the building's name share what is left. Until the bar is
// shown there is nothing to share, and every text stands whole.
void MainStatus::Share() {
    if (!bar_.isVisible()) {
        notice_->setText(noticeText_);
        building_->setText(buildingText_);
        return;
    }
    const QString message = bar_.currentMessage();
    const QString state = results_->isVisible() ? results_->text() : QString();
    const int said = message.isEmpty()
                         ? WidthOf(*results_, state) + WidthOf(*warnings_, warnings_->text())
                         : WidthOf(*building_, message);
    int room = bar_.width() - kBarPadding - said;
    if (building_->isVisibleTo(&bar_)) room -= WidthOf(*building_, buildingShort_);
    // The results' state before the warnings: whole where the bar can hold it.
    results_->setMinimumWidth(
        std::min(WidthOf(*results_, state), std::max(0, room + WidthOf(*results_, state))));
    const int noticeWidth =
        std::min(WidthOf(*notice_, noticeText_), std::max(room, bar_.width() / 3));
    notice_->setText(ShortenedNotice(noticeText_, notice_->fontMetrics(), noticeWidth));
    if (notice_->isVisibleTo(&bar_)) room -= WidthOf(*notice_, notice_->text());
    building_->setText(ShortenedBuilding(room));
}

// "Здание 2 из 5: «Жилой дом №2»" in the room beyond "Здание 2 из 5", its name cut at the end
// where it must be, or without it where even a few of its letters have no room.
QString MainStatus::ShortenedBuilding(int room) const {
    if (buildingText_.size() == buildingShort_.size()) return buildingShort_;
    const QFontMetrics metrics = building_->fontMetrics();
    const QString rest = buildingText_.mid(buildingShort_.size());
    if (metrics.horizontalAdvance(rest) <= room) return buildingText_;
    const QString name = rest.mid(3, rest.size() - 4);  // without ": «" and "»"
    const QString cut = metrics.elidedText(
        name, Qt::ElideRight, room - metrics.horizontalAdvance(QStringLiteral(": «»")));
    if (cut.size() < 4) return buildingShort_;
    return buildingShort_ + QStringLiteral(": «") + cut + QStringLiteral("»");
}

}  // namespace heatload
