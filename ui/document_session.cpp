// The open document and the "Файл" menu: new, open, recent files, save, details, export.
#include "ui/document_session.h"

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
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "batch/batch.h"
#include "batch/exit_status.h"
#include "batch/file_problem.h"
#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"
#include "batch/system_cause.h"
#include "ui/controls.h"
#include "ui/desktop_dialogs.h"
#include "ui/guarded.h"
#include "ui/main_window.h"
#include "ui/report.h"
#include "ui/summary_report.h"

namespace heatload {
namespace {

const QString kRecentKey = QStringLiteral("documents/recentFiles");
constexpr int kRecentCount = 8;
const QString kNewBuildingName = QStringLiteral("Здание %1");
const QString kUntitled = QStringLiteral("Без имени");

std::string ToStd(const QString& text) { return text.toStdString(); }

// A phrase of the messages as a sentence of the error box.
QString Sentence(const std::string& phrase) {
    const QString text = FromUtf8(phrase);
    return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
}

// Why a file cannot be read, in the user's words; `cause` is the errno of the failed open.
QString ReadProblem(const QString& path, int cause) {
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
    if (first.isEmpty() || second.isEmpty()) return false;
    const QFileInfo a(first), b(second);
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// Why the file cannot be written, in the user's words, found before anything is computed;
// empty when it can be tried. The system says why the file, or the folder a new one goes in,
// is not writable: no right to it, or a file system mounted read-only.
QString WriteProblem(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("Это папка, а не файл.");
    const QFileInfo folder(target.absolutePath());
    const QString folderName = EchoedFilePath(folder.filePath());
    if (!target.exists() && !folder.isDir()) return QStringLiteral("Папка «%1» не существует.").arg(folderName);
    const QString checked = target.exists() ? path : folder.filePath();
    if (access(QFile::encodeName(checked).constData(), W_OK) == 0) return {};
    if (errno != EACCES) return Sentence(SystemCause(errno));
    return target.exists() ? QStringLiteral("Нет доступа к файлу.")
                           : QStringLiteral("Нет доступа к папке «%1».").arg(folderName);
}

// Writes the bytes as the batch writes its result, so that a failure leaves the old file
// intact and nothing is left behind. The problem, in the user's words where it can be told
// beforehand, or empty when the file is written.
QString WriteWhole(const QString& path, const std::string& bytes) {
    if (QString problem = WriteProblem(path); !problem.isEmpty()) return problem;
    try {
        InterruptCleanup cleanup;
        ResultFile file(ToStd(path), cleanup);
        file.Write(bytes);
        file.Commit();
    } catch (const FileProblem& problem) {
        return Sentence(problem.cause);
    }
    return {};
}

}  // namespace

QString DroppedDocument(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() &&
            url.toLocalFile().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
            return url.toLocalFile();
        }
    }
    return {};
}

DocumentSession::DocumentSession(TFormZimbro& main, Dialogs& dialogs)
    : QObject(&main), main_(main), dialogs_(dialogs) {}

void DocumentSession::Start() {
    buildings_.assign(1, Building());
    main_.StoreInputs(buildings_.front());
    current_ = 0;
    path_.clear();
    SetModified(false);
    connect(&main_, &TFormZimbro::InputsEdited, this, &DocumentSession::InputsEdited);
}

