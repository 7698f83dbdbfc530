// The steps of a document's undo history.
#include "ui/document/document_commands.h"

namespace heatload {
namespace {

// The id under which typed steps may merge; other steps never do.
constexpr int kTypedStep = 1;

}  // namespace

// The step holds the whole building before and after; `typed` names the field whose typing may
// merge, and `series` keeps separate runs of typing in the same field apart.
BuildingEdit::BuildingEdit(DocumentEdits& edits, int index, Building before, Building after,
                           const QString& text, std::optional<Field> typed, int series)
    : QUndoCommand(text),
      edits_(edits),
      index_(index),
      before_(std::move(before)),
      after_(std::move(after)),
      typed_(typed),
      series_(series) {}

// Undo always puts back the building as it was, with the final argument true.
void BuildingEdit::undo() {
    edits_.Replayed();
    edits_.Put(index_, before_, true);
}

// When typedThere_ is set, the edit is already in the document: that first redo skips Replayed and
// passes false to Put, and clears the flag so every later redo replays as usual.
void BuildingEdit::redo() {
    const bool typedThere = typedThere_;
    typedThere_ = false;
    if (!typedThere) edits_.Replayed();
    edits_.Put(index_, after_, !typedThere);
}

// QUndoStack merges only steps of equal id other than -1, so an untyped BuildingEdit never merges.
int BuildingEdit::id() const { return typed_ ? kTypedStep : -1; }

// The cast relies on the stack offering only a step of the same id. Merging keeps this step's
// before_ and takes the other's after_; when they end equal, for example typing "5" then erasing
// it in one field, the step is marked obsolete and the stack drops it.
bool BuildingEdit::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const BuildingEdit*>(other);
    if (next->index_ != index_ || next->typed_ != typed_ || next->series_ != series_) return false;
    after_ = next->after_;
    setObsolete(after_ == before_);
    return true;
}

// shownBefore is kept for undo, which hands it to Erase; RemoveBuilding's redo passes nothing in
// its place.
AddBuilding::AddBuilding(DocumentEdits& edits, int index, Building building, int shownBefore,
                         const QString& text)
    : QUndoCommand(text),
      edits_(edits),
      index_(index),
      building_(std::move(building)),
      shownBefore_(shownBefore) {}

void AddBuilding::undo() {
    edits_.Replayed();
    edits_.Erase(index_, shownBefore_);
}

void AddBuilding::redo() {
    edits_.Replayed();
    edits_.Insert(index_, building_);
}

// The building is copied at construction, so the step must be made while the row still exists.
RemoveBuilding::RemoveBuilding(DocumentEdits& edits, int index, const QString& text)
    : QUndoCommand(text), edits_(edits), index_(index), building_(edits.At(index)) {}

void RemoveBuilding::undo() {
    edits_.Replayed();
    edits_.Insert(index_, building_);
}

void RemoveBuilding::redo() {
    edits_.Replayed();
    edits_.Erase(index_, std::nullopt);
}

MoveBuilding::MoveBuilding(DocumentEdits& edits, int index, int target, const QString& text)
    : QUndoCommand(text), edits_(edits), index_(index), target_(target) {}

// The same pair is swapped both ways; the third argument is the original row on undo and the
// target row on redo.
void MoveBuilding::undo() {
    edits_.Replayed();
    edits_.Swap(index_, target_, index_);
}

void MoveBuilding::redo() {
    edits_.Replayed();
    edits_.Swap(index_, target_, target_);
}

// The current texts are read here, before the first redo writes the new text, so undo can restore
// them.
SetInputs::SetInputs(DocumentEdits& edits, std::vector<int> rows, std::vector<Column> columns,
                     std::string text, const QString& label)
    : QUndoCommand(label),
      edits_(edits),
      rows_(std::move(rows)),
      columns_(std::move(columns)),
      text_(std::move(text)) {
    // before_ is row-major, one entry per row and column: with 3 rows and 2 columns, the third
    // row's second column sits at 2*2+1 = 5.
    before_.reserve(rows_.size() * columns_.size());
    for (int row : rows_) {
        const Building& building = edits.At(row);
        for (const Column& column : columns_) {
            // A column naming a detail saves that detail's text; any other saves the field's input
            // text.
            before_.emplace_back(column.detail ? building.DetailText(*column.detail)
                                               : building.InputText(column.field));
        }
    }
}

void SetInputs::undo() {
    edits_.Replayed();
    edits_.PutInputs(
        rows_, columns_,
        [this](std::size_t row, std::size_t column) -> std::string_view {
            return before_[row * columns_.size() + column];
        },
        true);
}

// Every cell gets the same text; the final argument is false only on the first redo and true on
// each replay after an undo.
void SetInputs::redo() {
    const bool first = first_;
    first_ = false;
    edits_.Replayed();
    edits_.PutInputs(
        rows_, columns_, [this](std::size_t, std::size_t) -> std::string_view { return text_; },
        !first);
}

// The rows' current buildings are copied now as before_, so the step must be made before they are
// replaced; before_ and after_ pair with rows_ by position.
ReplaceBuildings::ReplaceBuildings(DocumentEdits& edits, std::vector<int> rows,
                                   std::vector<Building> after, const QString& text)
    : QUndoCommand(text), edits_(edits), rows_(std::move(rows)), after_(std::move(after)) {
    before_.reserve(rows_.size());
    for (int row : rows_) before_.push_back(edits.At(row));
}

void ReplaceBuildings::undo() {
    edits_.Replayed();
    edits_.PutBuildings(rows_, before_, true);
}

void ReplaceBuildings::redo() {
    const bool first = first_;
    first_ = false;
    edits_.Replayed();
    edits_.PutBuildings(rows_, after_, !first);
}

DocumentDetailsEdit::DocumentDetailsEdit(DocumentEdits& edits, DocumentDetails before,
                                         DocumentDetails after, const QString& text)
    : QUndoCommand(text), edits_(edits), before_(std::move(before)), after_(std::move(after)) {}

// Undo and redo each put a whole DocumentDetails in place, the old one or the new one.
void DocumentDetailsEdit::undo() {
    edits_.Replayed();
    edits_.PutDocumentDetails(before_);
}

void DocumentDetailsEdit::redo() {
    edits_.Replayed();
    edits_.PutDocumentDetails(after_);
}

}  // namespace heatload
