// The open document's buildings: the one shown, its details, its history, and the buildings
// window's changes.
#include "ui/document/document_session.h"

#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "batch/climate_fill.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/echoed.h"

namespace heatload {
namespace {

// Add fills %1 with the number of buildings before the addition plus one, so a copy added to two
// buildings is named «Здание 3».
const QString kNewBuildingName = QStringLiteral("Здание %1");
const QString kUntitled = QStringLiteral("Без имени");

// "для 1 здания", "для 3 зданий", "для 21 здания"
QString ForBuildings(std::size_t count) {
    // The singular form is used only for counts ending in 1 but not in 11: 111 gives 111 % 10 = 1
    // and 111 % 100 = 11, so the result is «зданий».
    const bool one = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("для %1 %2")
        .arg(count)
        .arg(one ? QStringLiteral("здания") : QStringLiteral("зданий"));
}

// The four fields a locality's climate fills.
bool IsClimateField(Field field) {
    // InputsEdited uses this to decide whether an edit drops the climate source; edits to any
    // other field keep it.
    return field == Field::MainEdit2 || field == Field::MainEdit6 || field == Field::MainEdit11 ||
           field == Field::MainEdit12;
}

// Empties each detail ClimateDetails lists, so the building no longer names a directory row as the
// source of its climate.
void ClearClimateSource(Building& building) {
    for (const DetailInfo& info : ClimateDetails()) building.SetDetailText(info.detail, {});
}

// The building with the row's values in its climate fields, as typing them would leave them,
// and the row as its climate's source. A value the fill leaves out keeps the field's text.
Building WithClimate(Building building, const ClimateRow& row, const ClimateFill& fill) {
    // The building is taken by value, so the document's own copy stays unchanged until the
    // ReplaceBuildings step applies the result. An entry for kMirroredFrom also writes
    // kMirroredTo, the same pairing SetForBuildings uses.
    for (const ClimateEntry& entry : fill.entries) {
        building.SetInputText(entry.field, entry.text);
        if (entry.field == kMirroredFrom) building.SetInputText(kMirroredTo, entry.text);
    }
    building.SetDetailText(Detail::ClimateLocality, row.locality);
    building.SetDetailText(Detail::ClimateRegion, row.region);
    building.SetDetailText(Detail::ClimateSource, row.source);
    return building;
}

}  // namespace

// The cleanChanged connection keeps the caption's mark in step with the history: any push, undo or
// redo that leaves the clean index sets the mark, and returning to it clears the mark.
DocumentSession::DocumentSession(BuildingView& view, Dialogs& dialogs)
    : QObject(&view.DocumentWindow()), view_(view), dialogs_(dialogs) {
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { SetModified(!clean); });
}

// The single default building is read from the windows with StoreInputs rather than shown into
// them, so it matches the fields at start-up. SetModified(false) is called directly because
// cleanChanged fires only when the clean state actually changes.
void DocumentSession::Start() {
    buildings_.assign(1, Building());
    details_ = {};
    view_.StoreInputs(buildings_.front());
    current_ = 0;
    path_.clear();
    history_.clear();
    history_.setClean();
    SetModified(false);
}

// An empty path gives «Без имени»; otherwise the file name keeps its extension, so "/d/dom.hl"
// gives "dom.hl".
QString DocumentSession::DisplayNameOf(const QString& path) {
    return path.isEmpty() ? kUntitled : QFileInfo(path).fileName();
}

// completeBaseName drops only the last suffix, so "plan.v2.hl" gives "plan.v2".
QString DocumentSession::BaseName() const {
    return path_.isEmpty() ? kUntitled : QFileInfo(path_).completeBaseName();
}

// The index is not checked here; callers pass current_ or an index they have already checked. The
// fallback text appears in history step names and questions.
QString DocumentSession::NameOf(int index) const {
    const QString name = FromUtf8(buildings_[index].DetailText(Detail::Name));
    return name.isEmpty() ? QStringLiteral("без наименования") : name;
}

// The window's own caption until the document has a file, with the mark of unsaved changes
// once it has some; then the file's name before it. The mark's place is in the caption before
// the window is marked, as Qt asks.
void DocumentSession::SetModified(bool modified) {
    QWidget& window = view_.DocumentWindow();
    const QString marked = view_.OwnCaption() + QStringLiteral("[*]");
    // With a file and the own caption "C", the title becomes "dom.hl — C[*]".
    window.setWindowTitle(path_.isEmpty() ? marked
                                          : DisplayName() + QStringLiteral(" — ") + marked);
    window.setWindowModified(modified);
    // With no file and no changes, the title is set again without "[*]", so no placeholder is left
    // in it.
    if (path_.isEmpty() && !modified)
        window.setWindowTitle(view_.OwnCaption());  // exactly, at start
}

