// The buildings table: each building's figures computed as the batch computes them.
#include "ui/windows/buildings_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QStyle>
#include <array>
#include <limits>
#include <variant>

#include "engine/failure.h"
#include "engine/number_text.h"
#include "report/field_texts.h"
#include "report/figures.h"
#include "report/options.h"
#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "ui/document/document_session.h"
#include "ui/widgets/controls.h"

namespace heatload {
namespace {

// Long enough to keep the work efficient, short enough for the windows to stay responsive.
constexpr qint64 kSliceMilliseconds = 30;

// Why a building's run stopped: the last column.
struct StopColumn {};

// A column shows one of the building's descriptive details, a field (an input as typed, a
// result as the run displays it) or why the run stopped. A result column is headed by the
// result's short name; the others by their own heading.
struct ColumnInfo {
    // What the column shows, chosen by which alternative the variant holds.
    std::variant<Detail, Field, StopColumn> shows;
    // When this is null, Heading uses the result field's short column name.
    const char* heading = nullptr;
};

// The headings break into lines where a narrow column needs it; the clipboard joins them.
constexpr std::array<ColumnInfo, BuildingsModel::kColumnCount> kColumns = {{
    {Detail::Name, "Здание"},
    {Detail::Address, "Адрес"},
    {Detail::Customer, "Заказчик"},
    {Detail::Organisation, "Проектная\nорганизация"},
    {Detail::Author, "Исполнитель"},
    {Field::MainComboBox1, "Назначение"},
    {Field::MainEdit3, "Объем,\nм³"},
    {Field::MainEdit2, "Наружная\nтемпература, °C"},
    {Field::MainEdit8},
    {Field::MainEdit9},
    {Field::MainEdit10},
    {Field::MainEdit19},
    {Field::MainEdit21},
    {Field::MainEdit20},
    {Field::MainEdit25},
    {StopColumn{}, "Ошибка"},
}};

// Checked at compile time: the columns up to Author hold a Detail, only the Failure column holds
// StopColumn, and all the rest hold a Field. FieldOf and DetailOf therefore never ask std::get for
// the wrong alternative.
constexpr bool ColumnsShowWhatTheModelNamesThem() {
    for (int c = 0; c < BuildingsModel::kColumnCount; ++c) {
        const auto& shows = kColumns[c].shows;
        const bool detail = c <= BuildingsModel::Author;
        const bool stop = c == BuildingsModel::Failure;
        if (std::holds_alternative<Detail>(shows) != detail) return false;
        if (std::holds_alternative<StopColumn>(shows) != stop) return false;
    }
    return true;
}
static_assert(ColumnsShowWhatTheModelNamesThem(), "details first, then fields, the stop last");

constexpr Field FieldOf(int column) { return std::get<Field>(kColumns[column].shows); }
constexpr Detail DetailOf(int column) { return std::get<Detail>(kColumns[column].shows); }

QString Heading(int column) {
    const ColumnInfo& info = kColumns[column];
    if (info.heading != nullptr) return FromUtf8(info.heading);
    return FromUtf8(InfoOf(std::get<Field>(info.shows)).shortNames.column);
}

// Result columns run from Heating up to, but not including, Failure.
constexpr int kFirstResultColumn = BuildingsModel::Heating;

// The field's offset from kFirstResult gives its position in outcome.values and in the totals.
std::size_t ResultIndex(Field field) {
    return static_cast<std::size_t>(field) - static_cast<std::size_t>(kFirstResult);
}

// The text holds the result texts separated by '\0'. Example: "a\0b\0c" with index 1 drops "a\0"
// and returns "b".
std::string_view Part(std::string_view packed, int index) {
    for (int i = 0; i < index; ++i) packed.remove_prefix(packed.find('\0') + 1);
    return packed.substr(0, packed.find('\0'));
}

// The lowest double, so blank cells, non-numbers, failed runs and rows not yet computed sort below
// every figure in ascending order.
constexpr double kNoKey = std::numeric_limits<double>::lowest();

bool IsResultColumn(int column) {
    return column >= kFirstResultColumn && column < BuildingsModel::Failure;
}

// A result as the report's tables show it: rounded to the places of its unit (the report's
// default), grouped by thousands; "для ж/д не считается" as it is, and a figure in E notation
// too, which is short already and written out would fill the screen.
QString TableFigure(int column, const QString& exact) {
    if (exact.isEmpty() || exact.contains(QLatin1Char('E'))) return exact;
    const Field field = FieldOf(column);
    // The rounding uses the default ReportPrecision, not the remembered report options.
    return RoundedFigure(ToUtf8(exact), PlacesOf(ReportPrecision{}, ToUtf8(ReportUnit(field))));
}

double KeyOf(std::string_view text) {
    if (text.empty()) return kNoKey;
    try {
        return ReadDouble(text);
    } catch (const Failure&) {
        return kNoKey;  // an input that is no number
    }
}

}  // namespace

// The calculator is built over grids_ with the document's columns. Reset at the end queues every
// building and computes the first slice at once.
BuildingsModel::BuildingsModel(DocumentSession& document, QObject* parent)
    : QAbstractTableModel(parent),
      document_(document),
      calculator_(grids_, DocumentColumns()),
      warningMark_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {
    // A zero-interval single shot runs the next slice as soon as the event loop is free.
    // ComputeSlice restarts it while rows remain, so input and painting come between slices.
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &BuildingsModel::ComputeSlice);
    connect(&document_, &DocumentSession::BuildingsReset, this, &BuildingsModel::Reset);
    connect(&document_, &DocumentSession::BuildingAdded, this, &BuildingsModel::Added);
    connect(&document_, &DocumentSession::BuildingRemoved, this, &BuildingsModel::Removed);
    connect(&document_, &DocumentSession::BuildingsSwapped, this, &BuildingsModel::Swapped);
    connect(&document_, &DocumentSession::BuildingEdited, this, &BuildingsModel::Recompute);
    connect(&document_, &DocumentSession::BuildingsEdited, this, &BuildingsModel::RecomputeSeveral);
    Reset();
}

