#pragma once

// "Климат по населенному пункту…": a locality of the climate directories chosen by a part of
// its name or its region's, as one types, and the wind column its speed comes from.

#include <QAbstractTableModel>
#include <QDialog>
#include <optional>
#include <vector>

#include "storage/climate_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace heatload {

// The directories the dialog offers: the user's own first, when there is one, then the
// built-in one.
struct ClimateDirectories {
    const ClimateDirectory* own = nullptr;
    const ClimateDirectory* builtIn = &BuiltInClimate();
};

// The row chosen and the wind column.
struct ChosenClimate {
    ClimateRow row;
    WindColumn wind = WindColumn::Period;
};

// The rows that match the search, as a table of locality, region and edition.
class ClimateRowsModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    ClimateRowsModel(const ClimateDirectories& directories, QObject* parent);
    // Keeps the rows whose locality or region holds `query`.
    void Filter(const QString& query);
    const ClimateRow& RowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<const ClimateDirectory*> directories_;
    std::vector<const ClimateRow*> shown_;
};

class ClimateDialog final : public QDialog {
    Q_OBJECT

  public:
    ClimateDialog(const ClimateDirectories& directories, WindColumn wind,
                  QWidget* parent = nullptr);
    // The row selected and the wind column; nothing when no row is.
    std::optional<ChosenClimate> Chosen() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Search(const QString& query);
    void ShowSelected();
    QWidget* MakeWindChoice(WindColumn wind);

    ClimateRowsModel* rows_;
    QLineEdit* search_;
    QTableView* list_;
    QLabel* values_;
    QComboBox* wind_;
};

// The values of the row with their columns' names and units, and its note, as the dialog
// shows them (rich text).
QString ClimateRowDescription(const ClimateRow& row);

}  // namespace heatload
