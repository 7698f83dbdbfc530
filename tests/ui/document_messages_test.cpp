// What the windows say of a document's files and figures: huge texts of a file echoed short,
// the system's cause of a failed save in Russian, a total beyond the double range named.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "report/utf8.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("write");
}

const QByteArray kBuilding = "name;main.Edit3\r\nДом;2000\r\n";

}  // namespace

class DocumentMessagesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }

  private slots:
    void init() { QSettings().remove(QStringLiteral("documents")); }

    // Huge texts of a file are echoed short, so that the error box shows at once and fits the
    // screen; the open document stays as it was.
    void hugeTextsOfAFileAreEchoedShort_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("context");
        QTest::newRow("a megabyte's column name")
            << QByteArray("name;" + QByteArray(1'000'000, 'm') + "\nа;1\n")
            << QStringLiteral("Строка 1, столбец «%1…»: неизвестный столбец.")
                   .arg(QString(79, QLatin1Char('m')));
        QTest::newRow("a megabyte's list cell")
            << QByteArray("name;main.ComboBox1\nа;" + QByteArray(1'000'000, '7') + "\n")
            << QStringLiteral(
                   "Строка 2, столбец «main.ComboBox1»: «%1…» — не номер пункта списка (от -1 до "
                   "14).")
                   .arg(QString(79, QLatin1Char('7')));
        QTest::newRow("ten megabytes' column name: over the bounds of a cell")
            << QByteArray("name;" + QByteArray(10'000'000, 'm') + "\nа;1\n")
            << QStringLiteral("Строка 1: поле длиннее 1 МиБ.");
    }
    void hugeTextsOfAFileAreEchoedShort() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, context);
        const QString path = Path("огромный.csv");
        Write(path, bytes);
        Program program;
        QVERIFY(!program.main.Files().OpenFile(path));
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Файл «%1» не открыт.").arg(path)});
        QCOMPARE(program.dialogs.contexts, QStringList{context});
        QVERIFY(!program.main.isWindowModified());
    }

    // A save that the system refuses says why in Russian, the read-only file system by name;
    // the document stays modified. The mounts are made in a namespace of this thread's own.
    void failedSaveNamesTheSystemsCause_data() {
        QTest::addColumn<QString>("file");   // the file saved to, in the test's folder
        QTest::addColumn<bool>("exists");    // whether it exists before the save
        QTest::addColumn<bool>("readOnly");  // whether its folder is a read-only file system
        QTest::addColumn<QString>("context");
        QTest::newRow("an existing file on a read-only file system")
            << "только-чтение/дом.csv" << true << true
            << "Файловая система доступна только для чтения.";
        QTest::newRow("a new file on a read-only file system")
            << "только-чтение/дом.csv" << false << true
            << "Файловая система доступна только для чтения.";
        QTest::newRow("a full disk") << "/dev/full" << true << false << "Нет места на диске.";
    }
    void failedSaveNamesTheSystemsCause() {
        QFETCH(QString, file);
        QFETCH(bool, exists);
        QFETCH(bool, readOnly);
        QFETCH(QString, context);
        const QString path =
            file.startsWith(QLatin1Char('/')) ? file : Path(file.toUtf8().constData());
        const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
        // The folder is left empty for the test's own folder to go.
        const auto unmount = qScopeGuard([&] {
            if (readOnly) umount2(folder.constData(), MNT_DETACH);
        });
        if (readOnly) {
            if (geteuid() != 0) QSKIP("mounting a read-only file system needs root");
            QDir().mkpath(QString::fromLocal8Bit(folder));
            QVERIFY(unshare(CLONE_NEWNS) == 0);
            QVERIFY(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0);
            QVERIFY(mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") == 0);
            if (exists) Write(path, kBuilding);
            QVERIFY(mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
                    0);
        }
        Program program;
        if (exists && readOnly) QVERIFY(program.main.Files().OpenFile(path));
        program.Main("Edit3")->setText(QStringLiteral("4100"));
        program.dialogs.csvFile = path;
        program.Trigger(exists && readOnly ? "MenuSave" : "MenuSaveAs");
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("Файл «%1» не сохранен.").arg(path)});
        QCOMPARE(program.dialogs.contexts, QStringList{context});
        QVERIFY(program.main.isWindowModified());
        if (exists && readOnly) QCOMPARE(Bytes(path), kBuilding);
    }

    // Two buildings whose annual gas is each within the double range and together beyond it:
    // the totals row shows no figure for it and names the overflow, as the batch's row does.
    void totalsBeyondTheDoubleRangeShowTheOverflow() {
        const QString path = Path("большие.csv");
        Write(path, "name;main.Edit11\r\nА;1,5E306\r\nБ;1,5E306\r\n");
        Program program;
        QVERIFY(program.main.Files().OpenFile(path));
        BuildingsModel& model = program.main.Buildings()->Model();
        QTRY_VERIFY(!model.Computing());
        QCOMPARE(model.index(2, BuildingsModel::AnnualGas).data().toString(), QString());
        QCOMPARE(model.index(2, BuildingsModel::AnnualTotal).data().toString(),
                 QStringLiteral("2,62420510318428E306"));
        QCOMPARE(model.index(2, BuildingsModel::Failure).data().toString(),
                 QStringLiteral("Floating point overflow"));
    }
};

QTEST_MAIN(DocumentMessagesTest)
#include "document_messages_test.moc"
