// The buildings window: the document's buildings as a table, with totals and their commands.
#include "ui/windows/buildings_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/document/history_actions.h"
#include "ui/widgets/command_buttons.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/screen_fit.h"
#include "ui/windows/buildings_model.h"

namespace heatload {
namespace {

// The widest the text columns grow to fit their texts; the purpose keeps to a readable width.
constexpr int kNameWidth = 260;
constexpr int kAddressWidth = 320;
constexpr int kPurposeWidth = 220;
// Room for every figure column on a large screen; a smaller one gets its free area.
constexpr QSize kWantedSize(1280, 420);

// The descriptive columns that can be shown or hidden, each with its menu item; which of them
// are hidden is kept between program runs. The name is always shown.
const QString kHiddenColumnsKey = QStringLiteral("buildings/hiddenColumns");
constexpr struct {
    BuildingsModel::Column column;
    const char* action;
    const char* key;
    bool hidden;  // at first
} kChoosableColumns[] = {
    {BuildingsModel::Address, "ColumnAddress", "address", false},
    {BuildingsModel::Customer, "ColumnCustomer", "customer", true},
    {BuildingsModel::Organisation, "ColumnOrganisation", "organisation", true},
    {BuildingsModel::Author, "ColumnAuthor", "author", true},
};

QStringList HiddenColumns() {
    QStringList atFirst;
    for (const auto& choice : kChoosableColumns) {
        if (choice.hidden) atFirst << QString::fromLatin1(choice.key);
    }
    return QSettings().value(kHiddenColumnsKey, atFirst).toStringList();
}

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

    BuildMenus();
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("BuildingsArea"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(table_, 1);
    column->addWidget(ButtonStrip(BuildButtons(central)));
    setCentralWidget(central);
    BuildColumnChoice();
    BuildStatusBar();
    AddHideShortcuts(this);
    resize(FittedWindowSize(*this, kWantedSize));

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BuildingsWindow::CurrentRowChanged);
    connect(&document_, &DocumentSession::CurrentChanged, this, &BuildingsWindow::ShowCurrent);
    connect(model_, &BuildingsModel::Progress, this, &BuildingsWindow::ShowProgress);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { sized_ = false; });
    connect(&document_, &DocumentSession::BuildingEdited, this, &BuildingsWindow::GrowTextColumns);
    connect(&document_, &DocumentSession::BuildingAdded, this, &BuildingsWindow::GrowTextColumns);
    ShowCurrent(document_.Current());
    ShowProgress(model_->Computed(), model_->Count());
}

// The buttons under the table perform the commands of the menus.
QWidget* BuildingsWindow::BuildButtons(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("BuildingsButtons"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char* button, const char* action) {
        layout->addWidget(ButtonFor(*Command(action), button, row));
    };
    add("ButtonAddBuilding", "ActionAddBuilding");
    add("ButtonRemoveBuilding", "ActionRemoveBuilding");
    add("ButtonMoveUp", "ActionMoveUp");
    add("ButtonMoveDown", "ActionMoveDown");
    add("ButtonSetForSelected", "ActionSetForSelected");
    layout->addStretch(1);
    add("ButtonExportResults", "ActionExportResults");
    add("ButtonSummaryReport", "ActionSummaryReport");
    return row;
}

// The buttons in a strip that scrolls sideways on a screen narrower than their row, so that the
// window never outgrows its screen; the strip grows by its scroll bar only then.
QWidget* BuildingsWindow::ButtonStrip(QWidget* row) {
    buttonStrip_ = ScrollingContent(row, row->parentWidget());
    buttonStrip_->setObjectName(QStringLiteral("BuildingsButtonStrip"));
    buttonStrip_->setWidgetResizable(true);
    buttonStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buttonStrip_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    buttonStrip_->installEventFilter(this);
    FitButtonStrip();
    return buttonStrip_;
}