void DocumentSession::BuildFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->menuAction()->setObjectName(QStringLiteral("MenuFileAction"));
    const auto add = [&](const char* name, const QString& text, const QKeySequence& keys) {
        QAction* action = file->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        return action;
    };
    connect(add("MenuNew", QStringLiteral("Создать"), QKeySequence::New), &QAction::triggered,
            this, &DocumentSession::New);
    connect(add("MenuOpen", QStringLiteral("Открыть…"), QKeySequence::Open), &QAction::triggered,
            this, &DocumentSession::Open);
    recent_ = file->addMenu(QStringLiteral("Недавние файлы"));
    recent_->setObjectName(QStringLiteral("MenuRecentFiles"));
    recent_->menuAction()->setObjectName(QStringLiteral("MenuRecentFilesAction"));
    connect(recent_, &QMenu::aboutToShow, this, &DocumentSession::FillRecentMenu);
    FillRecentMenu();
    file->addSeparator();
    connect(add("MenuSave", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DocumentSession::Save);
    connect(add("MenuSaveAs", QStringLiteral("Сохранить как…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &DocumentSession::SaveAs);
    file->addSeparator();
    connect(add("MenuDetails", QStringLiteral("Сведения об объекте…"), {}), &QAction::triggered,
            this, &DocumentSession::EditDetails);
}

void DocumentSession::FillRecentMenu() {
    recent_->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action = recent_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (files.isEmpty()) {
        QAction* none = recent_->addAction(QStringLiteral("Нет недавних файлов"));
        none->setObjectName(QStringLiteral("RecentFileNone"));
        none->setEnabled(false);
    }
}

QStringList DocumentSession::RecentFiles() const {
    QStringList existing;
    for (const QString& path : QSettings().value(kRecentKey).toStringList()) {
        if (QFileInfo(path).isFile() && existing.size() < kRecentCount) existing << path;
    }
    return existing;
}

void DocumentSession::Remember(const QString& path) {
    QStringList files = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentCount) files.removeLast();
    QSettings().setValue(kRecentKey, files);
}

bool DocumentSession::IsModified() const { return main_.isWindowModified(); }

QString DocumentSession::DisplayName() const {
    return path_.isEmpty() ? kUntitled : QFileInfo(path_).fileName();
}

void DocumentSession::SetModified(bool modified) {
    main_.setWindowModified(modified);
    ShowCaption();
}

// The window's own caption until the document has a file; then the file's name before it,
// with the mark of unsaved changes.
void DocumentSession::ShowCaption() {
    main_.setWindowTitle(path_.isEmpty()
                             ? TFormZimbro::Caption()
                             : DisplayName() + QStringLiteral(" — ") + TFormZimbro::Caption() +
                                   QStringLiteral("[*]"));
}

void DocumentSession::InputsEdited() {
    main_.StoreInputs(buildings_[current_]);
    SetModified(true);
    emit BuildingEdited(current_);
}

bool DocumentSession::MaybeSave() {
    if (!IsModified()) return true;
    switch (dialogs_.AskSaveChanges(&main_, DisplayName())) {
        case Dialogs::Leave::Save: return Save();
        case Dialogs::Leave::Discard: return true;
        case Dialogs::Leave::Cancel: return false;
    }
    return false;
}

bool DocumentSession::New() {
    if (!MaybeSave()) return false;
    Load({Building()}, {});
    main_.StoreInputs(buildings_.front());  // the defaults as the windows show them
    return true;
}

bool DocumentSession::Open() {
    if (!MaybeSave()) return false;
    const std::optional<QString> path = dialogs_.AskOpenDocument(&main_, FolderForDialogs());
    return path && LoadFile(*path);
}

bool DocumentSession::OpenFile(const QString& path) { return MaybeSave() && LoadFile(path); }

// Opens the file whole or not at all: on any problem the open document stays as it was. The
// file is read as a stream, so that memory holds its buildings, not its bytes as well.
bool DocumentSession::LoadFile(const QString& path) {
    const QString failed =
        QStringLiteral("Файл «%1» не открыт.").arg(EchoedFilePath(QDir::toNativeSeparators(path)));
    std::ifstream in;
    errno = 0;
    if (QFileInfo(path).isFile()) in.open(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in.is_open()) {
        dialogs_.ShowError(&main_, failed, ReadProblem(path, errno));
        return false;
    }
    std::vector<Building> buildings;
    try {
        buildings = ReadBuildings(in);
    } catch (const DocumentProblem& problem) {
        dialogs_.ShowError(&main_, failed, Where(problem));
        return false;
    }
    if (buildings.empty()) {
        dialogs_.ShowError(&main_, failed, QStringLiteral("В файле нет ни одного здания."));
        return false;
    }
    Load(std::move(buildings), QFileInfo(path).absoluteFilePath());
    Remember(path_);
    return true;
}

void DocumentSession::Load(std::vector<Building> buildings, const QString& path) {
    buildings_ = std::move(buildings);
    current_ = 0;
    path_ = path;
    main_.ShowBuilding(buildings_.front());
    SetModified(false);
    emit BuildingsReset();
    emit CurrentChanged(current_);
}

bool DocumentSession::Save() { return path_.isEmpty() ? SaveAs() : Write(path_); }

bool DocumentSession::SaveAs() {
    const QString suggested =
        path_.isEmpty() ? QDir(FolderForDialogs()).filePath(QStringLiteral("Здания.csv")) : path_;
    const std::optional<QString> path =
        dialogs_.AskCsvFile(&main_, Dialogs::CsvPurpose::Document, suggested);
    if (!path || !Write(*path)) return false;
    path_ = QFileInfo(*path).absoluteFilePath();
    ShowCaption();
    return true;
}

bool DocumentSession::Write(const QString& path) {
    if (const QString problem = WriteWhole(path, BuildingsFile(buildings_)); !problem.isEmpty()) {
        dialogs_.ShowError(
            &main_, QStringLiteral("Файл «%1» не сохранен.").arg(EchoedFilePath(QDir::toNativeSeparators(path))),
            problem);
        return false;
    }
    Remember(path);
    SetModified(false);
    return true;
}

void DocumentSession::EditDetails() {
    Building& building = buildings_[current_];
    Dialogs::Details details;
    for (const DetailInfo& info : AllDetails()) {
        details[IndexOf(info.detail)] = FromUtf8(building.DetailText(info.detail));
    }
    const std::optional<Dialogs::Details> edited = dialogs_.AskDetails(&main_, details);
    if (!edited || *edited == details) return;
    for (const DetailInfo& info : AllDetails()) {
        building.SetDetailText(info.detail, ToStd((*edited)[IndexOf(info.detail)]));
    }
    SetModified(true);
    emit BuildingEdited(current_);
}

bool DocumentSession::ExportResults() {
    const QFileInfo document(path_);
    const QString suggested =
        path_.isEmpty()
            ? QDir(FolderForDialogs()).filePath(QStringLiteral("Результаты.csv"))
            : QDir(document.absolutePath())
                  .filePath(document.completeBaseName() + QStringLiteral(" — результаты.csv"));
    const std::optional<QString> target =
        dialogs_.AskCsvFile(&main_, Dialogs::CsvPurpose::Results, suggested);
    if (!target) return false;
    const QString failed =
        QStringLiteral("Результаты не записаны в «%1».").arg(EchoedFilePath(QDir::toNativeSeparators(*target)));
    if (IsSameFile(*target, path_)) {
        dialogs_.ShowError(&main_, failed,
                           QStringLiteral("Это файл самого документа; выберите другое имя."));
        return false;
    }
    // The batch mode itself computes the saved document, so that the file is the one it writes.
    const QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("document.csv"));
    std::ostringstream out, err;
    int status = kExitInternal;
    if (const QString problem = WriteProblem(*target); !problem.isEmpty()) {
        err << ToStd(problem);
    } else if (!folder.isValid()) {
        err << "Не удалось создать временную папку.";
    } else if (const QString copy = WriteWhole(input, BuildingsFile(buildings_)); !copy.isEmpty()) {
        err << ToStd(copy);
    } else {
        BatchOptions options;
        options.input = ToStd(input);
        options.output = ToStd(*target);
        options.jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
        status = RunBatch(options, out, err);
    }
    if (status == kExitCompleted || status == kExitRunFailed) return true;
    dialogs_.ShowError(&main_, failed, FromUtf8(err.str()).trimmed());
    return false;
}

bool DocumentSession::SaveSummaryReport() {
    const std::optional<Dialogs::ReportFile> file = dialogs_.AskReportFile(&main_);
    if (!file) return false;
    const std::optional<ReportPrecision> precision =
        dialogs_.AskReportPrecision(&main_, ReportPrecision{});
    if (!precision) return false;
    const QString name = path_.isEmpty() ? kUntitled : QFileInfo(path_).completeBaseName();
    const ReportTitle title = SummaryTitle(buildings_, name);
    return RunGuarded(dialogs_, &main_, [&] {
        if (file->type == ReportType::Odt) {
            WriteOdt(*BuildSummaryReport(buildings_, title, *precision), file->path);
        } else {
            WriteSummaryPdf(buildings_, title, *precision, file->path);
        }
    });
}

QString DocumentSession::FolderForDialogs() const {
    if (!path_.isEmpty()) return QFileInfo(path_).absolutePath();
    const QStringList recent = RecentFiles();
    return ReportFolder(recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath());
}

void DocumentSession::Select(int index) {
    if (index < 0 || index >= static_cast<int>(buildings_.size()) || index == current_) return;
    current_ = index;
    main_.ShowBuilding(buildings_[current_]);
    emit CurrentChanged(current_);
}

void DocumentSession::Add() {
    Building copy = buildings_[current_];
    copy.SetDetailText(Detail::Name,
                       ToStd(kNewBuildingName.arg(static_cast<qsizetype>(buildings_.size()) + 1)));
    buildings_.push_back(std::move(copy));
    SetModified(true);
    emit BuildingAdded(static_cast<int>(buildings_.size()) - 1);
    Select(static_cast<int>(buildings_.size()) - 1);
}

bool DocumentSession::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return false;
    if (buildings_.size() == 1) {
        dialogs_.ShowError(&main_, QStringLiteral("Единственное здание документа не удаляется."));
        return false;
    }
    QString name = FromUtf8(buildings_[index].DetailText(Detail::Name));
    if (name.isEmpty()) name = QStringLiteral("без наименования");
    if (!dialogs_.Confirm(&main_, QStringLiteral("Удалить здание «%1»?").arg(Echoed(name)))) return false;
    buildings_.erase(buildings_.begin() + index);
    const int shown = current_ == index ? std::min(index, static_cast<int>(buildings_.size()) - 1)
                                        : current_ - (current_ > index ? 1 : 0);
    const bool another = current_ == index;
    current_ = shown;
    if (another) main_.ShowBuilding(buildings_[current_]);
    SetModified(true);
    emit BuildingRemoved(index);
    emit CurrentChanged(current_);
    return true;
}

void DocumentSession::Move(int index, int by) {
    const int target = index + by;
    const int count = static_cast<int>(buildings_.size());
    if (index < 0 || index >= count || target < 0 || target >= count) return;
    std::swap(buildings_[index], buildings_[target]);
    if (current_ == index) {
        current_ = target;
    } else if (current_ == target) {
        current_ = index;
    }
    SetModified(true);
    emit BuildingsSwapped(index, target);
    emit CurrentChanged(current_);
}

void DocumentSession::Rename(int index, const QString& name) {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return;
    const std::string text = ToStd(name);
    if (buildings_[index].DetailText(Detail::Name) == text) return;
    buildings_[index].SetDetailText(Detail::Name, text);
    SetModified(true);
    emit BuildingEdited(index);
}

}  // namespace heatload
