#pragma once

// The windows' size on small and scaled screens, and their scrolling.

#include <QSize>

class QScrollArea;
class QWidget;

namespace heatload {

// The size a window that wants `wanted` takes where its screen leaves `available` free: its
// own size where it fits, else as much of it as fits, with room where possible for the scroll
// bar (`scrollBar` pixels wide) its content then needs.
QSize FittedWindowSize(QSize wanted, QSize available, int scrollBar = 0);

// The free area of the window's screen, less the title bar and borders the window manager adds.
QSize AvailableForWindow(const QWidget& window);

// FittedWindowSize on the window's own screen with its style's scroll bars.
QSize FittedWindowSize(const QWidget& window, QSize wanted);

// A frameless scroll area around a window's content, so that every field stays reachable on a
// screen smaller than the window.
QScrollArea* ScrollingContent(QWidget* content, QWidget* parent);

}  // namespace heatload
