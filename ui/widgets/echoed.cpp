// Texts and paths as the windows' messages echo them.
#include "ui/widgets/echoed.h"

#include "report/utf8.h"
#include "storage/text_checks.h"

namespace heatload {

QString Echoed(const QString& text) { return FromUtf8(EchoedText(ToUtf8(text))); }

QString EchoedFilePath(const QString& path) { return FromUtf8(EchoedPath(ToUtf8(path))); }

QString Sentence(const std::string& phrase) {
    if (phrase.empty()) return {};
    const QString text = FromUtf8(phrase);
    return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
}

}  // namespace heatload