void DocumentSession::InputsEdited(Field field) {
    // The view writes the fields into a copy, so buildings_ still holds the state before the edit,
    // which the undo step needs.
    Building after = buildings_[current_];
    view_.StoreInputs(after);
    // A climate value typed over the directory's makes the climate the user's.
    if (IsClimateField(field) && after != buildings_[current_]) ClearClimateSource(after);
    // This comparison runs after any clearing of the climate source. Retyping a field with its own
    // text leaves the building equal, so no step is pushed and the mark does not move.
    if (after == buildings_[current_]) return;
    const QString text = QStringLiteral("изменение «%1»").arg(FromUtf8(FieldName(field)));
    // push runs the step's redo at once. series_ rises on Select and on Replayed, so typing after
    // switching buildings or replaying a step starts a new series and does not join an earlier
    // step.
    history_.push(new BuildingEdit(*this, current_, buildings_[current_], std::move(after), text,
                                   field, series_));
}

// The buildings must not be empty, because the first one is shown.
void DocumentSession::Load(std::vector<Building> buildings, const QString& path,
                           DocumentDetails details) {
    buildings_ = std::move(buildings);
    details_ = std::move(details);
    current_ = 0;
    path_ = path;
    history_.clear();
    history_.setClean();  // also after a recovered document, which had no clean state
    // ShowBuilding fills the fields exactly, without keeping the previous run's results the way
    // RestoreBuilding does.
    view_.ShowBuilding(buildings_.front());
    SetModified(false);
    // The reset is emitted before CurrentChanged, so listeners have the new list before row 0 is
    // reported as current.
    emit BuildingsReset();
    emit CurrentChanged(current_);
}

void DocumentSession::LoadRecovered(std::vector<Building> buildings, const QString& path,
                                    DocumentDetails details) {
    Load(std::move(buildings), path, std::move(details));
    // With no clean index, isClean is false, so the mark is set, and no undo can clear it until
    // Saved.
    history_.resetClean();  // nothing to undo, and yet not what the file holds
}

void DocumentSession::LoadNew() {
    // The empty braces give an empty path, so the new document is untitled; the document details
    // take their default.
    Load({Building()}, {});
    view_.StoreInputs(buildings_.front());  // the defaults as the windows show them
}

void DocumentSession::Saved(const QString& path) {
    // A relative name is made absolute here, so the file name and base name no longer depend on
    // the working folder.
    path_ = QFileInfo(path).absoluteFilePath();
    history_.setClean();
    // Called directly, so the title picks up the new file name even when the history was already
    // clean, as when saving an unchanged new document.
    SetModified(false);
    emit PathChanged();
}

void DocumentSession::EditDetails() {
    const Building& building = buildings_[current_];
    Dialogs::Details details;
    for (const DetailInfo& info : EnteredDetails()) {
        details[IndexOf(info.detail)] = FromUtf8(building.DetailText(info.detail));
    }
    const std::optional<Dialogs::Details> edited = dialogs_.AskDetails(&Window(), details);
    // Cancelling, or closing the dialog without changes, pushes nothing, so the history gets no
    // empty step.
    if (!edited || *edited == details) return;
    // Details outside EnteredDetails keep their text in the copy.
    Building after = building;
    for (const DetailInfo& info : EnteredDetails()) {
        after.SetDetailText(info.detail, ToUtf8((*edited)[IndexOf(info.detail)]));
    }
    history_.push(new BuildingEdit(
        *this, current_, building, std::move(after),
        QStringLiteral("изменение сведений об объекте «%1»").arg(NameOf(current_))));
}

// The entries the summary would take for those left empty are shown beside them.
void DocumentSession::EditDocumentDetails() {
    const ReportTitle defaults = SummaryTitle(buildings_, BaseName());
    Dialogs::Details current, shown;
    for (const DetailInfo& info : EnteredDetails()) {
        current[IndexOf(info.detail)] = FromUtf8(details_.Text(info.detail));
        // TitleEntry is dereferenced without a check, so every detail EnteredDetails lists must
        // have an entry in the title.
        shown[IndexOf(info.detail)] = *TitleEntry(defaults, info.detail);
    }
    const std::optional<Dialogs::Details> edited =
        dialogs_.AskDocumentDetails(&Window(), current, shown);
    if (!edited || *edited == current) return;
    // The new details start empty, and only the entered details are set in them.
    DocumentDetails after;
    for (const DetailInfo& info : EnteredDetails()) {
        after.SetText(info.detail, ToUtf8((*edited)[IndexOf(info.detail)]));
    }
    history_.push(new DocumentDetailsEdit(*this, details_, std::move(after),
                                          QStringLiteral("изменение сведений о документе")));
}

void DocumentSession::PutDocumentDetails(const DocumentDetails& details) {
    // The history steps call this to apply either side of a change; it touches neither the
    // buildings nor the view.
    details_ = details;
    emit DocumentDetailsEdited();
}

