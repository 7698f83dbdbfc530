// Tests of the recovery copy: when it is written and removed, what the start offers from a
// program that ended without saving, two programs side by side, a data folder that cannot
// be written.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>
#include <chrono>
#include <sstream>

#include "engine/quantities.h"
#include "report/utf8.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/document/document_recovery.h"
#include "ui/document/document_session.h"

using namespace heatload;
using namespace std::chrono_literals;

namespace {

// Long enough that no typed change is copied while a test runs.
constexpr auto kNever = std::chrono::hours(1);

// A copy's text, or nothing while it is not written.
std::string TextOf(const QString& path) {
    // Returns an empty string when the file cannot be opened. QTRY_COMPARE can then poll until the
    // copy appears with the expected text, instead of failing on a missing file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

// Every test shares one temporary folder, and init clears it before each test function. Each
// DocumentRecovery is given the copy folder and an interval: kNever keeps typed changes from ever
// being copied, while 20ms or 10ms copies them almost at once.
class RecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // FromUtf8 turns the UTF-8 literal into a QString, so the Cyrillic file names arrive intact.
    QString Path(const char* name) const { return folder_.filePath(FromUtf8(name)); }
    QString Copies() const { return folder_.filePath(QStringLiteral("recovery")); }

    // The files a program that was killed leaves: its copy and the document it belongs to.
    QString LeaveCopy(const QByteArray& buildings, const QString& document) {
        // Writes a .csv copy and, under the same base name, a .document file holding the path of
        // the document it belongs to. An empty path stands for an untitled document.
        QDir().mkpath(Copies());
        const QString copy = QDir(Copies()).filePath(QStringLiteral("оставленная.csv"));
        Write(copy, buildings);
        Write(QDir(Copies()).filePath(QStringLiteral("оставленная.document")), document.toUtf8());
        QFile file(copy);
        // QFileDevice::setFileTime needs the file open. The fixed time set here is the time the
        // recovery question quotes, so the expected question text stays stable.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(14, 5)),
                         QFileDevice::FileModificationTime);
        return copy;
    }

  private slots:
    void init() {
        // Clears the "documents" settings group and every copy left by the previous test function.
        QSettings().remove(QStringLiteral("documents"));
        QDir(Copies()).removeRecursively();
    }

    void aTypedChangeIsCopiedWithinTheInterval() {
        Program program;
        DocumentRecovery recovery(program.main.Document(), Copies(), 20ms);
        program.Main("Edit3")->setText(QStringLiteral("3500"));
        QTRY_VERIFY(QFile::exists(recovery.CopyPath()));
        // The copy must equal exactly what saving the document would write.
        QCOMPARE(Bytes(recovery.CopyPath()).toStdString(), Saved(program.main.Document()));
    }

    // A typed change waits for the interval; a change of the buildings is copied at once, with
    // everything typed before it. Saving, and undoing back to the file, remove the copy.
    void aChangeOfTheBuildingsIsCopiedAtOnceAndSavingRemovesIt() {
        Write(Path("квартал.csv"), kThreeBuildings);
        Program program;
        DocumentSession& document = program.main.Document();
        QVERIFY(program.main.Files().OpenFile(Path("квартал.csv")));
        DocumentRecovery recovery(document, Copies(), kNever);
        program.Main("Edit3")->setText(QStringLiteral("3500"));
        // With the interval kNever, waiting 50ms shows that a typed change alone writes no copy.
        QTest::qWait(50);
        QVERIFY(!QFile::exists(recovery.CopyPath()));
        document.Add();
        QTRY_COMPARE(TextOf(recovery.CopyPath()), Saved(document));
        QVERIFY(Saved(document).find(";3500;") != std::string::npos);
        QCOMPARE(Bytes(Path("квартал.csv")), kThreeBuildings);  // never the user's own file

        // The two undos reverse the Add and then the typed 3500, which leaves the document equal
        // to the file. The copy is then removed.
        program.Trigger("MenuUndo");
        program.Trigger("MenuUndo");  // back to the file as opened
        QTRY_VERIFY(!QFile::exists(recovery.CopyPath()));
        document.Add();
        QTRY_VERIFY(QFile::exists(recovery.CopyPath()));
        program.Trigger("MenuSave");
        QTRY_VERIFY(!QFile::exists(recovery.CopyPath()));
        // Saving removes the copy, and no other .csv file is left in the folder.
        QCOMPARE(QDir(Copies()).entryList({QStringLiteral("*.csv")}), QStringList());
    }

