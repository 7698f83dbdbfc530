// The buildings window: the document's buildings as a table, with totals and their commands.
#include "ui/buildings_window.h"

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
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/buildings_model.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/document_files.h"
#include "ui/document_session.h"
#include "ui/history_actions.h"

namespace heatload {
namespace {

// The widest the text columns grow to fit their texts; the purpose keeps to a readable width.
constexpr int kNameWidth = 260;
// Widths in pixels that FitColumns and GrowTextColumns never exceed for these columns.
constexpr int kAddressWidth = 320;
constexpr int kPurposeWidth = 220;

// The descriptive columns that can be shown or hidden, each with its menu item; which of them
// are hidden is kept between program runs. The name is always shown.
const QString kHiddenColumnsKey = QStringLiteral("buildings/hiddenColumns");
// Each entry ties a model column to its header-menu action name, its key in the hidden-columns
// setting, and whether it is hidden before any setting is saved.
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

// Reads the saved list of hidden column keys. With nothing saved, the default comes from the
// hidden flags: customer, organisation and author.
QStringList HiddenColumns() {
    QStringList atFirst;
    for (const auto& choice : kChoosableColumns) {
        if (choice.hidden) atFirst << QString::fromLatin1(choice.key);
    }
    return QSettings().value(kHiddenColumnsKey, atFirst).toStringList();
}

}  // namespace

// The table shows the model through the sort proxy, so every row taken from the view is mapped
// back to the document's row before use.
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
    // Cells are edited only on double click or the edit key, not on a single click or on typing.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->horizontalHeader()->setSectionsMovable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    // Row height is one text line plus 6 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("BuildingsArea"));
    auto* column = new QVBoxLayout(central);
    column->addWidget(table_, 1);
    column->addWidget(BuildButtons(central));
    setCentralWidget(central);
    BuildMenus();
    BuildColumnChoice();
    BuildStatusBar();
    AddHideShortcuts(this);
    resize(1280, 420);

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BuildingsWindow::CurrentRowChanged);
    // The document's current building and the table's current row follow each other both ways.
    // showing_ keeps the two handlers from feeding each other.
    connect(&document_, &DocumentSession::CurrentChanged, this, &BuildingsWindow::ShowCurrent);
    connect(model_, &BuildingsModel::Progress, this, &BuildingsWindow::ShowProgress);
    // A reset means new rows, so the next progress report fits the columns again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { sized_ = false; });
    connect(&document_, &DocumentSession::BuildingEdited, this, &BuildingsWindow::GrowTextColumns);
    connect(&document_, &DocumentSession::BuildingAdded, this, &BuildingsWindow::GrowTextColumns);
    // No signal has arrived yet, so the current building and the progress as it stands are shown
    // directly.
    ShowCurrent(document_.Current());
    ShowProgress(model_->Computed(), model_->Count());
}

QWidget* BuildingsWindow::BuildButtons(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("BuildingsButtons"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes a named button. A shortcut, when given, is set and also shown in the tooltip in the
    // platform's notation.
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
    // Remove and move act on the document's current building, not on the whole selection.
    add("ButtonRemoveBuilding", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete),
        [this] { document_.Remove(CurrentBuilding()); });
    add("ButtonMoveUp", QStringLiteral("Вверх"), QKeySequence(Qt::CTRL | Qt::Key_Up),
        [this] { document_.Move(CurrentBuilding(), -1); });
    add("ButtonMoveDown", QStringLiteral("Вниз"), QKeySequence(Qt::CTRL | Qt::Key_Down),
        [this] { document_.Move(CurrentBuilding(), +1); });
    add("ButtonSetForSelected", QStringLiteral("Задать для выбранных…"), {},
        [this] { SetForSelected(); });
    layout->addStretch(1);
    add("ButtonExportResults", QStringLiteral("Экспорт результатов…"), {},
        [this] { files_.ExportResults(); });
    add("ButtonSummaryReport", QStringLiteral("Сохранить сводный отчет…"), {},
        [this] { files_.SaveSummaryReport(); });
    return row;
}

// "Правка" with the document's history and the commands on the selected rows, which the rows'
// context menu offers too.
void BuildingsWindow::BuildMenus() {
    menuBar()->setObjectName(QStringLiteral("BuildingsMenu"));
    QMenu* edit = AddEditMenu(*menuBar(), MakeHistoryActions(*this, document_.History()));
    edit->addSeparator();
    auto* set = new QAction(QStringLiteral("Задать для выбранных…"), this);
    set->setObjectName(QStringLiteral("ActionSetForSelected"));
    connect(set, &QAction::triggered, this, &BuildingsWindow::SetForSelected);
    edit->addAction(set);
    auto* copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("ActionCopyRows"));
    copy->setShortcut(QKeySequence::Copy);
    // With this context the copy shortcut works only while focus is in a widget the action was
    // added to, or in one of its children.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &BuildingsWindow::CopyRows);
    edit->addAction(copy);
    // The table's context menu shows exactly the set and copy actions.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    table_->addActions({set, copy});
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
        // A check mark means the column is shown. Both the mark and the column's visibility are
        // set before toggled is connected, so this start-up state writes nothing back.
        action->setChecked(!hidden.contains(key));
        table_->setColumnHidden(choice.column, hidden.contains(key));
        connect(action, &QAction::toggled, this,
                [this, column = choice.column, key](bool shown) { ShowColumn(column, key, shown); });
        header->addAction(action);
    }
}

