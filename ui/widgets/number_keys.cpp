// The key filter of the numeric fields, and pasted text put through it character by character.
#include "ui/widgets/number_keys.h"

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

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether the text begins a number as the run reads it: an optional minus, digits, and at most
// one comma followed by digits.
bool BeginsNumber(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-')) ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i < text.size() && text[i] == QLatin1Char(',')) ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i == text.size();
}

QString Refusal(QChar key) {
    if (key == QLatin1Char(',') || key == QLatin1Char('-')) {
        return QStringLiteral("Знак «") + key + QStringLiteral("» уже есть в числе");
    }
    const QString why = QStringLiteral(" не вводится: в числе только цифры, запятая и минус");
    if (IsBlank(key)) return QStringLiteral("Пробел") + why;
    if (key.category() == QChar::Other_Control) return QStringLiteral("Управляющий знак") + why;
    return QStringLiteral("Знак «") + key + QStringLiteral("»") + why;
}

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

TypedKey JudgeKey(QChar key, const QString& rest, const std::optional<QString>& typedOver) {
    if (key == QLatin1Char('.')) key = QLatin1Char(',');
    const QString typed = typedOver.value_or(QString());
    if (const std::optional<QChar> accepted = VvodChisel1(key, rest + typed)) {
        return {TypedKey::Effect::Insert, QString(*accepted), {}};
    }
    // A minus or a comma the rest keeps: what was typed over the selection, with this key,
    // is the number meant, when it begins one.
    const bool sign = key == QLatin1Char(',') || key == QLatin1Char('-');
    if (sign && typedOver && VvodChisel1(key, typed) && BeginsNumber(typed + key)) {
        const QString number = typed + key;
        return {
            TypedKey::Effect::ReplaceAll, number,
            QStringLiteral("Знак «") + key +
                QStringLiteral("» уже есть в остальной части числа: число заменено набранным «") +
                number + QStringLiteral("»")};
    }
    return {TypedKey::Effect::Refuse, {}, Refusal(key)};
}

PastedNumber FilterPasted(const QString& pasted, const QString& remaining,
                          const std::optional<QString>& typedOver) {
    PastedNumber result;
    QString rest = remaining;
    // Over a selection the paste goes on what was typed over it; `result.text` is what the
    // paste inserts, `typed` what was typed over the selection with it.
    std::optional<QString> typed = typedOver;
    for (const QChar original : pasted) {
        const QChar c = AsTyped(original);
        if (IsBlank(c)) {
            result.blanks = true;
            continue;
        }
        // The backspace and enter keys pass the filter, but a pasted control character is
        // no key: it is dropped with the other characters.
        if (c.category() == QChar::Other_Control) {
            result.others = true;
            continue;
        }
        const TypedKey key = JudgeKey(c, typed ? rest : rest + result.text, typed);
        switch (key.effect) {
            case TypedKey::Effect::Insert:
                result.text += key.text;
                if (typed) *typed += key.text;
                break;
            case TypedKey::Effect::ReplaceAll:
                result.replacesAll = true;
                result.text = key.text;
                typed = key.text;
                rest.clear();
                break;
            case TypedKey::Effect::Refuse:
                if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
                    result.repeats = true;
                } else {
                    result.others = true;
                }
                break;
        }
    }
    return result;
}

QString PasteMessage(const PastedNumber& pasted) {
    QStringList dropped;
    if (pasted.blanks) dropped << QStringLiteral("пробелы");
    if (pasted.others) dropped << QStringLiteral("буквы и другие знаки");
    if (pasted.repeats) dropped << QStringLiteral("лишние запятые и минусы");
    const QString kinds = dropped.join(QStringLiteral(", "));
    if (pasted.replacesAll) {
        const QString replaced =
            QStringLiteral("Число заменено вставленным «") + pasted.text + QStringLiteral("»");
        return dropped.isEmpty()
                   ? replaced
                   : replaced + QStringLiteral(": ") + kinds + QStringLiteral(" удалены");
    }
    if (!pasted.Dropped()) return {};
    if (pasted.text.isEmpty()) {
        return QStringLiteral("Ничего не вставлено: ") + kinds + QStringLiteral(" удалены");
    }
    return QStringLiteral("Вставлено «") + pasted.text + QStringLiteral("»: ") + kinds +
           QStringLiteral(" удалены");
}

}  // namespace heatload
