// Tests of the report: saved PDF and ODT, printing, the clipboard, the report type.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <optional>
#include <span>

#include "tests/common/tool_output.h"
#include "tests/common/worked_runs.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/widgets/controls.h"

using namespace heatload;

// Registering the metatype lets ReportType be used as a QTest data column and read back with
// QFETCH.
Q_DECLARE_METATYPE(heatload::ReportType)

namespace {

// The text of a written report as a reader sees it: the ODT's content, the PDF's text.
QString OdtText(const QString& path) {
    // An ODT file is a zip archive. The -p option prints content.xml to standard output, so its
    // XML, table tags included, becomes the text to search.
    return Run(QStringLiteral("unzip"),
               {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
}
QString PdfText(const QString& path) {
    // -layout keeps the table columns on their lines, and "-" sends the text to standard output.
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// What a report must show for a worked run: every figure it displays and logs.
QStringList FiguresOf(std::span<const worked::FieldText> run,
                      std::span<const std::string_view> sheet) {
    QStringList figures;
    // The window's "для ж/д не считается" is "—" in the report's tables, explained under them.
    for (const worked::FieldText& expected : run) {
        if (expected.text != kNoVentilationText) figures << FromUtf8(expected.text);
    }
    // The sheet's values are added unchanged, after the run's displayed fields.
    for (std::string_view value : sheet) figures << FromUtf8(value);
    return figures;
}

// The default building's loads in Гкал/ч and Гкал (× 3600 / 4190), and the title.
const QStringList kDefaultGcal = {QStringLiteral("0,0559198155298389"),
                                  QStringLiteral("0,03125"),
                                  QStringLiteral("0,0181818181818182"),
                                  QStringLiteral("112,734348108155"),
                                  QStringLiteral("199,772727272728"),
                                  QStringLiteral("312,507075380883"),
                                  QStringLiteral("Гкал/ч"),
                                  QStringLiteral("Определение расчетных часовых нагрузок")};
// Its inputs as the report names them, and the sources, as the ODT's text holds them (the
// PDF's layout breaks the long ones across lines).
const QStringList kDefaultInputs = {
    QStringLiteral("−32"),
    QStringLiteral("2000"),
    QStringLiteral("33,520"),
    QStringLiteral("Жилое здание"),
    QStringLiteral("с наружной сетью горячего водоснабжения"),
    QStringLiteral("с полотенцесушителями"),
    QStringLiteral("с изолированными стояками"),
    QStringLiteral("жилищно-коммунальный сектор городов средней полосы России"),
    QStringLiteral("Исходные данные"),
    QStringLiteral("МДК 4-05.2004"),
    QStringLiteral("СНиП 23-01-99")};

// lstat is used rather than stat so that a symbolic link reports itself and not its target. The
// struct is zeroed first, so a path that does not exist gives 0.
mode_t TypeOf(const QString& path) {
    struct stat status {};
    lstat(path.toLocal8Bit().constData(), &status);
    return status.st_mode & S_IFMT;
}

QByteArray ReadAvailable(int descriptor) {
    QByteArray bytes;
    char block[4096];
    // The loop stops when read returns 0 or -1. With a non-blocking descriptor, a drained pipe
    // returns -1 instead of waiting for more data.
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) bytes.append(block, got);
    return bytes;
}

// Lowers the largest file this process may write for its lifetime, so that a write fails as
// on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The current limits are saved so the destructor can restore them exactly.
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // it back again.
        const rlimit lowered{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
        // Exceeding the limit would normally kill the process with SIGXFSZ. Ignoring that signal
        // makes the write fail with an error the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        // Restoring the limit and the default signal action lets later writes in the test run
        // normally again.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

  private:
    rlimit previous_{};
};

// The file the save goes to, of the kind the row names; its type as the save must leave it.
mode_t MakeTarget(const QString& kind, const QString& path, QString& saveTo, int& reader) {
    const QByteArray local = path.toLocal8Bit();
    // Creating a device node with mknod needs root, so the kinds that need one depend on this.
    const bool root = geteuid() == 0;
    if (kind == QLatin1String("fifo")) {
        mkfifo(local.constData(), 0600);
        // Opening the FIFO for reading and writing does not wait for another process to open it,
        // and it leaves a reader in place for the save's write.
        reader = open(local.constData(), O_RDWR | O_NONBLOCK);
        // Room for the whole report, which the test reads only after the save.
        if (fcntl(reader, F_SETPIPE_SZ, 1 << 20) <= 0) qFatal("cannot make the pipe's room");
        return S_IFIFO;
    }
    if (kind == QLatin1String("null") || (kind == QLatin1String("full") && root)) {
        // Major 1 with minor 3 or 7 gives the same device as /dev/null or /dev/full, created
        // inside the test folder.
        mknod(local.constData(), S_IFCHR | 0666, makedev(1, kind == QLatin1String("null") ? 3 : 7));
        return S_IFCHR;
    }
    if (kind == QLatin1String("full")) {
        saveTo = QStringLiteral("/dev/full");
        return S_IFCHR;
    }
    if (kind == QLatin1String("link")) {
        // The target is relative, so it resolves to real.odt next to the link. That file does not
        // exist yet, so the save must create it through the link.
        QFile::link(QStringLiteral("real.odt"), path);
        return S_IFLNK;
    }
    // Every other kind, "limit" included, starts as a regular file holding three known bytes, so a
    // failed save can be shown to leave it intact.
    QFile old(path);
    if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
        qFatal("cannot write the old file");
    return S_IFREG;
}

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT

  private slots:
    void savedReportHoldsTheRun_data() {
        QTest::addColumn<ReportType>("type");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QStringList defaults =
            FiguresOf(worked::kDefaultRun, worked::kDefaultSheet) + kDefaultGcal;
        const QStringList office = FiguresOf(worked::kOfficeRun, worked::kOfficeSheet) +
                                   QStringList{QStringLiteral("Административное здание, контора")};
        const QStringList defaultHeating{QStringLiteral("0,0650844519638958")};
        QTest::newRow("ODT, default building")
            << ReportType::Odt << 0 << "2000" << defaults + kDefaultInputs << QStringList{};
        QTest::newRow("PDF, default building")
            << ReportType::Pdf << 0 << "2000" << defaults << QStringList{};
        QTest::newRow("ODT, office of 12000")
            << ReportType::Odt << 1 << "12000" << office << defaultHeating;
        QTest::newRow("PDF, office of 12000")
            << ReportType::Pdf << 1 << "12000" << office << defaultHeating;
    }
    void savedReportHoldsTheRun() {
        QFETCH(ReportType, type);
        QFETCH(int, purpose);
        QFETCH(QString, volume);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        Program program;
        // Purpose index 1 selects the office building named in the expected figures.
        program.Purpose()->setCurrentIndex(purpose);
        program.Main("Edit3")->setText(volume);
        QTemporaryDir folder;
        const bool odt = type == ReportType::Odt;
        const QString path =
            folder.filePath(odt ? QStringLiteral("отчет.odt") : QStringLiteral("отчет.pdf"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, type};
        program.Trigger("MenuSaveReport");
        QVERIFY(program.dialogs.errors.isEmpty());
        const QString text = odt ? OdtText(path) : PdfText(path);
        if (odt)
            QVERIFY(text.contains(QStringLiteral("table:table")));  // real tables, editable text
        for (const QString& figure : shown) QVERIFY2(text.contains(figure), qPrintable(figure));
        for (const QString& figure : absent) QVERIFY2(!text.contains(figure), qPrintable(figure));
    }

    void reportTypeFollowsTheExtensionThenTheFilter_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("odtFilter");
        QTest::addColumn<ReportType>("type");
        // An explicit extension wins over the chosen filter, and a capitalised extension counts
        // the same as a lower-case one.
        QTest::newRow("pdf extension, odt filter") << "/tmp/a.pdf" << true << ReportType::Pdf;
        QTest::newRow("odt extension, pdf filter") << "/tmp/a.odt" << false << ReportType::Odt;
        QTest::newRow("upper-case ODT") << "/tmp/a.ODT" << false << ReportType::Odt;
        QTest::newRow("no extension, odt filter") << "/tmp/a" << true << ReportType::Odt;
        QTest::newRow("no extension, pdf filter") << "/tmp/a" << false << ReportType::Pdf;
        // An unknown extension is ignored and the filter decides.
        QTest::newRow("other extension, odt filter") << "/tmp/a.txt" << true << ReportType::Odt;
        // Only the file name's own suffix counts; ".odt" in a folder name does not.
        QTest::newRow("odt only in the folder name") << "/tmp/x.odt/a" << false << ReportType::Pdf;
    }
    void reportTypeFollowsTheExtensionThenTheFilter() {
        QFETCH(QString, path);
        QFETCH(bool, odtFilter);
        QFETCH(ReportType, type);
        QCOMPARE(ReportTypeFor(path, odtFilter), type);
    }

    void failedRunProducesNoReport() {
        Program program;
        // "100,5" is not a whole number, so the run fails before any report can be made.
        program.Main("Edit7")->setText(QStringLiteral("100,5"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        program.dialogs.reportFile = Dialogs::ReportFile{path, ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        QCOMPARE(program.dialogs.errors,
                 QStringList{QStringLiteral("'100,5' is not a valid integer value.")});
        // The failed run creates no file, not even an empty one.
        QVERIFY(!QFile::exists(path));
        program.Trigger("MenuCopyResults");
        // Copying the results fails as well, adding a second error, so nothing reaches the
        // clipboard from a failed run.
        QCOMPARE(program.dialogs.errors.size(), 2);
    }

    void unwritableFileIsReportedAndLeavesNothing() {
        Program program;
        QTemporaryDir folder;
        // The "missing" subfolder does not exist, and the save must not create it.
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
        // No report file or printer target is set, and the test expects both commands to end
        // without an error.
        program.Trigger("MenuSaveReport");
        program.Trigger("MenuPrint");
        QVERIFY(program.dialogs.errors.isEmpty());
        // Edit8 holding the default building's result shows that the run itself still happened.
        QCOMPARE(program.Main("Edit8")->text(), QStringLiteral("0,0650844519638958"));  // ran
    }

    void printingGoesToThePrinter() {
        Program program;
        QTemporaryDir folder;
        program.dialogs.printTo = folder.filePath(QStringLiteral("printed.pdf"));
        program.Trigger("MenuPrint");
        QVERIFY(program.dialogs.errors.isEmpty());
        // The printed PDF holds the hourly gas figure that the clipboard's last line also carries.
        QVERIFY(PdfText(program.dialogs.printTo).contains(QStringLiteral("14,6321713488413")));
    }

    // The report saved onto every kind of target: what the error box says, what is on disk.
    void savingOntoTargets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");  // the system's cause in the error box, if any
        QTest::newRow("FifoWithAReader") << "fifo"
                                         << "";
        QTest::newRow("CharacterDevice") << "null"
                                         << "";
        QTest::newRow("FullDisk") << "full"
                                  << "нет места на диске";
        QTest::newRow("SymbolicLink") << "link"
                                      << "";
        QTest::newRow("FileSizeLimit") << "limit"
                                       << "файл слишком велик";
    }

    void savingOntoTargets() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const bool root = geteuid() == 0;
        // Without root, "full" still runs through /dev/full, but "null" cannot be made and is
        // skipped.
        if (kind == QLatin1String("null") && !root) QSKIP("needs root to create a device");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.odt"));
        // This stays -1 unless MakeTarget opens a FIFO.
        int reader = -1;
        // It starts as the folder's file, and MakeTarget may redirect it to /dev/full.
        QString saveTo = path;
        const mode_t type = MakeTarget(kind, path, saveTo, reader);
        Program program;
        program.dialogs.reportFile = Dialogs::ReportFile{saveTo, ReportType::Odt};
        {
            // The optional limits only the "limit" row, and only for the save. The block ends
            // before the checks read any files.
            std::optional<FileSizeLimit> limit;
            if (kind == QLatin1String("limit")) limit.emplace(1024);
            program.Trigger("MenuSaveReport");
        }
        if (cause.isEmpty()) {
            QCOMPARE(program.dialogs.errors, QStringList{});
        } else {
            // The expected message has the form: the fixed text, the path in «», then ": ", the
            // cause and a full stop.
            QCOMPARE(program.dialogs.errors,
                     QStringList{QStringLiteral("Не удалось сохранить отчет в файл «") + saveTo +
                                 QStringLiteral("»: ") + cause + QLatin1Char('.')});
        }
        // The save must not replace the target with a new file: a FIFO, a device or a link keeps
        // its type.
        QCOMPARE(TypeOf(saveTo), type);
        if (kind == QLatin1String("fifo")) {
            // The ODT is a zip archive, so the bytes left in the pipe must start with "PK".
            QVERIFY(ReadAvailable(reader).startsWith("PK"));
            close(reader);
        }
        if (kind == QLatin1String("link")) {
            // Writing through the link filled real.odt with a complete ODT.
            QVERIFY(OdtText(folder.filePath(QStringLiteral("real.odt")))
                        .contains(QStringLiteral("table:table")));
        }
        if (kind == QLatin1String("limit")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // The save failed at the limit, yet the old file still holds its three bytes.
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
        // QDir::System is needed to list FIFOs, devices and links. The count is 2 for the link row
        // (the link and real.odt), 0 when the save went to /dev/full and 1 otherwise, so no
        // temporary file is left behind.
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                     .size(),
                 kind == QLatin1String("link") ? 2 : (saveTo == path ? 1 : 0));
    }

    void copiedResultsPasteAsThreeColumns() {
        Program program;
        program.Trigger("MenuCopyResults");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        // SkipEmptyParts drops the empty piece after a trailing newline, so only real rows are
        // counted.
        const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 16);
        // Every row has exactly three columns: name, figure and unit.
        for (const QString& line : lines) QCOMPARE(line.count(QLatin1Char('\t')), 2);
        // The report's names and units, the window's figures: the annual and the hourly gas
        // named apart, as every result is.
        QCOMPARE(lines.first(), QStringLiteral("Расчетная часовая тепловая нагрузка отопления"
                                               "\t0,0650844519638958\tМВт"));
        QCOMPARE(lines.at(4),
                 QStringLiteral("Годовая тепловая нагрузка отопления\t131,210255159214\tМВт·ч"));
        QCOMPARE(lines.at(11),
                 QStringLiteral("Расчетный годовой расход газа на нужды теплоснабжения "
                                "здания\t43403,7604695671\tнм³/год"));
        QCOMPARE(lines.last(), QStringLiteral("Расчетный часовой расход газа на нужды "
                                              "теплоснабжения здания\t14,6321713488413\tнм³/ч"));
        QSet<QString> names;
        for (const QString& line : lines) names << line.section(QLatin1Char('\t'), 0, 0);
        // Sixteen distinct names among sixteen rows means no two results share a name.
        QCOMPARE(names.size(), 16);
        // The HTML version carries the same results as table cells.
        QVERIFY(data->html().contains(
            QStringLiteral("<td>Расчетный часовой расход газа на отопление здания</td>")));
        QVERIFY(data->html().contains(QStringLiteral("<td>0,0650844519638958</td>")));
    }

    // The save dialog proposes the document's folder and a name of the building or the document,
    // its characters fit for a file name; the saved report is named in the status bar.
    void saveDialogProposesTheDocumentsFolderAndName() {
        // Removing the remembered document folders means the proposed folder can only come from
        // the opened document.
        QSettings().remove(QStringLiteral("documents"));
        QTemporaryDir folder;
        const QString document = folder.filePath(QStringLiteral("квартал 5.csv"));
        // A header row and one building, separated by CRLF line endings. The name is meant to
        // contain "/" and ":", which a file name cannot hold.
        Write(document, "name;main.Edit3\r\nДом 5/2: корпус А;2000\r\n");
        Program program;
        QVERIFY(program.main.Files().OpenFile(document));
        const QString report = folder.filePath(QStringLiteral("отчет.pdf"));
        program.dialogs.reportFile = Dialogs::ReportFile{report, ReportType::Pdf};
        program.Trigger("MenuSaveReport");
        QVERIFY(program.dialogs.errors.isEmpty());
        // The save dialog was offered the document's own folder.
        QCOMPARE(program.dialogs.reportFolders, QStringList{QFileInfo(document).absolutePath()});
        // "/" and ":" in the building's name are each replaced by "_".
        QCOMPARE(program.dialogs.reportNames,
                 QStringList{QStringLiteral("Дом 5_2_ корпус А — расчет.pdf")});
        QCOMPARE(program.main.statusBar()->currentMessage(),
                 QStringLiteral("Отчет сохранен: ") + report);
        QVERIFY(program.main.Files().SaveSummaryReport());
        // The summary report's name comes from the document's base name, "квартал 5", followed by
        // its own suffix.
        QCOMPARE(program.dialogs.reportNames.last(),
                 QStringLiteral("квартал 5 — сводный отчет.pdf"));
    }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
