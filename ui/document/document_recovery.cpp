// The recovery copy of the open document and the copies left by a program that ended without
// saving.
#include "ui/document/document_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUndoStack>
#include <QUuid>
#include <QWidget>
#include <vector>

#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "storage/whole_file.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/echoed.h"

namespace heatload {
namespace {

// A program's files: the copy, the path of the document it was made of, and the lock.
const QString kCopy = QStringLiteral(".csv");
const QString kDocument = QStringLiteral(".document");
const QString kLock = QStringLiteral(".lock");

// A lock that is stale only when the program holding it no longer runs, however long it was
// held; none when it is held.
std::unique_ptr<QLockFile> Lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

// A copy whose program no longer runs, locked by this one while it is asked about.
struct LeftCopy {
    QString copy;
    QString document;  // empty when the document had no file
    QDateTime time;
    std::unique_ptr<QLockFile> lock;
};

QString DocumentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<LeftCopy> LeftCopies(const QString& folder) {
    const QDir dir(folder);
    std::vector<LeftCopy> copies;
    for (const QFileInfo& copy :
         dir.entryInfoList({QLatin1Char('*') + kCopy}, QDir::Files, QDir::Time)) {
        const QString base = dir.filePath(copy.completeBaseName());
        std::unique_ptr<QLockFile> lock = Lock(base + kLock);
        if (!lock) continue;  // its program is running
        copies.push_back(
            {copy.filePath(), DocumentOf(base + kDocument), copy.lastModified(), std::move(lock)});
    }
    return copies;
}

void RemoveCopy(const QString& copy) {
    QFile::remove(copy);
    QFile::remove(copy.chopped(kCopy.size()) + kDocument);
}

QString Question(const LeftCopy& copy) {
    return QStringLiteral("Восстановить несохраненные изменения документа «%1» от %2?")
        .arg(DocumentSession::DisplayNameOf(copy.document),
             copy.time.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

}  // namespace

QString RecoveryFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}

DocumentRecovery::DocumentRecovery(DocumentSession& document, const QString& folder,
                                   std::chrono::milliseconds interval)
    : document_(document),
      folder_(folder),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    writer_.setMaxThreadCount(1);
    later_.setSingleShot(true);
    later_.setInterval(interval);
    connect(&later_, &QTimer::timeout, this, &DocumentRecovery::Write);
    const auto typed = [this] { Changed(false); };
    const auto buildings = [this] { Changed(true); };
    connect(&document_, &DocumentSession::BuildingEdited, this, typed);
    connect(&document_.History(), &QUndoStack::cleanChanged, this, typed);
    connect(&document_, &DocumentSession::BuildingAdded, this, buildings);
    connect(&document_, &DocumentSession::BuildingRemoved, this, buildings);
    connect(&document_, &DocumentSession::BuildingsSwapped, this, buildings);
    connect(&document_, &DocumentSession::BuildingsEdited, this, buildings);
    connect(&document_, &DocumentSession::BuildingsReset, this, buildings);
    connect(&document_, &DocumentSession::DocumentDetailsEdited, this, buildings);
}

DocumentRecovery::~DocumentRecovery() {
    later_.stop();
    writer_.waitForDone();
    if (lock_) RemoveCopy(CopyPath());
}

QString DocumentRecovery::PathOf(const QString& suffix) const {
    return QDir(folder_).filePath(id_ + suffix);
}

QString DocumentRecovery::CopyPath() const { return PathOf(kCopy); }

// The document is looked at once the change that signalled is complete: a step of the history
// reports its change before the history knows whether the document is modified.
void DocumentRecovery::Changed(bool buildings) {
    buildingsChanged_ = buildingsChanged_ || buildings;
    if (settling_) return;
    settling_ = true;
    QMetaObject::invokeMethod(this, &DocumentRecovery::Settle, Qt::QueuedConnection);
}

void DocumentRecovery::Settle() {
    settling_ = false;
    const bool buildings = buildingsChanged_;
    buildingsChanged_ = false;
    if (!document_.IsModified()) {
        Discard();
    } else if (buildings) {
        later_.stop();
        Write();
    } else if (!later_.isActive()) {
        later_.start();
    }
}

// The buildings are copied here, which takes a copy of their texts; the file is made of them
// and written on the worker, so that typing goes on meanwhile.
void DocumentRecovery::Write() {
    if (writing_) {
        again_ = true;
        return;
    }
    if (!document_.IsModified()) return;
    if (const QString problem = Prepare(); !problem.isEmpty()) {
        Report(problem);
        return;
    }
    writing_ = true;
    auto buildings = std::make_shared<const std::vector<Building>>(document_.Buildings());
    writer_.start([this, buildings, details = document_.Details(),
                   document = ToUtf8(document_.Path()), copy = CopyPath(),
                   about = PathOf(kDocument)] {
        std::string problem = WriteWholeBytes(ToUtf8(about), document);
        if (problem.empty())
            problem = WriteWholeBytes(ToUtf8(copy), BuildingsFile(*buildings, details));
        QMetaObject::invokeMethod(
            this, [this, problem] { Finished(Sentence(problem)); }, Qt::QueuedConnection);
    });
}

// The folder and the lock, made before the first copy.
QString DocumentRecovery::Prepare() {
    if (lock_) return {};
    if (!QDir().mkpath(folder_)) {
        return QStringLiteral("Папка «%1» не создается.").arg(QDir::toNativeSeparators(folder_));
    }
    lock_ = Lock(PathOf(kLock));
    if (!lock_)
        return QStringLiteral("Нет доступа к папке «%1».").arg(QDir::toNativeSeparators(folder_));
    return {};
}

void DocumentRecovery::Finished(const QString& problem) {
    writing_ = false;
    Report(problem);
    emit Written();
    if (again_) {
        again_ = false;
        Write();
    }
}

void DocumentRecovery::Report(const QString& problem) {
    if (problem.isEmpty() == !failing_) return;  // said already
    failing_ = !problem.isEmpty();
    emit ProblemChanged(
        failing_ ? QStringLiteral("Копия для восстановления не записана. ") + problem : QString());
}

// Removed after any write still under way, by the same worker.
void DocumentRecovery::Discard() {
    later_.stop();
    again_ = false;
    if (!lock_) return;
    writer_.start([copy = CopyPath()] { RemoveCopy(copy); });
}

void DocumentRecovery::OfferLeftCopies(DocumentFiles& files, Dialogs& dialogs) {
    for (const LeftCopy& copy : LeftCopies(folder_)) {
        const Dialogs::Recovery answer = dialogs.AskRecovery(&document_.Window(), Question(copy));
        if (answer == Dialogs::Recovery::Later) continue;
        const bool restore = answer == Dialogs::Recovery::Restore;
        if (restore && !files.OpenRecovered(copy.copy, copy.document)) continue;
        RemoveCopy(copy.copy);
        if (restore) return;
    }
}

}  // namespace heatload