// Re-reads the saved list instead of keeping one, removes the key, and adds it back only when
// hiding, so a key appears at most once.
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
    cancel_ = new QPushButton(QStringLiteral("Отменить расчет"), statusBar());
    cancel_->setObjectName(QStringLiteral("ButtonCancelComputing"));
    statusBar()->addPermanentWidget(cancel_);
    // The cancel button asks the model to stop computing.
    connect(cancel_, &QPushButton::clicked, model_, &BuildingsModel::Cancel);
}

// The columns fit their texts once the first rows are computed (Qt looks at the first
// thousand rows, so a large document costs no more); the purpose keeps to a readable width.
void BuildingsWindow::FitColumns() {
    // sized_ makes this run once per model reset, on the first progress report after it. Later
    // reports leave alone any widths the user has set.
    if (sized_) return;
    sized_ = true;
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    // Example: a purpose column fitted to 300 pixels is cut to 220, while one of 150 stays 150.
    header->resizeSection(BuildingsModel::Purpose,
                          std::min(header->sectionSize(BuildingsModel::Purpose), kPurposeWidth));
    header->resizeSection(BuildingsModel::Name,
                          std::min(header->sectionSize(BuildingsModel::Name), kNameWidth));
    header->resizeSection(BuildingsModel::Address,
                          std::min(header->sectionSize(BuildingsModel::Address), kAddressWidth));
}

// A name or address typed longer than its column widens it, up to the limit.
void BuildingsWindow::GrowTextColumns(int index) {
    // index is a document row, mapped through the sort proxy to the cell the table shows. Columns
    // only widen here; a shorter text never narrows one.
    QHeaderView* header = table_->horizontalHeader();
    for (const auto& [column, limit] : {std::pair{BuildingsModel::Name, kNameWidth},
                                       std::pair{BuildingsModel::Address, kAddressWidth}}) {
        const QModelIndex cell = sorted_->mapFromSource(model_->index(index, column));
        // Example: a name needing 200 pixels in a 150-pixel column widens it to 200, while one
        // needing 400 stops at 260.
        const int wanted = std::min(table_->sizeHintForIndex(cell).width(), limit);
        if (wanted > header->sectionSize(column)) header->resizeSection(column, wanted);
    }
}

void BuildingsWindow::ShowProgress(int computed, int count) {
    FitColumns();
    // The bar and the cancel button are visible only while the model is computing.
    const bool computing = model_->Computing();
    progress_->setVisible(computing);
    cancel_->setVisible(computing);
    progress_->setRange(0, count);
    progress_->setValue(computed);
    // The building count is shown while computing or once all are computed. A stopped run reports
    // how far it got, for example 3 of 10.
    state_->setText(computing || computed == count
                        ? QStringLiteral("Зданий: %1").arg(count)
                        : QStringLiteral("Расчет отменен: рассчитано %1 из %2").arg(computed).arg(count));
}

int BuildingsWindow::CurrentBuilding() const { return document_.Current(); }

void BuildingsWindow::CurrentRowChanged() {
    // Ignored while ShowCurrent moves the row itself. A totals row never becomes the current
    // building.
    if (showing_) return;
    const QModelIndex current = sorted_->mapToSource(table_->currentIndex());
    if (!current.isValid() || model_->IsTotals(current.row())) return;
    document_.Select(current.row());
}

void BuildingsWindow::ShowCurrent(int index) {
    // A row the user made current is already selected as the user chose (several rows, say).
    if (sorted_->mapToSource(table_->currentIndex()).row() == index) return;
    // The flag stops CurrentRowChanged from selecting the building back in the document while the
    // row is being moved.
    showing_ = true;
    const QModelIndex shown = sorted_->mapFromSource(model_->index(index, BuildingsModel::Name));
    table_->selectionModel()->setCurrentIndex(
        shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showing_ = false;
}

// Returns the document rows of the selected rows, sorted by their position in the table, so a copy
// follows the shown order.
std::vector<int> BuildingsWindow::SelectedRows() const {
    QModelIndexList selected = table_->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),  // in the order the table shows them
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> rows;
    for (const QModelIndex& index : selected) rows.push_back(sorted_->mapToSource(index).row());
    return rows;
}

// Visible column numbers in model order, so copied text holds only what is shown.
std::vector<int> BuildingsWindow::ShownColumns() const {
    std::vector<int> columns;
    for (int c = 0; c < BuildingsModel::kColumnCount; ++c) {
        if (!table_->isColumnHidden(c)) columns.push_back(c);
    }
    return columns;
}

void BuildingsWindow::CopyRows() {
    const std::vector<int> rows = SelectedRows();
    // With nothing selected, the clipboard is left unchanged.
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(model_->RowsAsText(rows, ShownColumns()));
}

// The totals row is dropped and the rest are sorted into document order before the document sets
// values on them.
void BuildingsWindow::SetForSelected() {
    std::vector<int> buildings = SelectedRows();
    std::erase_if(buildings, [this](int row) { return model_->IsTotals(row); });
    std::sort(buildings.begin(), buildings.end());  // in the document's order
    document_.SetForBuildings(buildings);
}

}  // namespace heatload
