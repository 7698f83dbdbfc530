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

// What a pasted text becomes: the characters the filter accepts, and which kinds it dropped.
struct PastedNumber {
    QString text;
    bool blanks = false;   // spaces, no-break and thin spaces
    bool others = false;   // letters and every other character
    bool repeats = false;  // a second comma or minus
    bool Dropped() const { return blanks || others || repeats; }
};

// `remaining` is the field's text as it will be without the selection the paste replaces.
// A full stop becomes the comma, the minus sign U+2212 and the en dash count as a minus.
PastedNumber FilterPasted(const QString& pasted, const QString& remaining);

// "Вставлено «12000»: пробелы удалены"; empty when nothing was dropped.
QString PasteMessage(const PastedNumber& pasted);

}  // namespace heatload