    // The document's own details are a change copied at once, and the restored copy has them.
    void theDocumentsDetailsAreCopiedAndRestored() {
        Program program;
        DocumentRecovery recovery(program.main.Document(), Copies(), kNever);
        // The fake dialogs hand back these details when the menu action asks for them. Only the
        // name slot is filled.
        Dialogs::Details details;
        details[IndexOf(Detail::Name)] = QStringLiteral("Квартал «Садовый»");
        program.dialogs.documentDetails = details;
        program.Trigger("MenuDocumentDetails");
        QTRY_COMPARE(TextOf(recovery.CopyPath()), Saved(program.main.Document()));
        QVERIFY(Saved(program.main.Document()).find(";Квартал «Садовый»") != std::string::npos);
        Program restored;
        // Restoring with an empty document path opens the copy untitled. The window shows it as
        // modified because its contents are not saved anywhere.
        QVERIFY(restored.main.Files().OpenRecovered(recovery.CopyPath(), QString()));
        QCOMPARE(restored.main.Document().Details(), program.main.Document().Details());
        QVERIFY(restored.main.isWindowModified());
    }

    void theProgramEndingRemovesItsCopy() {
        Program program;
        QString copy;
        {
            // The DocumentRecovery ends with this block while the program stays alive. Its copy
            // and its lock must be gone once it is destroyed.
            DocumentRecovery recovery(program.main.Document(), Copies(), kNever);
            program.main.Document().Add();
            QTRY_VERIFY(QFile::exists(recovery.CopyPath()));
            copy = recovery.CopyPath();
        }
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(QDir(Copies()).entryList(QDir::Files), QStringList());  // the lock too
    }

