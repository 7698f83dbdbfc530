// The open document's buildings: the one shown, its details, and the buildings window's changes.
#include "ui/document_session.h"

#include <QFileInfo>
#include <QWidget>
#include <algorithm>

#include "ui/controls.h"
#include "ui/desktop_dialogs.h"
#include "ui/echoed.h"

namespace heatload {
namespace {

const QString kNewBuildingName = QStringLiteral("Здание %1");
const QString kUntitled = QStringLiteral("Без имени");

// toStdString yields UTF-8, the encoding FromUtf8 reads back.
std::string ToStd(const QString& text) { return text.toStdString(); }

}  // namespace

// The window is the parent, so Qt deletes the session together with it.
DocumentSession::DocumentSession(BuildingView& view, Dialogs& dialogs)
    : QObject(&view.DocumentWindow()), view_(view), dialogs_(dialogs) {}

void DocumentSession::Start() {
    buildings_.assign(1, Building());
    view_.StoreInputs(buildings_.front());
    current_ = 0;
    path_.clear();
    SetModified(false);
}

// No field holds the modified state; it is read back from the window flag that SetModified writes.
bool DocumentSession::IsModified() const { return view_.DocumentWindow().isWindowModified(); }

QString DocumentSession::DisplayName() const {
    return path_.isEmpty() ? kUntitled : QFileInfo(path_).fileName();
}

QString DocumentSession::BaseName() const {
    return path_.isEmpty() ? kUntitled : QFileInfo(path_).completeBaseName();
}

// The window's own caption until the document has a file, with the mark of unsaved changes
// once it has some; then the file's name before it. The mark's place is in the caption before
// the window is marked, as Qt asks.
void DocumentSession::SetModified(bool modified) {
    QWidget& window = view_.DocumentWindow();
    const QString marked = view_.OwnCaption() + QStringLiteral("[*]");
    // With the file "dom.hl" and the own caption "C", the title becomes "dom.hl — C[*]".
    window.setWindowTitle(path_.isEmpty() ? marked : DisplayName() + QStringLiteral(" — ") + marked);
    window.setWindowModified(modified);
    if (path_.isEmpty() && !modified) window.setWindowTitle(view_.OwnCaption());  // exactly, at start
}

void DocumentSession::InputsEdited() {
    // The shown building is overwritten in place, and the document is marked modified on every
    // call, even when the text is unchanged.
    view_.StoreInputs(buildings_[current_]);
    SetModified(true);
    emit BuildingEdited(current_);
}

// The buildings must not be empty, because the first one is shown.
void DocumentSession::Load(std::vector<Building> buildings, const QString& path) {
    buildings_ = std::move(buildings);
    current_ = 0;
    path_ = path;
    view_.ShowBuilding(buildings_.front());
    SetModified(false);
    emit BuildingsReset();
    emit CurrentChanged(current_);
}

void DocumentSession::LoadNew() {
    Load({Building()}, {});
    view_.StoreInputs(buildings_.front());  // the defaults as the windows show them
}

void DocumentSession::Saved(const QString& path) {
    // A relative name is made absolute, so the file name no longer depends on the working folder.
    path_ = QFileInfo(path).absoluteFilePath();
    SetModified(false);
    emit PathChanged();
}

void DocumentSession::EditDetails() {
    // This is a reference, so the edited details go straight into the document.
    Building& building = buildings_[current_];
    Dialogs::Details details;
    for (const DetailInfo& info : AllDetails()) {
        details[IndexOf(info.detail)] = FromUtf8(building.DetailText(info.detail));
    }
    const std::optional<Dialogs::Details> edited = dialogs_.AskDetails(&Window(), details);
    // Cancelling, or closing the dialog without changes, leaves the modified mark as it was.
    if (!edited || *edited == details) return;
    for (const DetailInfo& info : AllDetails()) {
        building.SetDetailText(info.detail, ToStd((*edited)[IndexOf(info.detail)]));
    }
    SetModified(true);
    emit BuildingEdited(current_);
}

void DocumentSession::Select(int index) {
    if (index < 0 || index >= static_cast<int>(buildings_.size()) || index == current_) return;
    current_ = index;
    view_.ShowBuilding(buildings_[current_]);
    emit CurrentChanged(current_);
}

void DocumentSession::Add() {
    Building copy = buildings_[current_];
    copy.SetDetailText(Detail::Name,
                       ToStd(kNewBuildingName.arg(static_cast<qsizetype>(buildings_.size()) + 1)));
    buildings_.push_back(std::move(copy));
    SetModified(true);
    // BuildingAdded comes before Select, so the list already has the row when it is told the row
    // is current.
    emit BuildingAdded(static_cast<int>(buildings_.size()) - 1);
    Select(static_cast<int>(buildings_.size()) - 1);
}

bool DocumentSession::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return false;
    if (buildings_.size() == 1) {
        dialogs_.ShowError(&Window(), QStringLiteral("Единственное здание документа не удаляется."));
        return false;
    }
    QString name = FromUtf8(buildings_[index].DetailText(Detail::Name));
    if (name.isEmpty()) name = QStringLiteral("без наименования");
    if (!dialogs_.Confirm(&Window(), QStringLiteral("Удалить здание «%1»?").arg(Echoed(name)))) return false;
    buildings_.erase(buildings_.begin() + index);
    // Both branches read the old current_. With three buildings, showing 1 and removing 0 gives 0;
    // showing 2 and removing 2 gives min(2, 1) = 1.
    const int shown = current_ == index ? std::min(index, static_cast<int>(buildings_.size()) - 1)
                                        : current_ - (current_ > index ? 1 : 0);
    const bool another = current_ == index;
    current_ = shown;
    // Only a removed shown building refills the fields; otherwise the same building stays on
    // screen under a new index.
    if (another) view_.ShowBuilding(buildings_[current_]);
    SetModified(true);
    emit BuildingRemoved(index);
    emit CurrentChanged(current_);
    return true;
}

void DocumentSession::Move(int index, int by) {
    const int target = index + by;
    const int count = static_cast<int>(buildings_.size());
    // Moving the first building by −1 or the last by +1 is out of range and does nothing.
    if (index < 0 || index >= count || target < 0 || target >= count) return;
    std::swap(buildings_[index], buildings_[target]);
    if (current_ == index) {
        current_ = target;
    } else if (current_ == target) {
        current_ = index;
    }
    SetModified(true);
    emit BuildingsSwapped(index, target);
    emit CurrentChanged(current_);
}

void DocumentSession::Rename(int index, const QString& name) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return;
    const std::string text = ToStd(name);
    // An equal name returns early, so the mark and the signal stay as they were.
    if (buildings_[index].DetailText(Detail::Name) == text) return;
    buildings_[index].SetDetailText(Detail::Name, text);
    SetModified(true);
    emit BuildingEdited(index);
}

}  // namespace heatload
