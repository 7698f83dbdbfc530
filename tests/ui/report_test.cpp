#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <optional>

#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/sheet_window.h"
#include "tests/ui/program.h"

using namespace heatload;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a written report as a reader sees it: the ODT's content, the PDF's text.
QString OdtText(const QString& path) {
    return Run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
}
QString PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// Every figure of the default building's run as displayed, the Гкал/ч and Гкал figures of
// the hourly and annual loads, and the coefficients.
const char* const kDefaultRunFigures[] = {
    "0,0650844519638958", "0,0363715277777778", "0,0211616161616162", "131,210255159214",
    "232,513257575758",   "363,723512734972",   "15657,5483483549",   "27746,2121212122",
    "43403,7604695671",   "7,76664104581095",   "6,86553030303031",   "14,6321713488413",
    "0,0766233255648602", "0,98",               "0,53",               "0,25",
    "0,8",                "для ж/д не считается",
    // Гкал/ч and Гкал: × 3600 / 4190
    "0,0559198155298389", "0,03125",            "0,0181818181818182", "112,734348108155",
    "199,772727272728",   "312,507075380883",
};

mode_t TypeOf(const QString& path) {
    struct stat status {};
    lstat(path.toLocal8Bit().constData(), &status);
    return status.st_mode & S_IFMT;
}

QByteArray ReadAvailable(int descriptor) {
    QByteArray bytes;
    char block[4096];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) bytes.append(block, got);
    return bytes;
}

// Lowers the largest file this process may write for its lifetime, so that a write fails as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit lowered{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
        std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit previous_{};
};

