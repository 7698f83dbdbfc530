#pragma once

// The "Файл" menu: the document created, opened, saved and described, the recent files, and
// the files written from the document (the results of every building, the summary report).

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;
class QMimeData;

namespace heatload {

class Dialogs;
class DocumentSession;

// The path of a file of buildings (".csv") among dropped data, or the empty string.
QString DroppedDocument(const QMimeData* data);

class DocumentFiles final : public QObject {
    Q_OBJECT

  public:
    DocumentFiles(DocumentSession& document, Dialogs& dialogs);

    // Adds the "Файл" menu first in the menu bar.
    void BuildFileMenu(QMenuBar& bar);

    // The "Файл" items. Each that leaves the document first offers to save its changes;
    // "Отмена" keeps everything as it was. False when nothing was done.
    bool New();
    bool Open();                         // asks for the file
    bool OpenFile(const QString& path);  // a recent or dropped file, or the start-up argument
    // A recovery copy as the document `documentPath` (empty when it had no file), modified.
    bool OpenRecovered(const QString& copy, const QString& documentPath);
    bool Save();  // asks for a file when the document has none
    bool SaveAs();
    // "Экспорт результатов…": the file the batch mode writes for the saved document, its
    // header by the windows' labels or by the keys, as the user chose last time.
    bool ExportResults();
    // "Сохранить сводный отчет…": the summary of every building, as PDF or ODT.
    bool SaveSummaryReport();
    // Offers to save a modified document; false when the user chose "Отмена" or saving failed.
    bool MaybeSave();

    // The recent files that still exist, the last opened or saved first.
    QStringList RecentFiles() const;

  private:
    // `recoveredAs`: the document a recovery copy at `path` belongs to.
    bool LoadFile(const QString& path, const QString* recoveredAs = nullptr);
    bool Write(const QString& path);
    void Remember(const QString& path);
    void FillRecentMenu();
    QString FolderForDialogs() const;

    DocumentSession& document_;
    Dialogs& dialogs_;
    QMenu* recent_ = nullptr;
};

}  // namespace heatload
