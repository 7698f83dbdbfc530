#pragma once

// The buildings window "Здания".

#include <QMainWindow>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace heatload {

class BuildingsModel;
class BuildingsSortModel;
class DocumentFiles;
class DocumentSession;

// "Здания": the document's buildings with their figures and the totals, not blocking the
// other windows. The selected row is the building the main and settings windows show.
class BuildingsWindow final : public QMainWindow {
    Q_OBJECT

public:
    BuildingsWindow(DocumentSession& document, DocumentFiles& files, QWidget* parent = nullptr);

    BuildingsModel& Model() { return *model_; }
    QTableView& Table() { return *table_; }
    // Copies the selected rows to the clipboard as tab-separated text with a header line.
    void CopyRows();

private:
    QWidget* BuildButtons(QWidget* parent);
    void BuildStatusBar();
    void ShowProgress(int computed, int count);
    void FitColumns();
    void ShowCurrent(int index);
    void CurrentRowChanged();
    int CurrentBuilding() const;
    std::vector<int> SelectedRows() const;

    DocumentSession& document_;
    DocumentFiles& files_;  // its export and summary report
    BuildingsModel* model_;
    BuildingsSortModel* sorted_;
    QTableView* table_;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* state_ = nullptr;
    bool showing_ = false;
    bool sized_ = false;    // the columns fitted to the rows computed first  // the selection follows the document, not the other way round
};

}  // namespace heatload
