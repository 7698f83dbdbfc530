// The main window's results: a page of result fields per group, in tabs.
#include "ui/results_group.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "engine/fields.h"
#include "ui/controls.h"
#include "ui/window_fields.h"

namespace heatload {
namespace {

constexpr int kResultWidth = 170;

// Builds one tab page from a group's four fields: grid row i holds result i's label, edit and help
// button.
QWidget* BuildResultsPage(const QString& name, const std::array<Field, 4>& results,
                          WindowFields& fields, Dialogs& dialogs) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PaintWindow(page);
    auto* grid = new QGridLayout(page);
    // Column 0 takes all the spare width, because the edits are fixed at kResultWidth.
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 4; ++i) {
        // MakeEdit gets `fields` so the edit is registered there.
        QLineEdit* result = MakeEdit(page, results[i], fields);
        result->setFixedWidth(kResultWidth);
        AddFieldRow(grid, i, results[i], result, dialogs);
    }
    // The row just below the four fields stretches, keeping them packed at the top of the page.
    grid->setRowStretch(4, 1);
    return page;
}

}  // namespace

QWidget* BuildResultsGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs) {
    auto* group = new QGroupBox(QStringLiteral("Результаты расчета"), parent);
    group->setObjectName(QStringLiteral("GroupBoxResults"));
    auto* box = new QVBoxLayout(group);
    box->setContentsMargins(4, 2, 4, 4);
    auto* tabs = new QTabWidget(group);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // Narrower tab padding keeps all four page names in view within the fixed width.
    QFont tabFont = tabs->tabBar()->font();
    // For example, a 10 pt tab font becomes 9 pt.
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    tabs->tabBar()->setFont(tabFont);
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 3px; }"));
    // With no scroll buttons and no elision, every page name has to fit in full.
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    box->addWidget(tabs);

    int page = 0;
    for (const ResultGroup& results : ResultGroups()) {
        // The pre-increment makes the names start at TabSheet1.
        const QString name = QStringLiteral("TabSheet") + QString::number(++page);
        tabs->addTab(BuildResultsPage(name, results.fields, fields, dialogs),
                     FromUtf8(results.caption));
    }
    return group;
}

}  // namespace heatload
