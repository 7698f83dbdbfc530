// Checks and escapes for text that comes from the user's files and arguments.
#include "storage/text_checks.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace heatload {

std::size_t ValidUtf8Prefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII, eight bytes at a time.
        std::uint64_t block = 0;
        if (i + sizeof block <= text.size()) {
            std::memcpy(&block, text.data() + i, sizeof block);
            if ((block & 0x8080808080808080ULL) == 0) {
                i += sizeof block;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        int length;
        std::uint32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            point = (point << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return i;  // overlong forms, surrogates and code points beyond Unicode
        }
        i += length;
    }
    return i;
}

bool IsValidUtf8(std::string_view text) { return ValidUtf8Prefix(text) == text.size(); }

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The escape of a C0 control character or DEL, in the notation of C string literals.
void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
    }
}

bool IsC0OrDelete(unsigned char c) { return c < 0x20 || c == 0x7F; }

unsigned char ByteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

// U+0080 to U+009F in UTF-8: the C1 controls, which some terminals obey as escape sequences.
bool IsC1At(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && ByteAt(text, i) == 0xC2 && ByteAt(text, i + 1) >= 0x80 &&
           ByteAt(text, i + 1) <= 0x9F;
}

// U+202A to U+202E and U+2066 to U+2069 in UTF-8: the bidirectional embeddings, overrides and
// isolates, which reorder the text around them, so that an echoed name could read as another.
bool IsBidiControlAt(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size() || ByteAt(text, i) != 0xE2) return false;
    const unsigned char second = ByteAt(text, i + 1);
    const unsigned char third = ByteAt(text, i + 2);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

// The characters a reader cannot see or tell from a plain space, beyond the controls: every
// format character (Unicode's category Cf: U+00AD, U+200B, U+200E, U+2060, U+FEFF …) and every
// space and separator other than U+0020 (Zs, Zl, Zp: U+00A0, U+2007, U+2028, U+3000 …), as of
// Unicode 15.1.
constexpr std::pair<std::uint32_t, std::uint32_t> kInvisible[] = {
    {0xA0, 0xA0},       {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},
    {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},
    {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};

bool IsInvisible(std::uint32_t point) {
    for (const auto& [first, last] : kInvisible) {
        if (point < first) return false;
        if (point <= last) return true;
    }
    return false;
}

// The code point of the well-formed character of `length` bytes at `i`.
std::uint32_t PointAt(std::string_view text, std::size_t i, std::size_t length) {
    const unsigned char lead = ByteAt(text, i);
    std::uint32_t point = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) point = point << 6 | (ByteAt(text, i + k) & 0x3F);
    return point;
}

void AppendPointEscape(std::string& out, std::uint32_t point) {
    out += point > 0xFFFF ? "\\U" : "\\u";
    AppendHex(out, point, point > 0xFFFF ? 8 : 4);
}

// Appends the character at `i` as a message shows it, escaped when it is a control, or with
// `invisibles` an invisible character too; the index after it. A byte that neither begins nor
// continues a character is one of its own.
std::size_t AppendShown(std::string& out, std::string_view text, std::size_t i, bool invisibles) {
    const unsigned char c = ByteAt(text, i);
    if (IsC0OrDelete(c)) {
        AppendEscape(out, c);
        return i + 1;
    }
    if (IsC1At(text, i)) {
        out += "\\u00";
        AppendHex(out, ByteAt(text, i + 1), 2);
        return i + 2;
    }
    if (IsBidiControlAt(text, i)) {
        const unsigned point = (ByteAt(text, i + 1) & 0x3F) << 6 | (ByteAt(text, i + 2) & 0x3F);
        out += "\\u";
        AppendHex(out, 0x2000 | point, 4);
        return i + 3;
    }
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::size_t next = i + 1;
    while (next < text.size() && next < i + length && (ByteAt(text, next) & 0xC0) == 0x80) ++next;
    const std::string_view character = text.substr(i, next - i);
    if (invisibles && length > 1 && next - i == length && IsValidUtf8(character) &&
        IsInvisible(PointAt(text, i, length))) {
        AppendPointEscape(out, PointAt(text, i, length));
    } else {
        out.append(character);
    }
    return next;
}

}  // namespace

std::string EscapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) i = AppendShown(out, text, i, false);
    return out;
}

namespace {

// The characters a unit of shown text counts: an escape or a plain ASCII character its bytes,
// any other character one.
std::size_t ShownCharacters(std::string_view unit) {
    return (static_cast<unsigned char>(unit.front()) & 0x80) != 0 ? 1 : unit.size();
}

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// The beginning of the text as shown, at most `limit` characters; whether it is the whole.
bool AppendShownHead(std::string& out, std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::string unit;
        const std::size_t next = AppendShown(unit, text, i, true);
        characters += ShownCharacters(unit);
        if (characters > limit) return false;
        out += unit;
        i = next;
    }
    return true;
}

// The end of the text as shown, at most `limit` characters.
std::string ShownTail(std::string_view text, std::size_t limit) {
    std::string tail;
    std::size_t characters = 0;
    for (std::size_t end = text.size(); end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && end - begin < 4 && (ByteAt(text, begin) & 0xC0) == 0x80) --begin;
        std::string unit;
        if (AppendShown(unit, text.substr(begin, end - begin), 0, true) != end - begin) {
            begin = end - 1;  // a stray byte, not the end of the character before it
            unit.clear();
            AppendShown(unit, text.substr(begin, 1), 0, true);
        }
        characters += ShownCharacters(unit);
        if (characters > limit) break;
        tail.insert(0, unit);
        end = begin;
    }
    return tail;
}

}  // namespace

std::string EchoedText(std::string_view text) {
    std::string out;
    if (AppendShownHead(out, text, kMaxEchoedCharacters)) return out;
    out.clear();
    AppendShownHead(out, text, kMaxEchoedCharacters - 1);
    return out.append(kEllipsis);
}

std::string EchoedPath(std::string_view path) {
    std::string out;
    if (AppendShownHead(out, path, kMaxEchoedCharacters)) return out;
    constexpr std::size_t kTail = kMaxEchoedCharacters / 2;
    out.clear();
    AppendShownHead(out, path, kMaxEchoedCharacters - 1 - kTail);
    return out.append(kEllipsis).append(ShownTail(path, kTail));
}

}  // namespace heatload
