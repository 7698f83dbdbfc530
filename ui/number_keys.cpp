// The key filter of the numeric fields, and pasted text put through it character by character.
#include "ui/number_keys.h"

#include <QStringList>

namespace heatload {
namespace {

constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);
constexpr QChar kMinusSign(0x2212);
constexpr QChar kEnDash(0x2013);

// A character as typing it would give: the Unicode minus and the dash as the minus key.
QChar AsTyped(QChar c) { return c == kMinusSign || c == kEnDash ? QLatin1Char('-') : c; }

bool IsBlank(QChar c) { return c.isSpace() || c.category() == QChar::Separator_Space; }

}  // namespace

std::optional<QChar> VvodChisel1(QChar key, const QString& text) {
    if (key == QLatin1Char('.')) key = QLatin1Char(',');
    if (key == QLatin1Char(',') && text.contains(QLatin1Char(','))) return std::nullopt;
    if (key == QLatin1Char('-') && text.contains(QLatin1Char('-'))) return std::nullopt;
    const bool passes = key == kBackspace || key == kEnter || key == QLatin1Char(',') ||
                        key == QLatin1Char('-') ||
                        (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
    if (!passes) return std::nullopt;
    return key;
}

PastedNumber FilterPasted(const QString& pasted, const QString& remaining) {
    PastedNumber result;
    for (const QChar original : pasted) {
        const QChar c = AsTyped(original);
        if (IsBlank(c)) {
            result.blanks = true;
            continue;
        }
        // The backspace and enter keys pass the filter, but a pasted control character is
        // no key: it is dropped with the other characters.
        const std::optional<QChar> accepted =
            c.category() == QChar::Other_Control ? std::nullopt : VvodChisel1(c, remaining + result.text);
        if (accepted) {
            result.text += *accepted;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            result.repeats = true;
        } else {
            result.others = true;
        }
    }
    return result;
}

QString PasteMessage(const PastedNumber& pasted) {
    if (!pasted.Dropped()) return {};
    QStringList dropped;
    if (pasted.blanks) dropped << QStringLiteral("пробелы");
    if (pasted.others) dropped << QStringLiteral("буквы и другие знаки");
    if (pasted.repeats) dropped << QStringLiteral("лишние запятые и минусы");
    const QString kinds = dropped.join(QStringLiteral(", "));
    if (pasted.text.isEmpty()) {
        return QStringLiteral("Ничего не вставлено: ") + kinds + QStringLiteral(" удалены");
    }
    return QStringLiteral("Вставлено «") + pasted.text + QStringLiteral("»: ") + kinds + QStringLiteral(" удалены");
}

}  // namespace heatload
