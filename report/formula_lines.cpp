// A step's formula line broken where a text document breaks a formula, the sign repeated on
// the new line; measured in the document's own font, as its layout will set the line.
#include "report/formula_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include "report/page.h"
#include "report/shipped_fonts.h"

namespace heatload {
namespace {

const QChar kNbsp(0x00a0);
const QChar kMinus(0x2212);
const QChar kDot(0x00b7);
const QChar kTimes(0x00d7);

QString RunHtml(const QString& text, FormulaRun::Style style) {
    const QString escaped = text.toHtmlEscaped();
    switch (style) {
        case FormulaRun::Style::Sub:
            return QStringLiteral("<sub>") + escaped + QStringLiteral("</sub>");
        case FormulaRun::Style::Sup:
            return QStringLiteral("<sup>") + escaped + QStringLiteral("</sup>");
        case FormulaRun::Style::Bold:
            return QStringLiteral("<b>") + escaped + QStringLiteral("</b>");
        case FormulaRun::Style::Plain:
            break;
    }
    return escaped;
}

QString Joined(const FormulaText& runs) {
    QString text;
    for (const FormulaRun& run : runs) text += run.text;
    return text;
}

// The line set as the document sets it: its font, the scripts smaller and raised or lowered,
// the result bold; without wrapping, so that every position has its place along one line.
class MeasuredLine {
  public:
    MeasuredLine(const FormulaText& runs, const QString& text) : layout_(text, Font()) {
        QList<QTextLayout::FormatRange> formats;
        int start = 0;
        for (const FormulaRun& run : runs) {
            QTextCharFormat format;
            if (run.style == FormulaRun::Style::Sub)
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            if (run.style == FormulaRun::Style::Sup)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            if (run.style == FormulaRun::Style::Bold) format.setFontWeight(QFont::Bold);
            formats.append({start, static_cast<int>(run.text.size()), format});
            start += static_cast<int>(run.text.size());
        }
        layout_.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
    }
    double X(qsizetype position) const { return line_.cursorToX(static_cast<int>(position)); }
    double Width() const { return line_.naturalTextWidth(); }
    // The document's font as the report measures it, unhinted, so that a line breaks at the
    // same sign on every system.
    static QFont Font() {
        QFont font = MeasuredFont(QString::fromLatin1(kDocumentFont));
        font.setPointSize(static_cast<int>(kDocumentPoints));
        return font;
    }

  private:
    QTextLayout layout_;
    QTextLine line_;
};

// A place the line may be broken: after a sign outside brackets.
struct Break {
    qsizetype end = 0;   // the line ends after the sign
    qsizetype next = 0;  // the new line begins after the space that follows it
    int rank = 0;        // 0 an equals sign, 1 a plus or minus, 2 a multiplication
    QChar sign;          // begins the new line
};

QList<Break> BreaksOf(const FormulaText& runs, const QString& text) {
    QList<Break> breaks;
    qsizetype i = 0;
    int depth = 0;
    for (const FormulaRun& run : runs) {
        for (const QChar c : run.text) {
            if (c == QLatin1Char('(') || c == QLatin1Char('[')) ++depth;
            if (c == QLatin1Char(')') || c == QLatin1Char(']')) --depth;
            const bool plain = run.style == FormulaRun::Style::Plain && depth == 0;
            const bool spaced = i > 0 && i + 1 < text.size() && text[i - 1] == QLatin1Char(' ') &&
                                text[i + 1] == QLatin1Char(' ');
            if (plain && spaced && c == QLatin1Char('=')) breaks.append({i + 1, i + 2, 0, c});
            if (plain && spaced && (c == QLatin1Char('+') || c == kMinus))
                breaks.append({i + 1, i + 2, 1, c});
            if (plain && c == kDot && i + 1 < text.size() && text[i + 1] != QLatin1Char(' '))
                breaks.append({i + 1, i + 1, 2, kTimes});
            ++i;
        }
    }
    return breaks;
}

// A line of the broken formula: its part of the text and the sign it begins with.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    QChar sign;
    bool fits = true;
};

// How full a line must be to end at a sign of each rank: an equals sign is the better place to
// break, so it may leave a line shorter than a plus or minus may.
constexpr double kLeastShare[] = {1.0 / 3, 1.0 / 2, 0};

// Where the line that begins at `start` ends: at the last equals sign that fits, if the line is
// then full enough, else at the last plus or minus, else at any sign that fits; at the first
// sign after `start` when none fits.
const Break* Choose(const QList<Break>& breaks, const MeasuredLine& measured, const Line& line,
                    double indent, double width) {
    const double left = measured.X(line.start) - indent;
    for (int rank = 0; rank <= 2; ++rank) {
        const Break* last = nullptr;
        for (const Break& at : breaks) {
            if (at.end > line.start && at.rank <= rank && measured.X(at.end) - left <= width)
                last = &at;
        }
        if (last != nullptr && measured.X(last->end) - left >= width * kLeastShare[rank])
            return last;
    }
    for (const Break& at : breaks) {
        if (at.end > line.start) return &at;
    }
    return nullptr;
}

QList<Line> LinesOf(const FormulaText& runs, const QString& text, const MeasuredLine& measured,
                    double width) {
    const QList<Break> breaks = BreaksOf(runs, text);
    const QFontMetricsF metrics(MeasuredLine::Font());
    QList<Line> lines;
    Line line{0, text.size(), QChar(), true};
    double indent = 0;  // the width of the sign the line begins with
    while (true) {
        const double left = measured.X(line.start) - indent;
        if (measured.Width() - left <= width) break;
        const Break* at = Choose(breaks, measured, line, indent, width);
        if (at == nullptr) {
            line.fits = false;
            break;
        }
        line.end = at->end;
        line.fits = measured.X(at->end) - left <= width;
        lines.append(line);
        line = {at->next, text.size(), at->sign, true};
        indent = metrics.horizontalAdvance(QString(at->sign) + kNbsp);
    }
    lines.append(line);
    return lines;
}

// The runs' HTML between two positions of their text; the spaces no-break on a line that fits.
QString RangeHtml(const FormulaText& runs, qsizetype start, qsizetype end, bool fits) {
    QString html;
    qsizetype at = 0;
    for (const FormulaRun& run : runs) {
        const qsizetype from = std::max(start, at);
        const qsizetype to = std::min(end, at + run.text.size());
        if (from < to) {
            QString text = run.text.mid(from - at, to - from);
            if (fits) text.replace(QLatin1Char(' '), kNbsp);
            html += RunHtml(text, run.style);
        }
        at += run.text.size();
    }
    return html;
}

}  // namespace

QString FormulaHtml(const FormulaText& runs) {
    QString html;
    for (const FormulaRun& run : runs) html += RunHtml(run.text, run.style);
    return html;
}

QString FormulaLinesHtml(const FormulaText& runs, double width) {
    const QString text = Joined(runs);
    const MeasuredLine measured(runs, text);
    if (measured.Width() <= width) return FormulaHtml(runs);
    QString html;
    for (const Line& line : LinesOf(runs, text, measured, width)) {
        if (!line.sign.isNull()) html += QStringLiteral("<br/>") + line.sign + kNbsp;
        html += RangeHtml(runs, line.start, line.end, line.fits);
    }
    return html;
}

}  // namespace heatload
