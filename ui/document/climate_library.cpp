// The built-in and the user's own climate directories, and the wind column last chosen.
#include "ui/document/climate_library.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <sstream>

#include "report/utf8.h"
#include "storage/system_cause.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// The settings key of the wind column; its stored value is "jan" or "period".
const QString kWindKey = QStringLiteral("climate/wind");
// The edition the user's directory was installed with, reused when its copy is read again at
// start.
const QString kEditionKey = QStringLiteral("climate/edition");

// Clears errno first so that, after a failed open, the caller's SystemCause(errno) reports this
// open and not an earlier failure; only a failed open gives nothing.
std::optional<std::string> ReadWhole(const QString& path) {
    errno = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

ClimateDirectory ReadDirectory(const std::string& bytes, const QString& edition) {
    std::istringstream in(bytes);
    return ClimateDirectory::Read(in, ToUtf8(edition));
}

}  // namespace

// With no copy in the data folder, or one refused as a problem or for a missing edition, own_
// stays empty and the built-in directory serves alone.
ClimateLibrary::ClimateLibrary() {
    const std::optional<std::string> bytes = ReadWhole(OwnFile());
    if (!bytes) return;
    try {
        own_ = ReadDirectory(*bytes, QSettings().value(kEditionKey).toString());
    } catch (const DocumentProblem&) {
        // A copy that no longer reads (edited by hand) is left; the built-in directory serves.
    } catch (const ClimateSourceMissing&) {
    }
}

// The user's directory comes first and is null when absent; the built-in one is always given.
ClimateDirectories ClimateLibrary::Directories() const {
    return {own_ ? &*own_ : nullptr, &BuiltInClimate()};
}

// The file is parsed before anything is written, so a refused file leaves the old copy, the
// edition and own_ unchanged; ClimateSourceMissing is not caught here and reaches the caller.
std::optional<QString> ClimateLibrary::Install(const QString& path, const QString& edition) {
    const std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return QStringLiteral("Файл не прочитан: %1.").arg(FromUtf8(SystemCause(errno)));
    ClimateDirectory directory;
    try {
        directory = ReadDirectory(*bytes, edition);
    } catch (const DocumentProblem& problem) {
        return FromUtf8(DescribeProblem(problem)) + QLatin1Char('.');
    }
    QDir().mkpath(QFileInfo(OwnFile()).absolutePath());
    // QSaveFile writes to a temporary file and replaces climate.csv only on commit, so a failed
    // write keeps the previous copy.
    QSaveFile copy(OwnFile());
    if (!copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes->data(), static_cast<qint64>(bytes->size())) !=
            static_cast<qint64>(bytes->size()) ||
        !copy.commit()) {
        return QStringLiteral("Копия справочника не сохранена в папке данных программы: %1.")
            .arg(copy.errorString());
    }
    // The edition and own_ change only after the copy is committed, keeping them in step with what
    // the next start will read.
    QSettings().setValue(kEditionKey, edition);
    own_ = std::move(directory);
    return std::nullopt;
}

// The result of removing the file is not checked; own_ is cleared regardless, so the built-in
// directory alone serves from here on.
void ClimateLibrary::Remove() {
    QFile::remove(OwnFile());
    QSettings().remove(kEditionKey);
    own_.reset();
}

// An empty locality gives no row; otherwise the user's directory is searched before the built-in
// one, so its row wins when both hold the locality and region, and the source must match exactly.
const ClimateRow* ClimateLibrary::RowOf(const Building& building) const {
    const std::string_view locality = building.DetailText(Detail::ClimateLocality);
    if (locality.empty()) return nullptr;
    const std::string_view source = building.DetailText(Detail::ClimateSource);
    for (const ClimateDirectory* directory : {own_ ? &*own_ : nullptr, &BuiltInClimate()}) {
        if (directory == nullptr) continue;
        for (std::size_t r :
             directory->Find(locality, building.DetailText(Detail::ClimateRegion))) {
            if (directory->Rows()[r].source == source) return &directory->Rows()[r];
        }
    }
    return nullptr;
}

// Only a stored "jan" gives January; a missing or any other value gives Period.
WindColumn ClimateLibrary::RememberedWind() {
    return QSettings().value(kWindKey).toString() == QLatin1String("jan") ? WindColumn::January
                                                                          : WindColumn::Period;
}

void ClimateLibrary::RememberWind(WindColumn wind) {
    QSettings().setValue(
        kWindKey, wind == WindColumn::January ? QStringLiteral("jan") : QStringLiteral("period"));
}

// The path is derived from AppDataLocation on each call and is not created here; Install makes the
// folder.
QString ClimateLibrary::OwnFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("climate.csv"));
}

}  // namespace heatload
