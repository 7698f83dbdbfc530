// The title block's lettering: the sizes tried in turn, the words wrapped to the cell's lines.
#include "report/lettering.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "report/page.h"
#include "report/shipped_fonts.h"

namespace heatload {
namespace {

// The document's font, DejaVu Sans: its capitals are 0,729 of its size high, and a line of it
// takes 1,164 of its size.
constexpr double kCapitalShare = 1493.0 / 2048;
constexpr double kLineShare = 1.164;
// The font is measured at this many pixels to the em, where hinting does not round the widths.
constexpr int kMeasureEm = 1000;
// The GOST sizes tried in turn, from the largest a cell asks for.
constexpr double kSizes[] = {5, 3.5, kLetteringLarge, kLetteringSmall};
constexpr double kScales[] = {1, 0.9, 0.8, kNarrowest};
// A line is filled to this share of its width, so that a word processor whose layout rounds
// the letters' widths otherwise still sets it on one line.
constexpr double kFill = 0.95;

// The words as lines no wider than `width` at the font size `em`; none when a word alone is wider.
QStringList Wrapped(const QString& text, double width, double em) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (TextWidthMm(longer, em) <= width) {
            line = longer;
            continue;
        }
        if (line.isEmpty() || TextWidthMm(word, em) > width) return {};
        lines << line;
        line = word;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

int LinesHeld(double height, double em) {
    return std::max(1, static_cast<int>(std::floor(height / (em * kLineShare))));
}

// The entry's words filling the lines the cell holds, the last shortened with "…".
QStringList Shortened(const QString& text, double width, double em, int lines) {
    QStringList shown;
    QString rest = text.simplified();
    QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
    font.setPixelSize(kMeasureEm);
    const QFontMetricsF metrics(font);
    const double widthUnits = width / em * kMeasureEm;
    while (shown.size() + 1 < lines && !rest.isEmpty()) {
        const QStringList wrapped = Wrapped(rest, width, em);
        if (wrapped.isEmpty()) break;
        shown << wrapped.constFirst();
        rest = rest.mid(wrapped.constFirst().size()).trimmed();
    }
    if (!rest.isEmpty()) shown << metrics.elidedText(rest, Qt::ElideRight, widthUnits);
    return shown;
}

}  // namespace

double Lettering::EmMm() const { return size / kCapitalShare; }
double Lettering::LineMm() const { return EmMm() * kLineShare; }

double TextWidthMm(const QString& text, double emMm, bool bold) {
    QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
    font.setPixelSize(kMeasureEm);
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text) * emMm / kMeasureEm;
}

Lettering FitLettering(const QString& text, double widthMm, double heightMm, double largest) {
    const QString entry = text.simplified();
    Lettering lettering;
    if (entry.isEmpty()) return lettering;
    for (const double size : kSizes) {
        if (size > largest) continue;
        lettering.size = size;
        const double em = lettering.EmMm();
        for (const double scale : kScales) {
            const QStringList lines = Wrapped(entry, kFill * widthMm / scale, em);
            if (!lines.isEmpty() && lines.size() <= LinesHeld(heightMm, em)) {
                lettering.lines = lines;
                lettering.scale = scale;
                return lettering;
            }
        }
    }
    lettering.scale = kNarrowest;
    lettering.lines = Shortened(entry, kFill * widthMm / kNarrowest, lettering.EmMm(),
                                LinesHeld(heightMm, lettering.EmMm()));
    lettering.shortened = true;
    return lettering;
}

}  // namespace heatload
