// The report's fonts shipped beside the program, loaded once on Windows, and the font engine
// that measures them.
#include "report/shipped_fonts.h"

#include <cstring>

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
        const QStringList faces =
            folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& face : faces) QFontDatabase::addApplicationFont(folder.filePath(face));
    });
#endif
}

void ChooseFontEngine([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

QFont MeasuredFont(const QString& family) {
    LoadShippedFonts();  // a face not yet loaded would be measured in a substitute
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace heatload
