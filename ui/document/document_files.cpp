// The "Файл" menu's commands: the document's file opened and saved, and the files written from it.
#include "ui/document/document_files.h"

#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "batch/batch.h"
#include "report/odt.h"
#include "report/summary.h"
#include "report/utf8.h"
#include "storage/file_problem.h"
#include "storage/native_path.h"
#include "storage/system_cause.h"
#include "storage/whole_file.h"
#include "ui/document/document_session.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/desktop_dialogs.h"
#include "ui/widgets/echoed.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/report_options.h"

namespace heatload {
namespace {

// Stored as a list of absolute paths, the newest first; reading it drops the paths that are no
// longer files and keeps at most kRecentCount.
const QString kRecentKey = QStringLiteral("documents/recentFiles");
// The cap holds both when the list is read and when it is stored.
constexpr int kRecentCount = 8;
// Whether the export's header names the columns by the windows' labels, as last chosen.
const QString kLabelsKey = QStringLiteral("documents/exportLabels");

// Why a file cannot be read, in the user's words; `cause` is the errno of the failed open.
QString ReadProblem(const QString& path, int cause) {
    // The file's own state is checked before the errno. LoadFile only tries to open a regular
    // file, so for a missing path, a folder or a device `cause` stays 0, and the answer comes from
    // these checks.
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("Файл не найден.");
    if (info.isDir()) return QStringLiteral("Это папка, а не файл.");
    if (!info.isFile()) return QStringLiteral("Это не обычный файл.");
    if (cause == EACCES) return QStringLiteral("Нет доступа к файлу.");
    return Sentence(SystemCause(cause));
}

// The error box's informative line: where in the file the problem is, then what it is.
QString Where(const DocumentProblem& problem) { return Sentence(DescribeProblem(problem)); }

// Both names lead to one file: the same existing file, or the same path.
bool IsSameFile(const QString& first, const QString& second) {
    // An empty name matches nothing, so an unsaved document, whose Path() is empty, never blocks
    // an export target.
    if (first.isEmpty() || second.isEmpty()) return false;
    const QFileInfo a(first), b(second);
    // For two existing files, canonical paths resolve links and "..", so two spellings of one file
    // match. A target not yet created can only be compared by its absolute path.
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

}  // namespace

QString DroppedDocument(const QMimeData* data) {
    // Only the first local URL ending in ".csv" (any letter case) is taken; the other dropped URLs
    // are ignored.
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() &&
            url.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
            return url.toLocalFile();
        }
    }
    return {};
}

DocumentFiles::DocumentFiles(DocumentSession& document, Dialogs& dialogs)
    : QObject(&document), document_(document), dialogs_(dialogs) {}

