#pragma once

// What a key typed into a numeric field becomes, and what pasted or dropped text becomes: put
// through the same key filter a character at a time, as if typed over the selection.

#include <QChar>
#include <QString>
#include <optional>

namespace heatload {

// The key filter of the numeric fields: what a typed character becomes, given the field's
// text — the character to insert, or nothing when the key is cancelled. A full stop becomes
// the comma; a second comma or minus is cancelled; only digits, the comma, the minus,
// Backspace and Enter pass.
std::optional<QChar> VvodChisel1(QChar key, const QString& text);

// What a typed key does to a numeric field, judged by VvodChisel1 and by what was typed over
// a selection just before it.
struct TypedKey {
    enum class Effect {
        Insert,      // `text` (one character) goes in at the caret, over the selection
        ReplaceAll,  // `text` becomes the whole text of the field
        Refuse,      // the field stays as it was
    };
    Effect effect = Effect::Refuse;
    QString text;
    // Refuse: which key and why ("Знак «,» уже есть в числе"); ReplaceAll: what replaced the
    // number and why; empty for a key inserted as typed.
    QString message;
};

// `rest` is the field's text outside the selection and outside `typedOver`; `typedOver` is
// what was typed over a selection since it was made (empty right after the selection, nothing
// when the key is not typed over one). A minus or a comma the rest already holds, typed after
// what was typed over a selection so that the two begin a number, makes that number the whole
// text: "-4,5" typed over the "1" of "-3,1" gives "-4,5", never "-3,45". Otherwise the key is
// VvodChisel1's.
TypedKey JudgeKey(QChar key, const QString& rest, const std::optional<QString>& typedOver);

// What a pasted text becomes: the characters the filter accepts, and which kinds it dropped.
struct PastedNumber {
    QString text;
    bool replacesAll = false;  // `text` is the field's whole new text, not an insertion
    bool blanks = false;       // spaces, no-break and thin spaces
    bool others = false;       // letters and every other character
    bool repeats = false;      // a second comma or minus
    bool Dropped() const { return blanks || others || repeats; }
};

// `remaining` is the field's text as it will be without the selection the paste replaces (and
// without `typedOver`); `typedOver` as for JudgeKey: the paste over a selection, or after keys
// typed over one, goes on what they began. A full stop becomes the comma, the minus sign
// U+2212 and the en dash count as a minus.
PastedNumber FilterPasted(const QString& pasted, const QString& remaining,
                          const std::optional<QString>& typedOver = std::nullopt);

// "Вставлено «12000»: пробелы удалены", "Число заменено вставленным «-4,5»"; empty when
// nothing was dropped and the paste went in at the caret.
QString PasteMessage(const PastedNumber& pasted);

}  // namespace heatload
