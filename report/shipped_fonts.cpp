// The report's fonts shipped beside the program, loaded once on Windows.
#include "report/shipped_fonts.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <mutex>
#endif

namespace heatload {

void LoadShippedFonts() {
#ifdef _WIN32
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        const QStringList faces = folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& face : faces) QFontDatabase::addApplicationFont(folder.filePath(face));
    });
#endif
}

}  // namespace heatload
