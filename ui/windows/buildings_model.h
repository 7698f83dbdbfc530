#pragma once

// The buildings window's table: each building's figures and the totals, computed a slice at a
// time.

#include <QAbstractTableModel>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "batch/result_rows.h"
#include "engine/tables.h"

namespace heatload {

class DocumentSession;

// The buildings of the document as table rows with their results, and a last row of totals
// summed as the batch mode sums them (in the document's order, over the buildings whose run
// completed). Every building is computed as the batch computes its row; a changed building
// again at once, and a whole document a slice at a time while the windows stay responsive.
class BuildingsModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Name,
        Address,
        Customer,
        Organisation,
        Author,
        Purpose,
        Volume,
        Outdoor,
        Heating,
        Ventilation,
        HotWaterHeating,
        HotWaterSummer,
        AnnualTotal,
        AnnualGas,
        HourlyGas,
        Failure,
        kColumnCount
    };

    explicit BuildingsModel(DocumentSession& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    bool IsTotals(int row) const { return row == static_cast<int>(outcomes_.size()); }
    static bool IsNumeric(int column) { return column >= Volume && column < Failure; }
    // The descriptive details, edited in place.
    static bool IsDetail(int column) { return column >= Name && column <= Author; }
    // The value a numeric column sorts by: its figure, or the lowest number for a building
    // not computed, stopped or with a text that is no number, so that the order is total.
    double SortKey(int row, int column) const;
    // Buildings computed out of all; equal when nothing is left to compute.
    int Computed() const { return computed_; }
    int Count() const { return static_cast<int>(outcomes_.size()); }
    bool Computing() const { return !pending_.empty(); }
    // Stops computing the rest of a document; the rows not computed say so.
    void Cancel();
    // The selected rows' cells of `columns` as tab-separated text with a header line, for the
    // clipboard.
    QString RowsAsText(const std::vector<int>& rows, const std::vector<int>& columns) const;

  signals:
    void Progress(int computed, int count);

  private:
    struct Outcome {
        bool computed = false;
        bool completed = false;
        ResultFigures values{};
        std::string shown;                        // the shown results' texts, NUL-separated
        std::string failure;                      // the message of a run that stopped
        std::string warnings;                     // the warnings of its inputs, joined by "; "
        std::array<double, kColumnCount> keys{};  // the numeric columns' sort keys
    };
    void Reset();
    void Added(int row);
    void Removed(int row);
    void Swapped(int first, int second);
    void Recompute(int row);
    void RecomputeSeveral(const std::vector<int>& rows);
    void ComputeSlice();
    void ComputeRow(int row);
    void UpdateTotals();
    QString Text(int row, int column) const;
    QString TotalsText(int column) const;

    DocumentSession& document_;
    const ReferenceGrids grids_ = LoadReferenceGrids();
    RowCalculator calculator_;
    Row row_;  // buffers reused from building to building
    std::string line_;
    std::vector<Outcome> outcomes_;
    std::deque<int> pending_;
    int computed_ = 0;
    bool cancelled_ = false;
    Totals totals_;
    QTimer slices_;
    QIcon warningMark_;  // in the name cell of a building whose inputs a check flags
};

// The buildings sorted by a column's header, the totals row kept last in either order.
class BuildingsSortModel final : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace heatload
