#pragma once

// The user's guide window: the guide in Russian, built into the program, shown as a page.

#include <QMainWindow>

class QTextBrowser;

namespace heatload {

// The guide as the program carries it (Markdown), or an explanation in Russian when the
// program was built without it.
QString GuideText();

// Shows the guide rendered from its Markdown; links inside it scroll, links outside are not
// followed (the guide names no program to start). Closing it (or Escape, Ctrl+W) only hides it.
class GuideWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QTextBrowser* Page() const { return page_; }

  private:
    QTextBrowser* page_;
};

}  // namespace heatload
