// The main window's groups: climate data, building data, and the results on four tabs.
#include "ui/windows/main_groups.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/widgets/controls.h"
#include "ui/widgets/window_fields.h"

namespace heatload {
namespace {

constexpr int kResultWidth = 170;

QGridLayout* MakeGrid(QGroupBox* group) {
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 2, 6, 4);
    return grid;
}

// Keeps a small button at the right end of a group's title line.
class TitleCorner final : public QObject {
  public:
    TitleCorner(QGroupBox* group, QPushButton* button)
        : QObject(group), group_(group), button_(button) {
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton { padding: 0 4px; text-decoration: underline; }"));
        group->installEventFilter(this);
        Place();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) Place();
        return false;
    }

  private:
    void Place() {
        const int height = group_->fontMetrics().height() + 2;
        const int width = button_->sizeHint().width();
        button_->setGeometry(group_->width() - width - 8, 0, width, height);
        button_->raise();
    }

    QGroupBox* group_;
    QPushButton* button_;
};

}  // namespace

QWidget* BuildClimateGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs) {
    auto* group = new QGroupBox(
        QStringLiteral("Климатичесские данные по району расположения здания"), parent);
    group->setObjectName(QStringLiteral("GroupBoxClimate"));
    QGridLayout* grid = MakeGrid(group);
    int row = 0;
    for (Field field : {Field::MainEdit2, Field::MainEdit6, Field::MainEdit11, Field::MainEdit12}) {
        AddFieldRow(grid, row++, field, MakeEdit(group, field, fields), dialogs);
    }
    // The four values at once from the climate directory, in the group's title line, since
    // the window's fields fill its fixed height; the window connects it to the menu's command,
    // which holds its key, Ctrl+L.
    auto* fromDirectory = new QPushButton(QStringLiteral("Климат по населенному пункту…"), group);
    fromDirectory->setObjectName(QStringLiteral("ClimateButton"));
    fromDirectory->setToolTip(
        QStringLiteral("Заполнить климатические данные из справочника (Ctrl+L)"));
    fromDirectory->setAccessibleName(QStringLiteral("Климат по населенному пункту"));
    fromDirectory->setFocusPolicy(Qt::NoFocus);  // Tab goes field to field; Ctrl+L opens it
    new TitleCorner(group, fromDirectory);
    return group;
}

QWidget* BuildBuildingGroup(QWidget* parent, WindowFields& fields, Dialogs& dialogs) {
    auto* group = new QGroupBox(QStringLiteral("Данные по зданию"), parent);
    group->setObjectName(QStringLiteral("GroupBoxBuilding"));
    QGridLayout* grid = MakeGrid(group);
    const auto addEdit = [&](int row, Field field) {
        AddFieldRow(grid, row, field, MakeEdit(group, field, fields), dialogs);
    };
    addEdit(0, Field::MainEdit3);
    addEdit(1, Field::MainEdit5);
    addEdit(2, Field::MainEdit4);
    QComboBox* purpose = MakeCombo(group, Field::MainComboBox1, fields);
    purpose->setFixedWidth(330);
    QLabel* purposeLabel = AddFieldRow(grid, 3, Field::MainComboBox1, purpose, dialogs);
    grid->removeWidget(purpose);
    grid->addWidget(purpose, 3, 1, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    purposeLabel->setWordWrap(false);
    addEdit(4, Field::MainEdit1);  // written by the run and by the purpose change only
    addEdit(5, Field::MainEdit7);
    return group;
}

namespace {

// One result tab: four results, each with its label.
QWidget* BuildResultsPage(const QString& name, const std::array<Field, 4>& results,
                          WindowFields& fields, Dialogs& dialogs) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PaintWindow(page);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* result = MakeEdit(page, results[i], fields);
        result->setFixedWidth(kResultWidth);
        AddFieldRow(grid, i, results[i], result, dialogs);
    }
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
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    tabs->tabBar()->setFont(tabFont);
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 3px; }"));
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    box->addWidget(tabs);

    int page = 0;
    for (const ResultGroup& results : ResultGroups()) {
        const QString name = QStringLiteral("TabSheet") + QString::number(++page);
        tabs->addTab(BuildResultsPage(name, results.fields, fields, dialogs),
                     FromUtf8(results.caption));
    }
    return group;
}

}  // namespace heatload