void BuildingsModel::Reset() {
    beginResetModel();
    // Room for the buildings added later, so that adding one to a large document does not
    // move every row's figures to a larger block.
    const std::size_t count = document_.Buildings().size();
    // Cleared before reserve so the old outcomes are not copied into a new block. The reserve adds
    // a quarter of the count plus 16, for example 100 buildings reserve 141.
    outcomes_.clear();
    outcomes_.reserve(count + count / 4 + 16);
    outcomes_.assign(count, Outcome{});
    pending_.clear();
    // Every building is queued in document order, and none is counted as computed.
    for (int row = 0; row < Count(); ++row) pending_.push_back(row);
    computed_ = 0;
    cancelled_ = false;
    endResetModel();
    ComputeSlice();  // the first rows at once; the rest in the background
}

void BuildingsModel::Added(int row) {
    beginInsertRows({}, row, row);
    outcomes_.insert(outcomes_.begin() + row, Outcome{});
    // Queued rows at or after the insertion move down by one, so they still name the same
    // buildings. The new row itself is computed at once by Recompute.
    for (int& pending : pending_) pending += pending >= row ? 1 : 0;
    endInsertRows();
    Recompute(row);
}

void BuildingsModel::Removed(int row) {
    beginRemoveRows({}, row, row);
    // The row leaves the count if it was computed. Its queue entry is dropped, and later queued
    // rows move up by one.
    if (outcomes_[row].computed) --computed_;
    outcomes_.erase(outcomes_.begin() + row);
    std::erase(pending_, row);
    for (int& pending : pending_) pending -= pending > row ? 1 : 0;
    endRemoveRows();
    UpdateTotals();
}

void BuildingsModel::Swapped(int first, int second) {
    // The outcomes swap together with the buildings, and queue entries exchange rows the same way,
    // so every queued index keeps naming its building.
    std::swap(outcomes_[first], outcomes_[second]);
    for (int& pending : pending_) {
        pending = pending == first ? second : pending == second ? first : pending;
    }
    for (int row : {first, second}) emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    UpdateTotals();  // the sums follow the document's order
}

// Rows out of range are ignored. The row leaves the count first and ComputeRow adds it back, so
// computed_ stays exact.
void BuildingsModel::Recompute(int row) {
    if (row < 0 || row >= Count()) return;
    if (outcomes_[row].computed) --computed_;
    outcomes_[row].computed = false;
    ComputeRow(row);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    UpdateTotals();
}

// Buildings edited together are computed first, then the rest of the document; a few at once,
// many a slice at a time.
void BuildingsModel::RecomputeSeveral(const std::vector<int>& rows) {
    for (int row : rows) {
        if (outcomes_[row].computed) --computed_;
        outcomes_[row].computed = false;
    }
    pending_.insert(pending_.begin(), rows.begin(), rows.end());
    ComputeSlice();
}

