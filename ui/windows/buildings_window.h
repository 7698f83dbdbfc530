#pragma once

// "Здания": the document's buildings as a table, their figures and totals, and the commands
// that change several buildings.

#include <QMainWindow>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableView;

namespace heatload {

class BuildingsModel;
class BuildingsSortModel;
class DocumentFiles;
class DocumentSession;

// The buildings with their figures and the totals, not blocking the other windows. The
// selected row is the building the main and settings windows show; the descriptive details
// are edited in place, and a value can be set in every selected building at once.
class BuildingsWindow final : public QMainWindow {
    Q_OBJECT

  public:
    BuildingsWindow(DocumentSession& document, DocumentFiles& files, QWidget* parent = nullptr);

    BuildingsModel& Model() { return *model_; }
    QTableView& Table() { return *table_; }
    // Copies the selected rows' shown columns to the clipboard as tab-separated text with a
    // header line.
    void CopyRows();
    // "Задать для выбранных…": one input field set in every selected building.
    void SetForSelected();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildButtons(QWidget* parent);
    void BuildMenus();
    QAction* Command(const char* name) const;
    QWidget* ButtonStrip(QWidget* row);
    void FitButtonStrip();
    void BuildColumnChoice();
    void ShowColumn(int column, const QString& key, bool shown);
    void BuildStatusBar();
    void GrowTextColumns(int index);
    void ShowProgress(int computed, int count);
    void FitColumns();
    void FitTotals();
    void ShowCurrent(int index);
    void CurrentRowChanged();
    int CurrentBuilding() const;
    std::vector<int> SelectedRows() const;
    std::vector<int> ShownColumns() const;

    DocumentSession& document_;
    DocumentFiles& files_;  // its export and summary report
    BuildingsModel* model_;
    BuildingsSortModel* sorted_;
    QTableView* table_;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QScrollArea* buttonStrip_ = nullptr;
    QLabel* state_ = nullptr;
    bool showing_ = false;  // the selection follows the document, not the other way round
    bool sized_ = false;    // the columns fitted to the rows computed first
    bool fitted_ = false;   // the window fitted to its screen when first shown
};

}  // namespace heatload