const char* const kInputs[] = {"-32", "2000", "33,520", "Жилое здание",
                               "с наружной сетью горячего водоснабжения", "с полотенцесушителями",
                               "с изолированными стояками",
                               "жилищно-коммунальный сектор городов средней полосы России"};

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void odtHoldsEveryInputFormulaAndResult() {
        Program program;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("отчет.odt"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Odt};
        program.Trigger("MenuSaveReport");
        QVERIFY(program.dialogs.errors.isEmpty());
        const QString text = OdtText(path);
        QVERIFY(text.contains(QStringLiteral("table:table")));  // real tables, editable text
        for (const char* figure : kDefaultRunFigures) {
            QVERIFY2(text.contains(QString::fromUtf8(figure)), figure);
        }
        for (const char* input : kInputs) QVERIFY2(text.contains(QString::fromUtf8(input)), input);
        QVERIFY(text.contains(QStringLiteral("Исходные данные")));
        QVERIFY(text.contains(QStringLiteral("МДК 4-05.2004")));
        QVERIFY(text.contains(QStringLiteral("СНиП 23-01-99")));
        QVERIFY(text.contains(QStringLiteral("Гкал/ч")));
    }

    void pdfHoldsTheSameFigures() {
        Program program;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        QVERIFY(program.dialogs.errors.isEmpty());
        const QString text = PdfText(path);
        for (const char* figure : kDefaultRunFigures) {
            QVERIFY2(text.contains(QString::fromUtf8(figure)), figure);
        }
        QVERIFY(text.contains(QStringLiteral("Определение расчетных часовых нагрузок")));
    }

    void reportFollowsChangedInputs() {
        Program program;
        program.main.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        program.Main("Edit3")->setText(QStringLiteral("12000"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("office.odt"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Odt};
        program.Trigger("MenuSaveReport");
        const QString text = OdtText(path);
        for (const char* figure : {"0,282178735019825", "0,0540923413333333", "46,9933437103284",
                                   "0,368", "0,076", "Административное здание, контора"}) {
            QVERIFY2(text.contains(QString::fromUtf8(figure)), figure);
        }
        QVERIFY(!text.contains(QStringLiteral("0,0650844519638958")));
    }

    void failedRunProducesNoReport() {
        Program program;
        program.Main("Edit7")->setText(QStringLiteral("100,5"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("'100,5' is not a valid integer value.")});
        QVERIFY(!QFile::exists(path));
        program.Trigger("MenuCopyResults");
        QCOMPARE(program.dialogs.errors.size(), 2);
    }

    void unwritableFileIsReportedAndLeavesNothing() {
        Program program;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/report.odt"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Odt};
        program.Trigger("MenuSaveReport");
        QCOMPARE(program.dialogs.errors.size(), 1);
        QVERIFY(program.dialogs.errors.first().contains(path));
        QVERIFY(program.dialogs.errors.first().endsWith(QLatin1Char('.')));
        QVERIFY(!QFile::exists(path));
    }

    void cancelledDialogsDoNothing() {
        Program program;
        program.Trigger("MenuSaveReport");
        program.Trigger("MenuPrint");
        QVERIFY(program.dialogs.errors.isEmpty());
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0,0650844519638958"));  // ran
    }

    void printingGoesToThePrinter() {
        Program program;
        QTemporaryDir folder;
        program.dialogs.printTo = folder.filePath(QStringLiteral("printed.pdf"));
        program.Trigger("MenuPrint");
        QVERIFY(program.dialogs.errors.isEmpty());
        QVERIFY(PdfText(program.dialogs.printTo).contains(QStringLiteral("14,6321713488413")));
    }

    // The report saved onto every kind of target: what the error box says, what is on disk.
    void savingOntoTargets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");  // the system's cause in the error box, if any
        QTest::newRow("FifoWithAReader") << "fifo" << "";
        QTest::newRow("CharacterDevice") << "null" << "";
        QTest::newRow("FullDisk") << "full" << "No space left on device";
        QTest::newRow("SymbolicLink") << "link" << "";
        QTest::newRow("FileSizeLimit") << "limit" << "File too large";
    }

    void savingOntoTargets() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const bool root = geteuid() == 0;
        if (kind == QLatin1String("null") && !root) QSKIP("needs root to create a device");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.odt"));
        const QByteArray local = path.toLocal8Bit();
        int reader = -1;
        QString saveTo = path;
        mode_t type = S_IFREG;
        if (kind == QLatin1String("fifo")) {
            mkfifo(local.constData(), 0600);
            reader = open(local.constData(), O_RDWR | O_NONBLOCK);
            type = S_IFIFO;
        } else if (kind == QLatin1String("null") || (kind == QLatin1String("full") && root)) {
            mknod(local.constData(), S_IFCHR | 0666, makedev(1, kind == QLatin1String("null") ? 3 : 7));
            type = S_IFCHR;
        } else if (kind == QLatin1String("full")) {
            saveTo = QStringLiteral("/dev/full");
            type = S_IFCHR;
        } else if (kind == QLatin1String("link")) {
            QFile::link(QStringLiteral("real.odt"), path);
            type = S_IFLNK;
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        Program program;
        program.dialogs.reportFile = Dialogs::ReportFile{saveTo, ReportType::Odt};
        {
            std::optional<FileSizeLimit> limit;
            if (kind == QLatin1String("limit")) limit.emplace(1024);
            program.Trigger("MenuSaveReport");
        }
        if (cause.isEmpty()) {
            QCOMPARE(program.dialogs.errors, QStringList{});
        } else {
            QCOMPARE(program.dialogs.errors,
                     QStringList{QStringLiteral("Не удалось сохранить отчет в файл ") + saveTo +
                                 QStringLiteral(": ") + cause + QLatin1Char('.')});
        }
        QCOMPARE(TypeOf(saveTo), type);
        if (kind == QLatin1String("fifo")) {
            QVERIFY(ReadAvailable(reader).startsWith("PK"));
            close(reader);
        }
        if (kind == QLatin1String("link")) {
            QVERIFY(OdtText(folder.filePath(QStringLiteral("real.odt"))).contains(QStringLiteral("table:table")));
        }
        if (kind == QLatin1String("limit")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
                 kind == QLatin1String("link") ? 2 : (saveTo == path ? 1 : 0));
    }

    void copiedResultsPasteAsThreeColumns() {
        Program program;
        program.Trigger("MenuCopyResults");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 16);
        for (const QString& line : lines) QCOMPARE(line.count(QLatin1Char('\t')), 2);
        QCOMPARE(lines.first(), QStringLiteral("Расчетная тепловая нагрузка отопления здания "
                                               "(часовая)\t0,0650844519638958\tМВт"));
        QCOMPARE(lines.at(4), QStringLiteral("Расчетная тепловая нагрузка отопления здания "
                                             "(годовая)\t131,210255159214\tМВт·ч"));
        QCOMPARE(lines.last(), QStringLiteral("Общий расчетный часовой расход газа на нужды "
                                              "теплоснабжения здания\t14,6321713488413\tнм3/ч"));
        QVERIFY(data->html().contains(QStringLiteral("<td>0,0650844519638958</td>")));
    }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
