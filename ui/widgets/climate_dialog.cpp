// The dialog of a locality's climate: the search, the list, the chosen row's values.
#include "ui/widgets/climate_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "report/utf8.h"

namespace heatload {
namespace {

// A figure as a document prints it: the minus sign rather than the hyphen.
QString Figure(const std::string& text) {
    // FromUtf8 converts the text, then every ASCII hyphen in it becomes U+2212, so "-25" shows as
    // "−25".
    return FromUtf8(text).replace(QLatin1Char('-'), QChar(0x2212));
}

// The model's column indexes, with kColumnCount as their count (3). headerData reads kHeadings by
// this order, and data treats any column past the first two as the edition, so the two must stay
// in step.
enum Column { kLocality, kRegion, kEdition, kColumnCount };

// The wind choices in combo-box order. Index 0 means WindColumn::Period and index 1 means
// WindColumn::January, both in MakeWindChoice and in Chosen, so reordering them would swap the
// column the speed is taken from.
const QString kWindLabels[] = {
    QStringLiteral("средняя за период со средней суточной температурой ≤ 8 °С"),
    QStringLiteral("максимальная из средних скоростей по румбам за январь"),
};

}  // namespace

// Builds one rich-text string: the bold locality, the region in parentheses only when it has one,
// the edition, a table with one row per entry of AllClimateValues(), and the note paragraph if
// there is one. Names, labels, values and the note are HTML-escaped, so a "<" or "&" in them shows
// as typed in the label.
QString ClimateRowDescription(const ClimateRow& row) {
    QString html =
        QStringLiteral("<b>") + FromUtf8(row.locality).toHtmlEscaped() + QStringLiteral("</b>");
    if (!row.region.empty())
        html += QStringLiteral(" (") + FromUtf8(row.region).toHtmlEscaped() + QLatin1Char(')');
    html += QStringLiteral(", ") + FromUtf8(row.source).toHtmlEscaped() + QStringLiteral("<table>");
    for (const ClimateValueInfo& info : AllClimateValues()) {
        const std::string& value = row.Value(info.value);
        // An empty value reads "нет данных". Otherwise the figure and unit are joined by a
        // no-break space (U+00A0) so they never wrap apart: "-25" with "°С" shows as "−25 °С".
        const QString shown = value.empty() ? QStringLiteral("нет данных")
                                            : Figure(value) + QChar(0x00A0) + FromUtf8(info.unit);
        html += QStringLiteral("<tr><td>") + FromUtf8(info.label).toHtmlEscaped() +
                QStringLiteral(", ") + FromUtf8(info.unit) +
                QStringLiteral("</td><td align=\"right\"><b>") + shown.toHtmlEscaped() +
                QStringLiteral("</b></td></tr>");
    }
    html += QStringLiteral("</table>");
    if (!row.note.empty()) {
        html += QStringLiteral("<p><b>Примечание:</b> ") + FromUtf8(row.note).toHtmlEscaped() +
                QStringLiteral("</p>");
    }
    return html;
}

// The user's own directory, when given, goes first, so its matches are listed before the built-in
// ones. builtIn is always pushed and later dereferenced, so it must not be null. The empty filter
// fills the model with whatever Search returns for an empty key.
ClimateRowsModel::ClimateRowsModel(const ClimateDirectories& directories, QObject* parent)
    : QAbstractTableModel(parent) {
    if (directories.own != nullptr) directories_.push_back(directories.own);
    directories_.push_back(directories.builtIn);
    Filter({});
}

void ClimateRowsModel::Filter(const QString& query) {
    // The reset makes attached views drop their indexes and selection. The modelReset signal it
    // ends with is what the dialog uses to set its OK button.
    beginResetModel();
    shown_.clear();
    const std::string key = ToUtf8(query.trimmed());
    for (const ClimateDirectory* directory : directories_) {
        const std::span<const ClimateRow> rows = directory->Rows();
        // Search returns indexes into the directory's Rows(), and the model keeps pointers into
        // that span. Those pointers stay valid only while the directories and their rows do.
        for (std::size_t r : directory->Search(key)) shown_.push_back(&rows[r]);
    }
    endResetModel();
}

const ClimateRow& ClimateRowsModel::RowAt(int row) const {
    // There is no bounds check: row must lie in [0, rowCount()), as it does for the row of a valid
    // index.
    return *shown_[static_cast<std::size_t>(row)];
}

int ClimateRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ClimateRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ClimateRowsModel::data(const QModelIndex& index, int role) const {
    // The tooltip gets the same text as the cell, so a value cut off by a narrow column can be
    // read by hovering.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const ClimateRow& row = RowAt(index.row());
    switch (index.column()) {
        case kLocality:
            return FromUtf8(row.locality);
        case kRegion:
            return FromUtf8(row.region);
        // This branch covers kEdition, which shows the row's source.
        default:
            return FromUtf8(row.source);
    }
}

QVariant ClimateRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // section indexes kHeadings unchecked. It stays in 0..2 because the model reports kColumnCount
    // columns.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QString kHeadings[] = {QStringLiteral("Населенный пункт"),
                                        QStringLiteral("Субъект РФ"), QStringLiteral("Издание")};
    return kHeadings[section];
}

