#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "batch/document.h"

class QMenu;
class QMenuBar;
class QMimeData;

namespace heatload {

class Dialogs;
class TFormZimbro;

// The path of a file of buildings (".csv") among dropped data, or the empty string.
QString DroppedDocument(const QMimeData* data);

// The open document: its buildings, the one the windows show, its file and whether it has
// changed since it was opened or saved. The "Файл" menu acts on it. The building shown lives
// in the windows' fields while it is shown; every typed change is stored back at once.
class DocumentSession final : public QObject {
    Q_OBJECT

public:
    DocumentSession(TFormZimbro& main, Dialogs& dialogs);

    // The document of one building as the windows show it at start-up.
    void Start();
    // Adds the "Файл" menu first in the menu bar.
    void BuildFileMenu(QMenuBar& bar);

    // The "Файл" items. Each that leaves the document first offers to save its changes;
    // "Отмена" keeps everything as it was. False when nothing was done.
    bool New();
    bool Open();                          // asks for the file
    bool OpenFile(const QString& path);  // a recent or dropped file, or the start-up argument
    bool Save();                          // asks for a file when the document has none
    bool SaveAs();
    void EditDetails();
    // "Экспорт результатов…": the file the batch mode writes for the saved document.
    bool ExportResults();
    // "Сохранить сводный отчет…": the summary of every building, as PDF or ODT.
    bool SaveSummaryReport();
    // Offers to save a modified document; false when the user chose "Отмена" or saving failed.
    bool MaybeSave();

    const std::vector<Building>& Buildings() const { return buildings_; }
    int Current() const { return current_; }
    const QString& Path() const { return path_; }
    bool IsModified() const;
    // The recent files that still exist, the last opened or saved first.
    QStringList RecentFiles() const;
    // The name of the document in captions and questions.
    QString DisplayName() const;

    // The buildings window's changes. Selecting shows another building in the windows, the
    // edits of the one left kept in the document.
    void Select(int index);
    void Add();                   // a copy of the building shown, named "Здание N"
    bool Remove(int index);       // asks first; the last building cannot be removed
    void Move(int index, int by);  // up (−1) or down (+1)
    void Rename(int index, const QString& name);

signals:
    void BuildingsReset();           // another document
    void BuildingAdded(int index);   // after it is added
    void BuildingRemoved(int index);  // after it is removed
    void BuildingsSwapped(int first, int second);  // a building moved up or down
    void BuildingEdited(int index);  // one building's texts changed
    void CurrentChanged(int index);

private:
    void InputsEdited();
    void Load(std::vector<Building> buildings, const QString& path);
    bool LoadFile(const QString& path);
    bool Write(const QString& path);
    void SetModified(bool modified);
    void ShowCaption();
    void Remember(const QString& path);
    void FillRecentMenu();
    QString FolderForDialogs() const;

    TFormZimbro& main_;
    Dialogs& dialogs_;
    std::vector<Building> buildings_;
    int current_ = 0;
    QString path_;           // empty until the document is saved or opened
    QMenu* recent_ = nullptr;
};

}  // namespace heatload
