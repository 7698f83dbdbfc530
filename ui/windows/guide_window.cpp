// The user's guide window.
#include "ui/windows/guide_window.h"

#include <QFile>
#include <QTextBrowser>

#include "ui/widgets/controls.h"
#include "ui/widgets/screen_fit.h"

// A resource compiled into a static library is registered by hand, outside any namespace.
static void RegisterGuide() { Q_INIT_RESOURCE(guide); }

namespace heatload {

QString GuideText() {
    RegisterGuide();
    QFile file(QStringLiteral(":/heatload/guide.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral(
            "# Руководство пользователя\n\nРуководство не встроено в эту сборку программы.");
    }
    return QString::fromUtf8(file.readAll());
}

GuideWindow::GuideWindow(QWidget* parent) : QMainWindow(parent), page_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("Руководство пользователя"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing only hides it

    page_->setObjectName(QStringLiteral("GuidePage"));
    page_->setAccessibleName(windowTitle());
    page_->setOpenLinks(false);
    page_->setMarkdown(GuideText());
    setCentralWidget(page_);

    resize(FittedWindowSize(*this, QSize(760, 720)));
    AddHideShortcuts(this);
}

}  // namespace heatload