void DocumentSession::Select(int index) {
    // An index out of range, or the one already shown, does nothing: no signal is emitted and
    // series_ stays the same.
    if (index < 0 || index >= static_cast<int>(buildings_.size()) || index == current_) return;
    current_ = index;
    ++series_;
    view_.ShowBuilding(buildings_[current_]);
    emit CurrentChanged(current_);
}

void DocumentSession::Choose(int index) {
    // The guard is repeated so that choosing the building already shown does not call ShowComputed
    // either.
    if (index < 0 || index >= static_cast<int>(buildings_.size()) || index == current_) return;
    Select(index);
    view_.ShowComputed();
}

void DocumentSession::Add() {
    Building copy = buildings_[current_];
    const QString name = kNewBuildingName.arg(static_cast<qsizetype>(buildings_.size()) + 1);
    copy.SetDetailText(Detail::Name, ToUtf8(name));
    // The new building goes at the end, at index size(), and the step's redo, run by push, adds
    // it.
    history_.push(new AddBuilding(*this, static_cast<int>(buildings_.size()), std::move(copy),
                                  current_, QStringLiteral("добавление здания «%1»").arg(name)));
}

// Returns true only when a removal step was pushed; it returns false for an index out of range,
// for the only building, or when the user refuses.
bool DocumentSession::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return false;
    if (buildings_.size() == 1) {
        dialogs_.ShowError(&Window(),
                           QStringLiteral("Единственное здание документа не удаляется."));
        return false;
    }
    // The name is read before the push, because after the removal the index refers to another
    // building.
    const QString name = NameOf(index);
    if (!dialogs_.Confirm(&Window(), QStringLiteral("Удалить здание «%1»?").arg(Echoed(name))))
        return false;
    history_.push(
        new RemoveBuilding(*this, index, QStringLiteral("удаление здания «%1»").arg(Echoed(name))));
    return true;
}

void DocumentSession::Move(int index, int by) {
    // Moving index 0 by +1 gives target 1; moving the last building by +1 is out of range, so
    // nothing happens.
    const int target = index + by;
    const int count = static_cast<int>(buildings_.size());
    if (index < 0 || index >= count || target < 0 || target >= count) return;
    history_.push(new MoveBuilding(*this, index, target,
                                   QStringLiteral("перемещение здания «%1»").arg(NameOf(index))));
}

void DocumentSession::SetDetail(int index, Detail detail, const QString& text) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return;
    Building after = buildings_[index];
    after.SetDetailText(detail, ToUtf8(text));
    // A text equal to the current one pushes no step.
    if (after == buildings_[index]) return;
    // buildings_ is still unchanged here, so renaming «A» to «B» is named «переименование здания
    // «A»».
    const QString step = detail == Detail::Name
                             ? QStringLiteral("переименование здания «%1»").arg(NameOf(index))
                             : QStringLiteral("изменение «%1» здания «%2»")
                                   .arg(FromUtf8(InfoOf(detail).label), NameOf(index));
    history_.push(new BuildingEdit(*this, index, buildings_[index], std::move(after), step));
}

void DocumentSession::SetForBuildings(const std::vector<int>& indexes) {
    if (indexes.empty()) return;
    const std::optional<FieldValue> value =
        dialogs_.AskFieldValue(&Window(), {buildings_, indexes});
    if (!value) return;
    // The climate choice opens its own locality dialog in FillClimate, and the value asked for
    // here is not used.
    if (value->climate) {
        FillClimate(indexes);
        return;
    }
    if (value->detail) {
        const QString step =
            QStringLiteral("задание «%1» %2")
                .arg(FromUtf8(InfoOf(*value->detail).label), ForBuildings(indexes.size()));
        // The column has only its detail set, so PutInputs writes the text as a descriptive entry.
        history_.push(new SetInputs(*this, indexes, {Column{value->detail}}, value->text, step));
        return;
    }
    // The ventilation's duration follows the heating's, as when it is typed.
    std::vector<Column> columns{{std::nullopt, value->field}};
    // Setting kMirroredFrom for three buildings writes the same text into two columns, under the
    // step name "задание «…» для 3 зданий".
    if (value->field == kMirroredFrom) columns.push_back({std::nullopt, kMirroredTo});
    const QString step = QStringLiteral("задание «%1» %2")
                             .arg(FromUtf8(FieldName(value->field)), ForBuildings(indexes.size()));
    history_.push(new SetInputs(*this, indexes, std::move(columns), value->text, step));
}

