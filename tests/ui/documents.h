#pragma once

// Files of buildings for the windows' tests: read and written whole, the three buildings most
// tests open (and opening them), the document's text as saving writes it, and the folder the
// documents' tests keep their files in.

#include <QApplication>
#include <QByteArray>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include "report/utf8.h"
#include "storage/buildings_document.h"
#include "ui/document/document_files.h"
#include "ui/document/document_session.h"
#include "ui/windows/main_window.h"

namespace heatload {

inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("write");
}

// Three buildings: a house, an office with another climate, and a bath-house whose run stops.
inline const QByteArray kThreeBuildings =
    "name;address;main.Edit3;main.ComboBox1;main.Edit2;settings.Edit10\r\n"
    "Дом;ул. Ленина, 1;2000;0;;\r\n"
    "Контора;ул. Мира, 5;12000;1;-35;35,5\r\n"
    "Баня;;7000;9;-28,5;abc\r\n";

// The three buildings written into `folder` as «три.csv» and opened as the document.
inline void OpenThree(DocumentFiles& files, const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("три.csv"));
    Write(path, kThreeBuildings);
    QVERIFY(files.OpenFile(path));
}

// The document's text exactly as "Сохранить" writes it.
inline std::string Saved(const DocumentSession& document) {
    return BuildingsFile(document.Buildings(), document.Details());
}

// The file dragged from a file manager and dropped on the window, as the window system sends
// the events; whether the window took the drag.
inline bool DropOnto(QWidget& window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return true;
}

// A temporary folder for a test's documents, a file's path in it, and the main window's caption
// while a document of it is open and changed.
class DocumentsFolder {
  protected:
    QTemporaryDir folder_;
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }
    static QString Caption(const QString& file) {
        return file + QStringLiteral(" — ") + TFormZimbro::Caption() + QStringLiteral("[*]");
    }
};

}  // namespace heatload