    void aLeftCopyIsOffered_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("untitled");
        // Dialogs::Recovery is stored as an int for the data table and converted back in the test.
        // Only the restore answer is also tried with an untitled document.
        QTest::newRow("restore") << int(Dialogs::Recovery::Restore) << false;
        QTest::newRow("restore an untitled document") << int(Dialogs::Recovery::Restore) << true;
        QTest::newRow("delete") << int(Dialogs::Recovery::Delete) << false;
        QTest::newRow("later") << int(Dialogs::Recovery::Later) << false;
    }
    void aLeftCopyIsOffered() {
        QFETCH(int, answer);
        QFETCH(bool, untitled);
        Write(Path("квартал.csv"), kThreeBuildings);
        // The copy as a program writes it: the whole document, every column.
        std::istringstream three(
            QByteArray(kThreeBuildings).replace("12000", "13500").toStdString());
        const QByteArray edited = QByteArray::fromStdString(BuildingsFile(ReadBuildings(three)));
        const QString left = LeaveCopy(edited, untitled ? QString() : Path("квартал.csv"));
        Program program;
        DocumentSession& document = program.main.Document();
        DocumentRecovery recovery(document, Copies(), kNever);
        program.dialogs.recovery = Dialogs::Recovery(answer);
        recovery.OfferLeftCopies(program.main.Files(), program.dialogs);
        QCOMPARE(program.dialogs.recoveryQuestions,
                 QStringList{QStringLiteral("Восстановить несохраненные изменения документа «%1» "
                                            "от 17.12.2026 14:05?")
                                 .arg(untitled ? QStringLiteral("Без имени")
                                               : QStringLiteral("квартал.csv"))});
        // Only Later keeps the left copy on disk. Restore and Delete remove it, and a restored
        // document gets a copy of its own under this program's path.
        QCOMPARE(QFile::exists(left), answer == int(Dialogs::Recovery::Later));
        if (answer != int(Dialogs::Recovery::Restore)) {
            QCOMPARE(document.Buildings().size(), std::size_t{1});
            QVERIFY(!program.main.isWindowModified());
            // A second offer asks again only after Later. After Delete nothing is left to offer.
            recovery.OfferLeftCopies(program.main.Files(), program.dialogs);  // asked again, or not
            QCOMPARE(program.dialogs.recoveryQuestions.size(),
                     answer == int(Dialogs::Recovery::Later) ? 2 : 1);
            return;
        }
        QCOMPARE(document.Path(), untitled ? QString() : Path("квартал.csv"));
        QVERIFY(program.main.isWindowModified());
        QCOMPARE(Saved(document), edited.toStdString());
        // The restored document keeps the original path, or none if untitled. Building 1 holds the
        // edited 13500, while the user's file stays unchanged until Save.
        QCOMPARE(document.Buildings()[1].InputText(qty::V), "13500");
        QTRY_VERIFY(QFile::exists(recovery.CopyPath()));  // this program's copy now
        QCOMPARE(Bytes(Path("квартал.csv")), kThreeBuildings);
        // An untitled document asks the dialogs for a path when saved, so the fake dialogs are
        // given one. A titled document is saved to its own path.
        program.dialogs.csvFile = Path("без-имени.csv");
        program.Trigger("MenuSave");
        QCOMPARE(Bytes(untitled ? Path("без-имени.csv") : Path("квартал.csv")), edited);
    }

    // Each program's copy is locked by it: another program offers none of them.
    void twoProgramsDoNotTakeEachOthersCopies() {
        // Both programs use the same copy folder. The second program's offer skips the first
        // program's locked copy and asks nothing, and the two copy paths differ.
        Program first;
        DocumentRecovery firstRecovery(first.main.Document(), Copies(), kNever);
        first.main.Document().Add();
        QTRY_VERIFY(QFile::exists(firstRecovery.CopyPath()));
        Program second;
        DocumentRecovery secondRecovery(second.main.Document(), Copies(), kNever);
        secondRecovery.OfferLeftCopies(second.main.Files(), second.dialogs);
        second.main.Document().Add();
        QTRY_VERIFY(QFile::exists(secondRecovery.CopyPath()));
        QVERIFY(second.dialogs.recoveryQuestions.isEmpty());
        QVERIFY(secondRecovery.CopyPath() != firstRecovery.CopyPath());
        QVERIFY(QFile::exists(firstRecovery.CopyPath()));
    }

    void anUnwritableDataFolderIsReportedOnce() {
        // A plain file stands where the folder must be created, so the recovery folder cannot be
        // made.
        Write(Path("файл"), "не папка");
        Program program;
        DocumentRecovery recovery(program.main.Document(),
                                  Path("файл") + QStringLiteral("/recovery"), 10ms);
        // Connecting to ShowNotice lets the test check the notice text the user sees.
        QObject::connect(&recovery, &DocumentRecovery::ProblemChanged, &program.main,
                         &TFormZimbro::ShowNotice);
        QSignalSpy problems(&recovery, &DocumentRecovery::ProblemChanged);
        program.main.Document().Add();
        // The problem is reported once. The later Add and the typed change, even after more than
        // one 10ms interval, raise no second signal.
        QTRY_COMPARE(problems.size(), 1);
        program.main.Document().Add();
        program.Main("Edit3")->setText(QStringLiteral("3500"));
        QTest::qWait(50);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(program.Find<QLabel>(program.main, "DocumentNotice")->text(),
                 QStringLiteral("Копия для восстановления не записана. Папка «%1» не создается.")
                     .arg(Path("файл") + QStringLiteral("/recovery")));
        // Editing goes on even though the copy cannot be written: there are three buildings, and
        // the third holds the typed 3500.
        QCOMPARE(program.main.Document().Buildings().size(), std::size_t{3});
        QCOMPARE(program.main.Document().Buildings()[2].InputText(qty::V), "3500");
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