void DocumentFiles::BuildFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->menuAction()->setObjectName(QStringLiteral("MenuFileAction"));
    // Each action gets an object name for lookup and a shortcut; the details items pass an empty
    // key sequence, which leaves them without one.
    const auto add = [&](const char* name, const QString& text, const QKeySequence& keys) {
        QAction* action = file->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        return action;
    };
    connect(add("MenuNew", QStringLiteral("Создать"), QKeySequence::New), &QAction::triggered, this,
            &DocumentFiles::New);
    connect(add("MenuOpen", QStringLiteral("Открыть…"), QKeySequence::Open), &QAction::triggered,
            this, &DocumentFiles::Open);
    recent_ = file->addMenu(QStringLiteral("Недавние файлы"));
    recent_->setObjectName(QStringLiteral("MenuRecentFiles"));
    recent_->menuAction()->setObjectName(QStringLiteral("MenuRecentFilesAction"));
    // The submenu is rebuilt on each opening, so files deleted since the last opening no longer
    // appear.
    connect(recent_, &QMenu::aboutToShow, this, &DocumentFiles::FillRecentMenu);
    FillRecentMenu();
    file->addSeparator();
    connect(add("MenuSave", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DocumentFiles::Save);
    connect(add("MenuSaveAs", QStringLiteral("Сохранить как…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &DocumentFiles::SaveAs);
    file->addSeparator();
    connect(add("MenuDetails", QStringLiteral("Сведения об объекте…"), {}), &QAction::triggered,
            &document_, &DocumentSession::EditDetails);
    connect(add("MenuDocumentDetails", QStringLiteral("Сведения о документе…"), {}),
            &QAction::triggered, &document_, &DocumentSession::EditDocumentDetails);
}

void DocumentFiles::FillRecentMenu() {
    recent_->clear();
    const QStringList files = RecentFiles();
    // The "&" before the number makes digits 1 to 8 the entries' accelerators, since there are
    // never more than kRecentCount entries.
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action = recent_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        // The path is captured by value, and OpenFile still offers to save the current changes
        // first.
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (files.isEmpty()) {
        QAction* none = recent_->addAction(QStringLiteral("Нет недавних файлов"));
        none->setObjectName(QStringLiteral("RecentFileNone"));
        none->setEnabled(false);
    }
}

QStringList DocumentFiles::RecentFiles() const {
    QStringList existing;
    for (const QString& path : QSettings().value(kRecentKey).toStringList()) {
        // The existence check comes before the cap: with ten stored paths of which three are gone,
        // the first eight that still exist are kept.
        if (QFileInfo(path).isFile() && existing.size() < kRecentCount) existing << path;
    }
    return existing;
}

void DocumentFiles::Remember(const QString& path) {
    // Starts from the filtered list, so storing also forgets vanished files. The absolute path
    // removes an earlier entry for the same path, so a file opened again moves to the front rather
    // than appearing twice.
    QStringList files = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentCount) files.removeLast();
    QSettings().setValue(kRecentKey, files);
}

bool DocumentFiles::MaybeSave() {
    // An unmodified document is left without asking.
    if (!document_.IsModified()) return true;
    switch (dialogs_.AskSaveChanges(&document_.Window(), document_.DisplayName())) {
        case Dialogs::Leave::Save:
            // False when the user cancels the file dialog of an unsaved document, or when writing
            // fails, so the caller keeps the document.
            return Save();
        case Dialogs::Leave::Discard:
            return true;
        case Dialogs::Leave::Cancel:
            return false;
    }
    // Reached only for an answer that is none of the three values; it is treated like a cancel.
    return false;
}

bool DocumentFiles::New() {
    if (!MaybeSave()) return false;
    document_.LoadNew();
    return true;
}

bool DocumentFiles::Open() {
    if (!MaybeSave()) return false;
    const std::optional<QString> path =
        dialogs_.AskOpenDocument(&document_.Window(), FolderForDialogs());
    // A cancelled file dialog gives no path, so nothing is loaded; any save that MaybeSave made
    // stands.
    return path && LoadFile(*path);
}

bool DocumentFiles::OpenFile(const QString& path) { return MaybeSave() && LoadFile(path); }

bool DocumentFiles::OpenRecovered(const QString& copy, const QString& documentPath) {
    return MaybeSave() && LoadFile(copy, &documentPath);
}

// Opens the file whole or not at all: on any problem the open document stays as it was. The
// file is read as a stream, so that memory holds its buildings, not its bytes as well.
bool DocumentFiles::LoadFile(const QString& path, const QString* recoveredAs) {
    const QString failed =
        QStringLiteral("Файл «%1» не открыт.").arg(EchoedFilePath(QDir::toNativeSeparators(path)));
    std::ifstream in;
    // Cleared so that an error left by earlier calls is not reported as the cause of this open.
    errno = 0;
    if (QFileInfo(path).isFile()) in.open(NativePath(ToUtf8(path)), std::ios::binary);
    if (!in.is_open()) {
        dialogs_.ShowError(&document_.Window(), failed, ReadProblem(path, errno));
        return false;
    }
    DocumentFile file;
    try {
        // `file` is assigned only when reading succeeds; a DocumentProblem leaves the open
        // document untouched.
        file = ReadDocument(in);
    } catch (const DocumentProblem& problem) {
        dialogs_.ShowError(&document_.Window(), failed, Where(problem));
        return false;
    }
    // A file that reads correctly but holds no building is refused like a broken one.
    if (file.buildings.empty()) {
        dialogs_.ShowError(&document_.Window(), failed,
                           QStringLiteral("В файле нет ни одного здания."));
        return false;
    }
    // A recovery copy is loaded under the path of the document it was made of. The copy's own path
    // is not added to the recent files.
    if (recoveredAs != nullptr) {
        document_.LoadRecovered(std::move(file.buildings), *recoveredAs, std::move(file.details));
        return true;
    }
    document_.Load(std::move(file.buildings), QFileInfo(path).absoluteFilePath(),
                   std::move(file.details));
    // Remembers the path that Load stored, not the argument as typed.
    Remember(document_.Path());
    return true;
}

bool DocumentFiles::Save() {
    // A document that has never been saved takes the "Сохранить как…" path.
    return document_.Path().isEmpty() ? SaveAs() : Write(document_.Path());
}

bool DocumentFiles::SaveAs() {
    // With no file yet, the suggestion is "Здания.csv" in the folder the dialogs use; otherwise it
    // is the current file itself.
    const QString suggested = document_.Path().isEmpty()
                                  ? QDir(FolderForDialogs()).filePath(QStringLiteral("Здания.csv"))
                                  : document_.Path();
    const std::optional<QString> path = dialogs_.AskCsvFile(&document_.Window(), suggested);
    return path && Write(*path);
}

bool DocumentFiles::Write(const QString& path) {
    const QString problem = Sentence(
        WriteWholeBytes(ToUtf8(path), BuildingsFile(document_.Buildings(), document_.Details())));
    // A non-empty problem means the write failed; the document's path and modified state then stay
    // as they were.
    if (!problem.isEmpty()) {
        dialogs_.ShowError(&document_.Window(),
                           QStringLiteral("Файл «%1» не сохранен.")
                               .arg(EchoedFilePath(QDir::toNativeSeparators(path))),
                           problem);
        return false;
    }
    // Remembered before Saved, so the recent list already holds the new path by the time the
    // session takes it.
    Remember(path);
    document_.Saved(path);
    return true;
}

bool DocumentFiles::ExportResults() {
    const QFileInfo file(document_.Path());
    // Next to the document: for "Дом.csv" the suggestion is "Дом — результаты.csv".
    // completeBaseName keeps the earlier dots, so "a.b.csv" gives "a.b — результаты.csv".
    const QString suggested =
        document_.Path().isEmpty()
            ? QDir(FolderForDialogs()).filePath(QStringLiteral("Результаты.csv"))
            : QDir(file.absolutePath())
                  .filePath(file.completeBaseName() + QStringLiteral(" — результаты.csv"));
    const std::optional<Dialogs::ResultsFile> chosen = dialogs_.AskResultsFile(
        &document_.Window(), suggested, QSettings().value(kLabelsKey, false).toBool());
    if (!chosen) return false;
    QSettings().setValue(kLabelsKey, chosen->labels);
    const QString& target = chosen->path;
    const QString failed = QStringLiteral("Результаты не записаны в «%1».")
                               .arg(EchoedFilePath(QDir::toNativeSeparators(target)));
    // Writing the results over the document's own file would replace its buildings, so that target
    // is refused.
    if (IsSameFile(target, document_.Path())) {
        dialogs_.ShowError(&document_.Window(), failed,
                           QStringLiteral("Это файл самого документа; выберите другое имя."));
        return false;
    }
    // The batch mode itself computes the saved document, so that the file is the one it writes.
    const QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("document.csv"));
    std::ostringstream out, err;
    BatchEnd end = BatchEnd::ProgramFailed;
    // The first problem found is put into `err`, and `end` stays ProgramFailed, so the batch never
    // runs and that text is shown.
    if (const QString problem = Sentence(WholeFileProblem(ToUtf8(target))); !problem.isEmpty()) {
        err << ToUtf8(problem);
    } else if (!folder.isValid()) {
        err << "Не удалось создать временную папку.";
    } else if (const QString copy =
                   Sentence(WriteWholeBytes(ToUtf8(input), BuildingsFile(document_.Buildings())));
               !copy.isEmpty()) {
        err << ToUtf8(copy);
    } else {
        BatchOptions options;
        options.input = ToUtf8(input);
        options.output = ToUtf8(target);
        options.labels = chosen->labels;
        // At least one job, even if the thread count comes back as zero or negative.
        options.jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
        end = RunBatch(options, out, err);
    }
    // Both Completed and RowsStopped count as success. For any other end, what the batch wrote to
    // `err` is shown, and `out` is discarded.
    if (end == BatchEnd::Completed || end == BatchEnd::RowsStopped) return true;
    dialogs_.ShowError(&document_.Window(), failed, FromUtf8(err.str()).trimmed());
    return false;
}

bool DocumentFiles::SaveSummaryReport() {
    // Empty for an unsaved document, which leaves the choice of folder to the dialog.
    const QString folder =
        document_.Path().isEmpty() ? QString() : QFileInfo(document_.Path()).absolutePath();
    const std::optional<Dialogs::ReportFile> file =
        dialogs_.AskReportFile(&document_.Window(), folder,
                               ReportFileName(document_.BaseName(), QStringLiteral("сводный отчет"),
                                              QStringLiteral("Сводный отчет")));
    if (!file) return false;
    const QString tooLarge =
        SummaryTooLarge(document_.Buildings().size(), file->type == ReportType::Odt);
    if (!tooLarge.isEmpty()) {
        dialogs_.ShowError(&document_.Window(), QStringLiteral("Сводный отчет не составлен"),
                           tooLarge);
        return false;
    }
    const std::optional<ReportOptions> options =
        dialogs_.AskReportOptions(&document_.Window(), RememberedReportOptions());
    if (!options) return false;
    // The options are stored before the report is written, so they are kept even if writing fails.
    RememberReportOptions(*options);
    const ReportTitle title =
        SummaryTitle(document_.Buildings(), document_.BaseName(), document_.Details());
    const bool saved = RunGuarded(dialogs_, &document_.Window(), [&] {
        if (file->type == ReportType::Odt) {
            WriteSummaryOdt(document_.Buildings(), title, *options, file->path);
        } else {
            WriteSummaryPdf(document_.Buildings(), title, *options, file->path);
        }
    });
    // The status line is shown only when the guarded write completed.
    if (saved)
        ShowStatusMessage(&document_.Window(), QStringLiteral("Отчет сохранен: ") + file->path);
    return saved;
}

QString DocumentFiles::FolderForDialogs() const {
    // The document's own folder comes first. Otherwise the folder of the newest existing recent
    // file is used, or an empty string when there is none, and ReportFolder makes the final
    // choice.
    if (!document_.Path().isEmpty()) return QFileInfo(document_.Path()).absolutePath();
    const QStringList recent = RecentFiles();
    return ReportFolder(recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath());
}

}  // namespace heatload
