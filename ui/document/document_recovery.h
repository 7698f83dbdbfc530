#pragma once

// The recovery copy of a document with unsaved changes, kept in the user's data folder while
// the program runs, and the copies that a program which ended without saving left there.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>

class QLockFile;

namespace heatload {

class Dialogs;
class DocumentFiles;
class DocumentSession;

// "recovery" in the user's data folder.
QString RecoveryFolder();

// While the document has unsaved changes, its buildings are copied into `folder` as a file of
// buildings, whole or not at all, on a worker thread: at most `interval` after a typed change,
// at once after the buildings changed (added, removed, moved, set for several). The copy is
// removed once the document is saved, left unsaved by the user's choice, or undone back to
// its file, and when this object ends with the program. A lock file with the process id tells
// other instances that the copy is still this program's.
class DocumentRecovery final : public QObject {
    Q_OBJECT

  public:
    DocumentRecovery(DocumentSession& document, const QString& folder,
                     std::chrono::milliseconds interval = std::chrono::seconds(30));
    ~DocumentRecovery() override;

    // At start: asks about each copy whose program no longer runs, the newest first.
    // "Восстановить" opens it through `files` as the document it was made of, modified, and
    // leaves the others for the next start; "Удалить" removes it; "Позже" keeps it.
    void OfferLeftCopies(DocumentFiles& files, Dialogs& dialogs);

    // This program's copy, whether written or not.
    QString CopyPath() const;

  signals:
    // Why the copy cannot be written, once when writing it starts to fail; empty once a copy
    // is written again.
    void ProblemChanged(const QString& problem);
    // A copy was written, or failed to be.
    void Written();

  private:
    void Changed(bool buildings);
    void Settle();
    void Write();
    void Finished(const QString& problem);
    void Discard();
    QString Prepare();
    void Report(const QString& problem);
    QString PathOf(const QString& suffix) const;

    DocumentSession& document_;
    QString folder_;
    QString id_;  // this program's name for its files
    QTimer later_;
    QThreadPool writer_;  // one thread: the copy's writes and removals in the order asked
    std::unique_ptr<QLockFile> lock_;
    bool settling_ = false;          // a look at the document is due
    bool buildingsChanged_ = false;  // since the last look
    bool writing_ = false;
    bool again_ = false;    // the document changed while it was being written
    bool failing_ = false;  // the problem is reported
};

}  // namespace heatload
