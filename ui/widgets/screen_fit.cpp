// Windows on small and scaled screens: the size they take and the scrolling of their content.
#include "ui/widgets/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace heatload {

// The size is first cut to what is free. A cut height needs a vertical scroll bar, so the width
// grows by scrollBar. Example: wanted 800×900, available 1000×700, bar 16 gives 800×700, then
// width min(816, 1000) = 816, so 816×700.
QSize FittedWindowSize(QSize wanted, QSize available, int scrollBar) {
    QSize fitted = wanted.boundedTo(available);
    if (fitted.height() < wanted.height()) {
        fitted.setWidth(std::min(wanted.width() + scrollBar, available.width()));
    }
    // This test uses the width that may have just grown, so a window cut on both sides gets room
    // for both bars only as far as the screen allows.
    if (fitted.width() < wanted.width()) {
        fitted.setHeight(std::min(wanted.height() + scrollBar, available.height()));
    }
    return fitted;
}

QSize FittedWindowSize(const QWidget& window, QSize wanted) {
    return FittedWindowSize(wanted, AvailableForWindow(window),
                            window.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

QSize AvailableForWindow(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen the limit is unbounded, and FittedWindowSize returns the wanted size
    // unchanged.
    if (screen == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The frame is the size the window manager adds around the client area.
    QSize frame = window.frameGeometry().size() - window.geometry().size();
    if (!window.isVisible()) {  // no frame yet: allow for the usual title bar and borders
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame =
            QSize(2 * border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    return screen->availableGeometry().size() - frame;
}

// The area takes over the content. Top-left alignment keeps content smaller than the area in the
// corner instead of centred.
QScrollArea* ScrollingContent(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return area;
}

}  // namespace heatload
