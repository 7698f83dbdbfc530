#pragma once

// The open document: its buildings, the one the windows show, its file, the history of its
// changes (whether it has changed since it was opened or saved), and the changes the buildings
// window makes to it.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <vector>

#include "storage/buildings_document.h"
#include "ui/document/climate_library.h"
#include "ui/document/document_commands.h"

class QWidget;

namespace heatload {

class Dialogs;

// What the document needs of the windows that show its building.
class BuildingView {
  public:
    virtual ~BuildingView() = default;
    // Fills the windows' fields with the building's texts exactly as they stand.
    virtual void ShowBuilding(const Building& building) = 0;
    // Fills the windows' fields with the building's texts again after a change was undone or
    // redone, keeping the results of the last run, which are then shown as not current.
    virtual void RestoreBuilding(const Building& building) = 0;
    // Stores the texts of the windows' input fields into the building.
    virtual void StoreInputs(Building& building) const = 0;
    // Shows the figures of the building shown as its run computes them, without an error box:
    // current when the run completes, else not current with the reason it stopped.
    virtual void ShowComputed() = 0;
    // The window that carries the document's caption and modified mark, and asks its questions.
    virtual QWidget& DocumentWindow() = 0;
    // That window's own caption, without a document's name.
    virtual QString OwnCaption() const = 0;
};

// The building shown lives in the windows' fields while it is shown; every typed change is
// stored back at once. Every change of the buildings is a step of the history, so that it can
// be undone; the history's clean state is the file as last opened or saved.
class DocumentSession final : public QObject, private DocumentEdits {
    Q_OBJECT

  public:
    DocumentSession(BuildingView& view, Dialogs& dialogs);

    // The document of one building as the windows show it at start-up.
    void Start();
    // The buildings and the document's own entries, read from `path` (empty for a new
    // document), as the unmodified document; the first building shown. The history starts anew.
    void Load(std::vector<Building> buildings, const QString& path, DocumentDetails details = {});
    // The same for a recovery copy of the document `path`: modified, so that saving writes it
    // to `path`.
    void LoadRecovered(std::vector<Building> buildings, const QString& path,
                       DocumentDetails details = {});
    // A new document of one building with the defaults, as the windows show them.
    void LoadNew();
    // The document was written to `path`: its file from now on, unmodified.
    void Saved(const QString& path);
    // "Сведения об объекте…": the descriptive entries of the building shown.
    void EditDetails();
    // "Сведения о документе…": the document's own entries, for the title block of its summary.
    void EditDocumentDetails();
    // Stores the windows' changes into the building shown, as a step of the history; keys
    // typed into the same field one after another make one step.
    void InputsEdited(Field field);

    const std::vector<Building>& Buildings() const { return buildings_; }
    const DocumentDetails& Details() const { return details_; }
    int Current() const { return current_; }
    const QString& Path() const { return path_; }
    QUndoStack& History() { return history_; }
    bool IsModified() const { return !history_.isClean(); }
    // The name of the document in captions and questions: its file's, or "Без имени".
    QString DisplayName() const { return DisplayNameOf(path_); }
    static QString DisplayNameOf(const QString& path);
    // The same without the file's extension, as the summary report names the document.
    QString BaseName() const;
    // The window the document's questions and messages belong to.
    QWidget& Window() { return view_.DocumentWindow(); }

    // The buildings window's changes. Selecting shows another building in the windows, the
    // edits of the one left kept in the document.
    void Select(int index);
    // The user chose the building in the buildings window: it is shown with its figures, as
    // the table shows them.
    void Choose(int index);
    void Add();                    // a copy of the building shown, named "Здание N"
    bool Remove(int index);        // asks first; the last building cannot be removed
    void Move(int index, int by);  // up (−1) or down (+1)
    void SetDetail(int index, Detail detail, const QString& text);
    // "Задать для выбранных…": asks for an input field or a descriptive entry and its value,
    // starting from the one the buildings share, then sets it in every one of them as one step.
    void SetForBuildings(const std::vector<int>& indexes);
    // "Климат по населенному пункту…": asks for a locality of the climate directories, then
    // fills the climate fields of every one of the buildings and keeps the source, as one step.
    void FillClimate(const std::vector<int>& indexes);
    ClimateLibrary& Climate() { return climate_; }

  signals:
    void BuildingsReset();                                  // another document
    void BuildingAdded(int index);                          // after it is added
    void BuildingRemoved(int index);                        // after it is removed
    void BuildingsSwapped(int first, int second);           // a building moved up or down
    void BuildingEdited(int index);                         // one building's texts changed
    void BuildingsEdited(const std::vector<int>& indexes);  // several at once
    void CurrentChanged(int index);
    void DocumentDetailsEdited();  // the document's own entries changed
    void PathChanged();            // the document was saved under a name

  private:
    const Building& At(int index) const override { return buildings_[index]; }
    void Put(int index, const Building& building, bool show) override;
    void Insert(int index, const Building& building) override;
    void Erase(int index, std::optional<int> select) override;
    void Swap(int first, int second, int select) override;
    void PutInputs(std::span<const int> rows, std::span<const Column> columns,
                   const CellTexts& texts, bool show) override;
    void PutBuildings(std::span<const int> rows, std::span<const Building> buildings,
                      bool show) override;
    void PutDocumentDetails(const DocumentDetails& details) override;
    void Replayed() override { ++series_; }
    void SetModified(bool modified);
    // Selects a building an undone or redone step changed, or shows it again when it is shown.
    void ShowChanged(int index);
    QString NameOf(int index) const;

    BuildingView& view_;
    Dialogs& dialogs_;
    std::vector<Building> buildings_;
    DocumentDetails details_;  // the summary's title block
    int current_ = 0;
    QString path_;  // empty until the document is saved or opened
    QUndoStack history_;
    int series_ = 0;  // typing of one field merges into one step within a series
    ClimateLibrary climate_;
};

}  // namespace heatload