// Takes rows from the front of the queue until 30 ms have passed. A single dataChanged covers the
// lowest to the highest row touched, which may include untouched rows between them.
void BuildingsModel::ComputeSlice() {
    if (pending_.empty()) return;
    int first = pending_.front();
    int last = first;
    QElapsedTimer clock;
    clock.start();
    while (!pending_.empty() && clock.elapsed() < kSliceMilliseconds) {
        const int row = pending_.front();
        pending_.pop_front();
        // Rows already computed, such as a duplicate left by RecomputeSeveral, are not computed
        // twice.
        if (!outcomes_[row].computed) ComputeRow(row);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
    UpdateTotals();
    if (!pending_.empty()) slices_.start();
}

// Fills row_ from the building and runs the calculator. It keeps the figures, the failure message,
// the joined warnings and the displayed result texts, then derives the sort keys from the
// calculator's fields.
void BuildingsModel::ComputeRow(int row) {
    FillRow(document_.Buildings()[row], row_);
    line_.clear();
    Outcome& outcome = outcomes_[row];
    outcome.completed = calculator_.ComputeRow(row_, line_, outcome.values);
    outcome.failure = calculator_.LastFailure().message;
    outcome.warnings.clear();
    calculator_.Warnings().AppendJoined(outcome.warnings);
    outcome.shown.clear();
    for (int c = kFirstResultColumn; c < Failure; ++c) {
        // The separator goes before every text but the first, so Part's index is the column minus
        // kFirstResultColumn.
        if (c > kFirstResultColumn) outcome.shown += '\0';
        outcome.shown += calculator_.Fields().FieldText(FieldOf(c));
    }
    outcome.computed = true;
    // The volume and outdoor-temperature columns sort by the figures the calculator read, not by
    // the raw cell text.
    for (int c = Volume; c < kFirstResultColumn; ++c) {
        outcome.keys[c] = KeyOf(calculator_.Fields().FieldText(FieldOf(c)));
    }
    // The results sort by the figures the totals add, with no text read again.
    for (int c = kFirstResultColumn; c < Failure; ++c) {
        const Field field = FieldOf(c);
        const bool figure =
            outcome.completed && calculator_.Fields().FieldText(field) != kNoVentilationText;
        // A failed run, or the ventilation text in place of a figure, sorts as no key.
        outcome.keys[c] = figure ? static_cast<double>(outcome.values[ResultIndex(field)]) : kNoKey;
    }
    ++computed_;
}

// Sums are taken only once every building is computed. Until then the totals stay empty and
// TotalsText shows the progress instead.
void BuildingsModel::UpdateTotals() {
    totals_ = Totals();
    if (computed_ == Count()) {
        for (const Outcome& outcome : outcomes_) totals_.Add(outcome.completed, outcome.values);
    }
    // The totals row sits after the last building, at index Count().
    const int totalsRow = Count();
    emit dataChanged(index(totalsRow, 0), index(totalsRow, kColumnCount - 1));
    emit Progress(computed_, Count());  // the count follows every building added or removed
}

// Drops the queue and the timer. From now on, uncomputed rows read "не рассчитано" and the totals
// stay incomplete.
void BuildingsModel::Cancel() {
    pending_.clear();
    slices_.stop();
    cancelled_ = true;
    UpdateTotals();
}

// One row per building, plus the totals row.
int BuildingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count() + 1;
}

int BuildingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString BuildingsModel::Text(int row, int column) const {
    const Building& building = document_.Buildings()[row];
    const Outcome& outcome = outcomes_[row];
    if (IsDetail(column)) return FromUtf8(building.DetailText(DetailOf(column)));
    switch (column) {
        case Purpose: {
            const std::string_view cell = building.InputText(Field::MainComboBox1);
            // An empty cell means the first entry. Text that matches no entry gives -1 and an
            // empty cell.
            const int entry =
                cell.empty() ? 0 : EntryIndexFromText(Field::MainComboBox1, cell).value_or(-1);
            return entry < 0 ? QString() : FromUtf8(InfoOf(Field::MainComboBox1).entries[entry]);
        }
        case Volume:
        case Outdoor: {
            const Field field = FieldOf(column);
            const std::string_view cell = building.InputText(field);
            // An empty volume or outdoor temperature shows the field's default text, the value the
            // run uses.
            return FromUtf8(cell.empty() ? InfoOf(field).defaultText : cell);
        }
        case Failure:
            if (!outcome.computed) return cancelled_ ? QStringLiteral("не рассчитано") : QString();
            return FromUtf8(outcome.failure);
        default:
            // Results stay blank until the row has been computed and its run completed.
            if (!outcome.computed || !outcome.completed) return {};
            return FromUtf8(Part(outcome.shown, column - kFirstResultColumn));
    }
}