void DocumentSession::FillClimate(const std::vector<int>& indexes) {
    if (indexes.empty()) return;
    const std::optional<ChosenClimate> chosen =
        dialogs_.AskClimate(&Window(), climate_.Directories(), ClimateLibrary::RememberedWind());
    if (!chosen) return;
    // The wind is remembered once chosen, so the next dialog starts with it.
    ClimateLibrary::RememberWind(chosen->wind);
    const ClimateFill fill = FillOf(chosen->row, chosen->wind);
    std::vector<Building> after;
    after.reserve(indexes.size());
    // `after` follows the order of indexes; ReplaceBuildings receives the two vectors as matching
    // pairs.
    for (int index : indexes) after.push_back(WithClimate(buildings_[index], chosen->row, fill));
    const QString locality = FromUtf8(chosen->row.locality);
    // The count is left out only when the single building filled is the one shown.
    const QString step = indexes.size() == 1 && indexes.front() == current_
                             ? QStringLiteral("климат по «%1»").arg(Echoed(locality))
                             : QStringLiteral("климат по «%1» %2")
                                   .arg(Echoed(locality), ForBuildings(indexes.size()));
    history_.push(new ReplaceBuildings(*this, indexes, std::move(after), step));
    QStringList notices;
    for (const ClimateNotice& notice : fill.notices) notices << FromUtf8(notice.text);
    // Notices are shown after the step is pushed, joined with "; "; when there are none, no
    // message appears.
    if (!notices.isEmpty()) ShowStatusMessage(&Window(), notices.join(QStringLiteral("; ")));
}

void DocumentSession::PutBuildings(std::span<const int> rows, std::span<const Building> buildings,
                                   bool show) {
    // rows and buildings are parallel and of equal length. rows must not be empty when show is
    // set, because its first entry is selected.
    for (std::size_t r = 0; r < rows.size(); ++r) buildings_[rows[r]] = buildings[r];
    if (std::find(rows.begin(), rows.end(), current_) != rows.end()) {
        // When the shown building is among the rows, its fields are refilled and the last results
        // are kept; otherwise Select calls ShowBuilding.
        view_.RestoreBuilding(buildings_[current_]);
    } else if (show) {
        Select(rows.front());
    }
    emit BuildingsEdited(std::vector<int>(rows.begin(), rows.end()));
}

void DocumentSession::ShowChanged(int index) {
    if (index == current_) {
        view_.RestoreBuilding(buildings_[index]);
    } else {
        Select(index);
    }
}

// When show is false, the windows are left as they are, even if this is the building shown.
void DocumentSession::Put(int index, const Building& building, bool show) {
    buildings_[index] = building;
    if (show) ShowChanged(index);
    emit BuildingEdited(index);
}

void DocumentSession::Insert(int index, const Building& building) {
    buildings_.insert(buildings_.begin() + index, building);
    // With current_ 1 and an insertion at 1, current_ becomes 2, so Select(1) sees a different
    // index and shows the new building.
    if (current_ >= index) ++current_;  // the building shown stays shown
    emit BuildingAdded(index);
    Select(index);
}

void DocumentSession::Erase(int index, std::optional<int> select) {
    buildings_.erase(buildings_.begin() + index);
    const bool shownGone = current_ == index;
    // With three buildings and the shown index 2 erased, size becomes 2 and current_ becomes
    // min(2, 1) = 1; erasing 0 while 2 is shown moves current_ to 1.
    current_ = shownGone ? std::min(index, static_cast<int>(buildings_.size()) - 1)
                         : current_ - (current_ > index ? 1 : 0);
    if (shownGone) view_.ShowBuilding(buildings_[current_]);
    emit BuildingRemoved(index);
    emit CurrentChanged(current_);
    if (select) Select(*select);
}

void DocumentSession::Swap(int first, int second, int select) {
    // current_ follows the building that moved; the Select afterwards does nothing if `select` is
    // already current.
    std::swap(buildings_[first], buildings_[second]);
    if (current_ == first) {
        current_ = second;
    } else if (current_ == second) {
        current_ = first;
    }
    emit BuildingsSwapped(first, second);
    emit CurrentChanged(current_);
    Select(select);
}

void DocumentSession::PutInputs(std::span<const int> rows, std::span<const Column> columns,
                                const CellTexts& texts, bool show) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Building& building = buildings_[rows[r]];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].detail) {
                // texts(r, c) addresses a cell by its position in rows and columns, not by
                // building index.
                building.SetDetailText(*columns[c].detail, texts(r, c));
            } else {
                building.SetInputText(columns[c].field, texts(r, c));
            }
        }
    }
    // Descriptive details alone change nothing the windows show or compute: their results stay
    // as they are.
    const bool inputs =
        std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.detail; });
    if (std::find(rows.begin(), rows.end(), current_) != rows.end()) {
        // When only details changed, the fields are not refilled, so the shown results remain
        // current.
        if (inputs) view_.RestoreBuilding(buildings_[current_]);
    } else if (show) {
        Select(rows.front());
    }
    emit BuildingsEdited(std::vector<int>(rows.begin(), rows.end()));
}

}  // namespace heatload
