#pragma once

// The open document: its buildings, the one the windows show, its file and whether it has
// changed since it was opened or saved, and the changes the buildings window makes to it.

#include <QObject>
#include <QString>
#include <vector>

#include "batch/document.h"

class QWidget;

namespace heatload {

class Dialogs;

// What the document needs of the windows that show its building.
class BuildingView {
public:
    virtual ~BuildingView() = default;
    // Fills the windows' fields with the building's texts exactly as they stand.
    virtual void ShowBuilding(const Building& building) = 0;
    // Stores the texts of the windows' input fields into the building.
    virtual void StoreInputs(Building& building) const = 0;
    // The window that carries the document's caption and modified mark, and asks its questions.
    virtual QWidget& DocumentWindow() = 0;
    // That window's own caption, without a document's name.
    virtual QString OwnCaption() const = 0;
};

// The building shown lives in the windows' fields while it is shown; every typed change is
// stored back at once.
class DocumentSession final : public QObject {
    Q_OBJECT

public:
    DocumentSession(BuildingView& view, Dialogs& dialogs);

    // The document of one building as the windows show it at start-up.
    void Start();
    // The buildings, read from `path` (empty for a new document), as the unmodified document;
    // the first one shown.
    void Load(std::vector<Building> buildings, const QString& path);
    // A new document of one building with the defaults, as the windows show them.
    void LoadNew();
    // The document was written to `path`: its file from now on, unmodified.
    void Saved(const QString& path);
    // "Сведения об объекте…": the descriptive entries of the building shown.
    void EditDetails();
    // Stores the windows' typed changes into the building shown.
    void InputsEdited();

    const std::vector<Building>& Buildings() const { return buildings_; }
    int Current() const { return current_; }
    const QString& Path() const { return path_; }
    bool IsModified() const;
    // The name of the document in captions and questions: its file's, or "Без имени".
    QString DisplayName() const;
    // The same without the file's extension, as the summary report names the document.
    QString BaseName() const;
    // The window the document's questions and messages belong to.
    QWidget& Window() { return view_.DocumentWindow(); }

    // The buildings window's changes. Selecting shows another building in the windows, the
    // edits of the one left kept in the document.
    void Select(int index);
    void Add();                    // a copy of the building shown, named "Здание N"
    bool Remove(int index);        // asks first; the last building cannot be removed
    void Move(int index, int by);  // up (−1) or down (+1)
    void Rename(int index, const QString& name);

signals:
    void BuildingsReset();                         // another document
    void BuildingAdded(int index);                 // after it is added
    void BuildingRemoved(int index);               // after it is removed
    void BuildingsSwapped(int first, int second);  // a building moved up or down
    void BuildingEdited(int index);                // one building's texts changed
    void CurrentChanged(int index);
    void PathChanged();  // the document was saved under a name

private:
    void SetModified(bool modified);

    BuildingView& view_;
    Dialogs& dialogs_;
    std::vector<Building> buildings_;
    int current_ = 0;
    QString path_;  // empty until the document is saved or opened
};

}  // namespace heatload
