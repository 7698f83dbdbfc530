// A file of buildings dropped on the main window from Explorer opens as the document: a
// Cyrillic name in a folder with a Cyrillic name, and one whose path is longer than the 260
// characters of Windows' old limit.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/ui/documents.h"
#include "tests/ui/program.h"

using namespace heatload;

class DroppedDocumentTest : public QObject {
    Q_OBJECT

  private slots:
    void droppedFileOpens_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Cyrillic") << QStringLiteral("Расчеты котельной");
        QTest::newRow("over 260 characters")
            << QStringList(8, QStringLiteral("Длинное имя папки расчетов")).join(QLatin1Char('/'));
    }
    void droppedFileOpens() {
        QFETCH(QString, folder);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(folder));
        const QString path = root.filePath(folder + QStringLiteral("/брошенный.csv"));
        QVERIFY(path.size() > 260 || !folder.contains(QLatin1Char('/')));
        Write(path, "name;main.Edit3\r\nДом;2600\r\n");

        Program program;
        QVERIFY(DropOnto(program.main, path));
        QTRY_COMPARE(program.Main("Edit3")->text(), QStringLiteral("2600"));
        QCOMPARE(program.dialogs.errors, QStringList());
        QCOMPARE(QDir::cleanPath(program.main.Document().Path()), QDir::cleanPath(path));
    }
};

QTEST_MAIN(DroppedDocumentTest)
#include "dropped_document_test.moc"