QString BuildingsModel::TotalsText(int column) const {
    if (column == Name) return QStringLiteral("Итого");
    // While any building is uncomputed, only the Failure column of the totals row has text, for
    // example "Рассчитано зданий: 40 из 120".
    if (computed_ < Count()) {
        return column == Failure
                   ? QStringLiteral("Рассчитано зданий: %1 из %2").arg(computed_).arg(Count())
                   : QString();
    }
    if (column == Failure) return FromUtf8(totals_.FailureText("Не рассчитано зданий: "));
    if (column < kFirstResultColumn) return {};
    return FromUtf8(totals_.SumText(ResultIndex(FieldOf(column))));
}

QVariant BuildingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    // A result reads rounded as in the report; its exact figure is the tooltip, and what the
    // clipboard and the export take.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
        // A result cell returns here for all three roles. Other cells return their text for
        // display and edit, but a tooltip request goes on to the warning and failure checks below.
        const QString text = IsTotals(row) ? TotalsText(column) : Text(row, column);
        if (IsResultColumn(column) && !text.isEmpty())
            return role == Qt::DisplayRole ? TableFigure(column, text) : text;
        if (role != Qt::ToolTipRole) return text;
    }
    const bool warned = !IsTotals(row) && column == Name && !outcomes_[row].warnings.empty();
    if (role == Qt::DecorationRole && warned) return warningMark_;
    if (role == Qt::ToolTipRole && warned) {
        return QStringLiteral("Замечания к исходным данным: ") + FromUtf8(outcomes_[row].warnings);
    }
    // In any other cell of a failed row, the tooltip is the failure message.
    if (role == Qt::ToolTipRole && !IsTotals(row) && !outcomes_[row].failure.empty()) {
        return FromUtf8(outcomes_[row].failure);
    }
    if (role == Qt::TextAlignmentRole && IsNumeric(column)) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::FontRole && IsTotals(row)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

QVariant BuildingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical)
        return IsTotals(section) ? QString() : QString::number(section + 1);
    return Heading(section);
}

Qt::ItemFlags BuildingsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the descriptive details of building rows can be edited.
    if (IsDetail(index.column()) && !IsTotals(index.row())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool BuildingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The edit goes to the document through SetDetail instead of into the model's own data.
    if (role != Qt::EditRole || !IsDetail(index.column()) || IsTotals(index.row())) return false;
    document_.SetDetail(index.row(), DetailOf(index.column()), value.toString());
    return true;
}

// Builds tab-separated lines with the headings first. simplified() turns the heading line breaks
// and any cell newlines into spaces. Results are taken exact, as Text gives them, not rounded.
QString BuildingsModel::RowsAsText(const std::vector<int>& rows,
                                   const std::vector<int>& columns) const {
    QStringList lines;
    QStringList cells;
    for (int c : columns) cells << Heading(c).simplified();
    lines << cells.join(QLatin1Char('\t'));
    for (int row : rows) {
        cells.clear();
        for (int c : columns) {
            cells << (IsTotals(row) ? TotalsText(c) : Text(row, c)).simplified();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A row not yet computed sorts as no key, whatever it held before.
double BuildingsModel::SortKey(int row, int column) const {
    const Outcome& outcome = outcomes_[row];
    return outcome.computed ? outcome.keys[column] : kNoKey;
}

bool BuildingsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* buildings = static_cast<const BuildingsModel*>(sourceModel());
    // The totals row stays last: it is "greatest" ascending and "least" descending.
    if (buildings->IsTotals(left.row())) return sortOrder() == Qt::DescendingOrder;
    if (buildings->IsTotals(right.row())) return sortOrder() == Qt::AscendingOrder;
    // Numeric columns compare by their stored keys. All other columns use the proxy's default
    // comparison of the cell data.
    if (BuildingsModel::IsNumeric(left.column())) {
        return buildings->SortKey(left.row(), left.column()) <
               buildings->SortKey(right.row(), right.column());
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

}  // namespace heatload
