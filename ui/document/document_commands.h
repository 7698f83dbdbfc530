#pragma once

// The changes to a document as steps of its undo history: each step keeps what it needs to
// put the buildings back byte for byte, and to make the change again.

#include <QUndoCommand>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.h"
#include "storage/buildings_document.h"

namespace heatload {

// What the steps change: the document's buildings and the one the windows show. A step undone
// or redone selects the building it concerns.
class DocumentEdits {
  public:
    virtual ~DocumentEdits() = default;
    virtual const Building& At(int index) const = 0;
    // The building at `index` becomes `building`; `show` selects it and fills the windows with
    // it, else the windows already show it (the change was typed there).
    virtual void Put(int index, const Building& building, bool show) = 0;
    // Inserts the building at `index` and selects it.
    virtual void Insert(int index, const Building& building) = 0;
    // Removes the building at `index`; the windows then show its neighbour, or the building
    // at `select` when that is given (an index after the removal).
    virtual void Erase(int index, std::optional<int> select) = 0;
    // Swaps two buildings and selects the one that ends at `select`.
    virtual void Swap(int first, int second, int select) = 0;
    // Sets the cells `columns` (input fields or descriptive entries) of the buildings `rows`:
    // the text of column c of the i-th row is texts(i, c). `show` as for Put.
    using CellTexts = std::function<std::string_view(std::size_t row, std::size_t column)>;
    virtual void PutInputs(std::span<const int> rows, std::span<const Column> columns,
                           const CellTexts& texts, bool show) = 0;
    // The buildings `rows` become `buildings`, one each; `show` as for PutInputs.
    virtual void PutBuildings(std::span<const int> rows, std::span<const Building> buildings,
                              bool show) = 0;
    // The document's own entries, for its summary, become `details`.
    virtual void PutDocumentDetails(const DocumentDetails& details) = 0;
    // A step was undone or redone: what is typed next begins a step of its own.
    virtual void Replayed() = 0;
};

// One building's texts changed: a typed field or a choice, its descriptive details, its name.
// Consecutive changes of the same typed field of the same building, within one `series` of
// typing, merge into one step; a step that ends where it began is dropped.
class BuildingEdit final : public QUndoCommand {
  public:
    BuildingEdit(DocumentEdits& edits, int index, Building before, Building after,
                 const QString& text, std::optional<Field> typed = std::nullopt, int series = 0);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    DocumentEdits& edits_;
    int index_;
    Building before_, after_;
    std::optional<Field> typed_;
    int series_;
    bool typedThere_ = true;  // the first redo: the windows show the change already
};

// A building added at `index`; undone, the windows show `shownBefore` again.
class AddBuilding final : public QUndoCommand {
  public:
    AddBuilding(DocumentEdits& edits, int index, Building building, int shownBefore,
                const QString& text);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    int index_;
    Building building_;
    int shownBefore_;
};

class RemoveBuilding final : public QUndoCommand {
  public:
    RemoveBuilding(DocumentEdits& edits, int index, const QString& text);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    int index_;
    Building building_;
};

// The building at `index` moved to `target`, swapping places with the one there.
class MoveBuilding final : public QUndoCommand {
  public:
    MoveBuilding(DocumentEdits& edits, int index, int target, const QString& text);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    int index_, target_;
};

// One text set in the same input fields or descriptive entries of several buildings; each
// building's own texts are kept for the undo.
class SetInputs final : public QUndoCommand {
  public:
    SetInputs(DocumentEdits& edits, std::vector<int> rows, std::vector<Column> columns,
              std::string text, const QString& label);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    std::vector<int> rows_;
    std::vector<Column> columns_;
    std::string text_;
    std::vector<std::string> before_;  // row by row, column by column
    bool first_ = true;
};

// Several buildings' texts replaced at once, such as the climate of a locality filled in each
// of them; each building's texts before are kept for the undo.
class ReplaceBuildings final : public QUndoCommand {
  public:
    ReplaceBuildings(DocumentEdits& edits, std::vector<int> rows, std::vector<Building> after,
                     const QString& text);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    std::vector<int> rows_;
    std::vector<Building> before_, after_;
    bool first_ = true;  // the first redo leaves the building shown as it is
};

// The document's own entries changed ("Сведения о документе").
class DocumentDetailsEdit final : public QUndoCommand {
  public:
    DocumentDetailsEdit(DocumentEdits& edits, DocumentDetails before, DocumentDetails after,
                        const QString& text);
    void undo() override;
    void redo() override;

  private:
    DocumentEdits& edits_;
    DocumentDetails before_, after_;
};

}  // namespace heatload