ClimateDialog::ClimateDialog(const ClimateDirectories& directories, WindColumn wind,
                             QWidget* parent)
    : QDialog(parent),
      rows_(new ClimateRowsModel(directories, this)),
      search_(new QLineEdit(this)),
      list_(new QTableView(this)),
      values_(new QLabel(this)) {
    setObjectName(QStringLiteral("ClimateDialog"));
    setWindowTitle(QStringLiteral("Климат по населенному пункту"));
    search_->setObjectName(QStringLiteral("ClimateSearch"));
    search_->setPlaceholderText(QStringLiteral("Населенный пункт или субъект РФ"));
    search_->setAccessibleName(QStringLiteral("Поиск населенного пункта"));
    // Key presses in the search field pass through eventFilter first, so arrows and page keys can
    // steer the list.
    search_->installEventFilter(this);
    list_->setObjectName(QStringLiteral("ClimateList"));
    list_->setModel(rows_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(kLocality, 180);
    list_->setColumnWidth(kRegion, 260);
    list_->setMinimumSize(640, 260);
    values_->setObjectName(QStringLiteral("ClimateValues"));
    values_->setTextFormat(Qt::RichText);
    values_->setWordWrap(true);
    values_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    layout->addWidget(values_);
    // MakeWindChoice creates wind_, which Chosen reads, so it must run in the constructor.
    layout->addWidget(MakeWindChoice(wind));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ClimateButtons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Заполнить"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ClimateOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ClimateCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(search_, &QLineEdit::textChanged, this, &ClimateDialog::Search);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClimateDialog::ShowSelected);
    connect(list_, &QTableView::doubleClicked, this, &QDialog::accept);
    // After every filter, OK is enabled only when at least one row matches, so an empty list
    // cannot be accepted through the button.
    connect(rows_, &QAbstractItemModel::modelReset, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(rows_->rowCount() > 0);
    });
    // The model's own first filter ran before the connections existed. This second pass sets the
    // OK button's state, selects the first row and fills the values label.
    Search({});
    search_->setFocus();
}

QWidget* ClimateDialog::MakeWindChoice(WindColumn wind) {
    auto* area = new QWidget(this);
    auto* form = new QFormLayout(area);
    form->setContentsMargins(0, 0, 0, 0);
    wind_ = new QComboBox(area);
    wind_->setObjectName(QStringLiteral("ClimateWind"));
    for (const QString& label : kWindLabels) wind_->addItem(label);
    // WindColumn::January selects index 1 and any other value index 0, matching kWindLabels.
    wind_->setCurrentIndex(wind == WindColumn::January ? 1 : 0);
    wind_->setAccessibleName(QStringLiteral("Скорость ветра"));
    form->addRow(QStringLiteral("Скорость ветра:"), wind_);
    return area;
}

// The list follows the search; its first row is selected, so that Enter takes it.
void ClimateDialog::Search(const QString& query) {
    rows_->Filter(query);
    // Making the first row current also selects it and, through currentRowChanged, shows its
    // values.
    if (rows_->rowCount() > 0) list_->setCurrentIndex(rows_->index(0, kLocality));
    // Called explicitly for the case where nothing matches and no row becomes current, so the
    // label then reads "Населенный пункт не найден.".
    ShowSelected();
}

void ClimateDialog::ShowSelected() {
    const QModelIndex current = list_->currentIndex();
    values_->setText(current.isValid() ? ClimateRowDescription(rows_->RowAt(current.row()))
                                       : QStringLiteral("Населенный пункт не найден."));
}

// The arrows and the page keys in the search move through the list, so that the keyboard
// alone finds and takes a locality; Enter takes the selected one.
bool ClimateDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the search field are handled here; everything else goes to the default
    // filter.
    if (watched != search_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // A fresh press without modifiers goes to the list, so a held Shift or Ctrl does not
            // alter the single-row movement. The move fires currentRowChanged, which updates the
            // values.
            QKeyEvent moved(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QCoreApplication::sendEvent(list_, &moved);
            return true;
        }
        default:
            // Any other key, Enter included, is left to the search field and the dialog as usual.
            return false;
    }
}

// Reads the current row and the wind choice when called. The row is copied into ChosenClimate, so
// the result no longer depends on the model.
std::optional<ChosenClimate> ClimateDialog::Chosen() const {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    return ChosenClimate{rows_->RowAt(current.row()),
                         wind_->currentIndex() == 1 ? WindColumn::January : WindColumn::Period};
}

}  // namespace heatload