void BuildingsWindow::FitButtonStrip() {
    const QWidget* row = buttonStrip_->widget();
    const bool narrow = buttonStrip_->width() < row->minimumSizeHint().width();
    const int bar = narrow ? buttonStrip_->horizontalScrollBar()->sizeHint().height() : 0;
    buttonStrip_->setFixedHeight(row->sizeHint().height() + bar);
}

bool BuildingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buttonStrip_ && event->type() == QEvent::Resize) FitButtonStrip();
    return QMainWindow::eventFilter(watched, event);
}

QAction* BuildingsWindow::Command(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// "Правка" with the document's history and the commands on the selected rows, which the rows'
// context menu offers too; "Здания" with the commands on the document's buildings. Every
// button's command is here with its shortcut, so that a window narrower than its buttons
// loses none.
void BuildingsWindow::BuildMenus() {
    menuBar()->setObjectName(QStringLiteral("BuildingsMenu"));
    QMenu* edit = AddEditMenu(*menuBar(), MakeHistoryActions(*this, document_.History()));
    edit->addSeparator();
    QAction* set =
        AddCommand(*this, *edit, "ActionSetForSelected", QStringLiteral("Задать для выбранных…"),
                   QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(set, &QAction::triggered, this, &BuildingsWindow::SetForSelected);
    QAction* copy = AddCommand(*this, *edit, "ActionCopyRows", QStringLiteral("Копировать"),
                               QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &BuildingsWindow::CopyRows);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->addActions({set, copy});

    QMenu* buildings = menuBar()->addMenu(QStringLiteral("&Здания"));
    buildings->setObjectName(QStringLiteral("MenuBuildingsCommands"));
    const auto add = [&](const char* name, const QString& text, const QKeySequence& keys,
                         auto slot) {
        connect(AddCommand(*this, *buildings, name, text, keys), &QAction::triggered, this, slot);
    };
    add("ActionAddBuilding", QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert),
        [this] { document_.Add(); });
    add("ActionRemoveBuilding", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
        [this] { document_.Remove(CurrentBuilding()); });
    add("ActionMoveUp", QStringLiteral("Вверх"), QKeySequence(Qt::CTRL | Qt::Key_Up),
        [this] { document_.Move(CurrentBuilding(), -1); });
    add("ActionMoveDown", QStringLiteral("Вниз"), QKeySequence(Qt::CTRL | Qt::Key_Down),
        [this] { document_.Move(CurrentBuilding(), +1); });
    buildings->addSeparator();
    add("ActionExportResults", QStringLiteral("Экспорт результатов…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { files_.ExportResults(); });
    add("ActionDocumentDetails", QStringLiteral("Сведения о документе…"), {},
        [this] { document_.EditDocumentDetails(); });
    add("ActionSummaryReport", QStringLiteral("Сохранить сводный отчет…"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] { files_.SaveSummaryReport(); });
    buildings->addSeparator();
    add("ActionCancelComputing", QStringLiteral("Отменить расчет"),
        QKeySequence(Qt::CTRL | Qt::Key_Pause), [this] { model_->Cancel(); });
}

// The header's context menu shows or hides the descriptive columns.
void BuildingsWindow::BuildColumnChoice() {
    QHeaderView* header = table_->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QStringList hidden = HiddenColumns();
    for (const auto& choice : kChoosableColumns) {
        const QString key = QString::fromLatin1(choice.key);
        const QString heading =
            model_->headerData(choice.column, Qt::Horizontal, Qt::DisplayRole).toString();
        auto* action = new QAction(heading.simplified(), header);
        action->setObjectName(QString::fromLatin1(choice.action));
        action->setCheckable(true);
        action->setChecked(!hidden.contains(key));
        table_->setColumnHidden(choice.column, hidden.contains(key));
        connect(action, &QAction::toggled, this, [this, column = choice.column, key](bool shown) {
            ShowColumn(column, key, shown);
        });
        header->addAction(action);
    }
}

void BuildingsWindow::ShowColumn(int column, const QString& key, bool shown) {
    table_->setColumnHidden(column, !shown);
    QStringList hidden = HiddenColumns();
    hidden.removeAll(key);
    if (!shown) hidden << key;
    QSettings().setValue(kHiddenColumnsKey, hidden);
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
    cancel_ = ButtonFor(*Command("ActionCancelComputing"), "ButtonCancelComputing", statusBar());
    statusBar()->addPermanentWidget(cancel_);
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
    header->resizeSection(BuildingsModel::Address,
                          std::min(header->sectionSize(BuildingsModel::Address), kAddressWidth));
}

// A name or address typed longer than its column widens it, up to the limit.
void BuildingsWindow::GrowTextColumns(int index) {
    QHeaderView* header = table_->horizontalHeader();
    for (const auto& [column, limit] : {std::pair{BuildingsModel::Name, kNameWidth},
                                        std::pair{BuildingsModel::Address, kAddressWidth}}) {
        const QModelIndex cell = sorted_->mapFromSource(model_->index(index, column));
        const int wanted = std::min(table_->sizeHintForIndex(cell).width(), limit);
        if (wanted > header->sectionSize(column)) header->resizeSection(column, wanted);
    }
}

// The totals, known once every building is computed and in bold, widen a figure column they
// would not fit, so that no total is cut.
void BuildingsWindow::FitTotals() {
    QHeaderView* header = table_->horizontalHeader();
    const QModelIndex totals =
        sorted_->mapFromSource(model_->index(model_->Count(), BuildingsModel::Name));
    for (int column = BuildingsModel::Volume; column < BuildingsModel::Failure; ++column) {
        const int grid = table_->showGrid() ? 1 : 0;
        const int wanted = table_->sizeHintForIndex(totals.siblingAtColumn(column)).width() + grid;
        if (wanted > header->sectionSize(column)) header->resizeSection(column, wanted);
    }
}

void BuildingsWindow::ShowProgress(int computed, int count) {
    FitColumns();
    if (computed == count) FitTotals();
    const bool computing = model_->Computing();
    progress_->setVisible(computing);
    cancel_->setVisible(computing);
    Command("ActionCancelComputing")->setEnabled(computing);
    progress_->setRange(0, count);
    progress_->setValue(computed);
    state_->setText(
        computing || computed == count
            ? QStringLiteral("Зданий: %1").arg(count)
            : QStringLiteral("Расчет отменен: рассчитано %1 из %2").arg(computed).arg(count));
}

// Opened on a screen smaller than its wanted size, the window takes the free area; the screen
// is known for certain once it is shown. Afterwards it keeps the size the user gave it.
void BuildingsWindow::showEvent(QShowEvent* event) {
    if (!fitted_) resize(FittedWindowSize(*this, kWantedSize));
    fitted_ = true;
    QMainWindow::showEvent(event);
}

int BuildingsWindow::CurrentBuilding() const { return document_.Current(); }

void BuildingsWindow::CurrentRowChanged() {
    if (showing_) return;
    const QModelIndex current = sorted_->mapToSource(table_->currentIndex());
    if (!current.isValid() || model_->IsTotals(current.row())) return;
    document_.Choose(current.row());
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

std::vector<int> BuildingsWindow::ShownColumns() const {
    std::vector<int> columns;
    for (int c = 0; c < BuildingsModel::kColumnCount; ++c) {
        if (!table_->isColumnHidden(c)) columns.push_back(c);
    }
    return columns;
}

void BuildingsWindow::CopyRows() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(model_->RowsAsText(rows, ShownColumns()));
}

void BuildingsWindow::SetForSelected() {
    std::vector<int> buildings = SelectedRows();
    std::erase_if(buildings, [this](int row) { return model_->IsTotals(row); });
    std::sort(buildings.begin(), buildings.end());  // in the document's order
    document_.SetForBuildings(buildings);
}

}  // namespace heatload
