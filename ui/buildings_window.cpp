// The buildings window: the document's buildings as a table, with totals and their commands.
#include "ui/buildings_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/buildings_model.h"
#include "ui/controls.h"
#include "ui/desktop_dialogs.h"
#include "ui/document_files.h"
#include "ui/document_session.h"

namespace heatload {
namespace {

constexpr int kNameWidth = 260;
constexpr int kPurposeWidth = 220;

}  // namespace

BuildingsWindow::BuildingsWindow(DocumentSession& document, DocumentFiles& files, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      files_(files),
      model_(new BuildingsModel(document, this)),
      sorted_(new BuildingsSortModel(this)),
      table_(new QTableView) {
    setObjectName(QStringLiteral("BuildingsWindow"));
    setWindowTitle(QStringLiteral("Здания"));
    sorted_->setSourceModel(model_);
    table_->setObjectName(QStringLiteral("BuildingsTable"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder);  // the document's order until a header is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->horizontalHeader()->setSectionsMovable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("BuildingsArea"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(table_, 1);
    column->addWidget(BuildButtons(central));
    setCentralWidget(central);
    BuildStatusBar();
    AddHideShortcuts(this);
    resize(1280, 420);

    auto* copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("ActionCopyRows"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    table_->addAction(copy);
    connect(copy, &QAction::triggered, this, &BuildingsWindow::CopyRows);

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BuildingsWindow::CurrentRowChanged);
    connect(&document_, &DocumentSession::CurrentChanged, this, &BuildingsWindow::ShowCurrent);
    connect(model_, &BuildingsModel::Progress, this, &BuildingsWindow::ShowProgress);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { sized_ = false; });
    ShowCurrent(document_.Current());
    ShowProgress(model_->Computed(), model_->Count());
}

QWidget* BuildingsWindow::BuildButtons(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("BuildingsButtons"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char* name, const QString& text, const QKeySequence& keys,
                         auto action) {
        auto* button = new QPushButton(text, row);
        button->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            button->setShortcut(keys);
            button->setToolTip(text + QStringLiteral(" (") +
                               keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
        connect(button, &QPushButton::clicked, this, action);
        layout->addWidget(button);
        return button;
    };
    add("ButtonAddBuilding", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert),
        [this] { document_.Add(); });
    add("ButtonRemoveBuilding", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
        [this] { document_.Remove(CurrentBuilding()); });
    add("ButtonMoveUp", QStringLiteral("Вверх"), QKeySequence(Qt::CTRL | Qt::Key_Up),
        [this] { document_.Move(CurrentBuilding(), -1); });
    add("ButtonMoveDown", QStringLiteral("Вниз"), QKeySequence(Qt::CTRL | Qt::Key_Down),
        [this] { document_.Move(CurrentBuilding(), +1); });
    layout->addStretch(1);
    add("ButtonExportResults", QStringLiteral("Экспорт результатов…"), {},
        [this] { files_.ExportResults(); });
    add("ButtonSummaryReport", QStringLiteral("Сохранить сводный отчет…"), {},
        [this] { files_.SaveSummaryReport(); });
    return row;
}

void BuildingsWindow::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("BuildingsStatusBar"));
    state_ = new QLabel(statusBar());
    state_->setObjectName(QStringLiteral("BuildingsState"));
    statusBar()->addWidget(state_, 1);
    progress_ = new QProgressBar(statusBar());
    progress_->setObjectName(QStringLiteral("BuildingsProgress"));
    progress_->setMaximumWidth(240);
    statusBar()->addPermanentWidget(progress_);
    cancel_ = new QPushButton(QStringLiteral("Отменить расчет"), statusBar());
    cancel_->setObjectName(QStringLiteral("ButtonCancelComputing"));
    statusBar()->addPermanentWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, model_, &BuildingsModel::Cancel);
}

// The columns fit their texts once the first rows are computed (Qt looks at the first
// thousand rows, so a large document costs no more); the purpose keeps to a readable width.
void BuildingsWindow::FitColumns() {
    if (sized_) return;
    sized_ = true;
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    header->resizeSection(BuildingsModel::Purpose,
                          std::min(header->sectionSize(BuildingsModel::Purpose), kPurposeWidth));
    header->resizeSection(BuildingsModel::Name,
                          std::min(header->sectionSize(BuildingsModel::Name), kNameWidth));
}

void BuildingsWindow::ShowProgress(int computed, int count) {
    FitColumns();
    const bool computing = model_->Computing();
    progress_->setVisible(computing);
    cancel_->setVisible(computing);
    progress_->setRange(0, count);
    progress_->setValue(computed);
    state_->setText(computing || computed == count
                        ? QStringLiteral("Зданий: %1").arg(count)
                        : QStringLiteral("Расчет отменен: рассчитано %1 из %2").arg(computed).arg(count));
}

int BuildingsWindow::CurrentBuilding() const { return document_.Current(); }

void BuildingsWindow::CurrentRowChanged() {
    if (showing_) return;
    const QModelIndex current = sorted_->mapToSource(table_->currentIndex());
    if (!current.isValid() || model_->IsTotals(current.row())) return;
    document_.Select(current.row());
}

void BuildingsWindow::ShowCurrent(int index) {
    // A row the user made current is already selected as the user chose (several rows, say).
    if (sorted_->mapToSource(table_->currentIndex()).row() == index) return;
    showing_ = true;
    const QModelIndex shown = sorted_->mapFromSource(model_->index(index, BuildingsModel::Name));
    table_->selectionModel()->setCurrentIndex(
        shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showing_ = false;
}

std::vector<int> BuildingsWindow::SelectedRows() const {
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),  // in the order the table shows them
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> rows;
    for (const QModelIndex& index : selected) rows.push_back(sorted_->mapToSource(index).row());
    return rows;
}

void BuildingsWindow::CopyRows() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(model_->RowsAsText(rows));
}

}  // namespace heatload
