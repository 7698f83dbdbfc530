// Number text read: ReadNumber and ReadInteger, with the comma as decimal separator.
#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "engine/decimal_powers.h"
#include "engine/failure.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

using namespace decimal;

constexpr int kExponentDigitLimit = 500;  // exponent digits are taken while below this
constexpr int kFastPathMaxDigits = 19;    // fits an unsigned 64-bit integer exactly

[[noreturn]] void FailNumber(std::string_view text) {
    throw Failure("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void FailInteger(std::string_view text) {
    throw Failure("'" + std::string(text) + "' is not a valid integer value");
}

// A number text as scanned: the first significant digits as an integer, the decimal
// exponent that applies to them, and where the digits stand in the text.
struct ScannedNumber {
    bool negative = false;
    std::uint64_t mantissa = 0;  // the first kFastPathMaxDigits significant digits
    int digitCount = 0;          // significant digits in all
    long exponent = 0;           // value = mantissa × 10^(exponent + writtenExponent)
    long writtenExponent = 0;    // the exponent part of the text, as read
    std::size_t digitsBegin = 0, digitsEnd = 0;  // the mantissa's span in the text
};

void AddDigit(ScannedNumber& number, char digit, bool fraction) {
    if (number.digitCount == 0 && digit == '0') {
        if (fraction) --number.exponent;
        return;
    }
    if (number.digitCount < kFastPathMaxDigits) {
        number.mantissa = number.mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
        if (fraction) --number.exponent;
    } else if (!fraction) {
        ++number.exponent;
    }
    ++number.digitCount;
}

#ifdef _WIN32
// mingw's own strtold rounds to the 80-bit format (the system's C library knows only double)
// and reads the separator of the current locale, so the point is swapped for it.
Extended StringToExtendedInC(std::string literal) {
    const char separator = *std::localeconv()->decimal_point;
    std::replace(literal.begin(), literal.end(), '.', separator);
    return __mingw_strtold(literal.c_str(), nullptr);
}
#else
// The "C" locale keeps the point as the separator, whatever locale the program runs in.
Extended StringToExtendedInC(const std::string& literal) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtold_l(literal.c_str(), nullptr, cLocale);
}
#endif

// Exact rounding of a long mantissa or a large exponent to extended through the C library.
Extended ConvertSlowly(const ScannedNumber& number, std::string_view text) {
    std::string literal;
    for (std::size_t i = number.digitsBegin; i < number.digitsEnd; ++i) {
        literal += text[i] == ',' ? '.' : text[i];
    }
    if (literal.front() == '.') literal.insert(literal.begin(), '0');
    literal += 'e' + std::to_string(number.writtenExponent);
    const Extended value = StringToExtendedInC(literal);
    if (std::isinf(value)) FailNumber(text);
    return value;
}

Extended Convert(const ScannedNumber& number, std::string_view text) {
    if (number.digitCount == 0) return number.negative ? -0.0L : 0.0L;
    const long exponent = number.exponent + number.writtenExponent;
    Extended magnitude;
    if (number.digitCount <= kFastPathMaxDigits && std::labs(exponent) <= kFastPathMaxPower) {
        // Both operands are exact, so the one product or quotient is the correctly rounded
        // extended value.
        const auto exact = static_cast<Extended>(number.mantissa);
        const int power = static_cast<int>(std::labs(exponent));
        magnitude = exponent >= 0 ? exact * PowerOfTen(power) : exact / PowerOfTen(power);
    } else {
        magnitude = ConvertSlowly(number, text);
    }
    return number.negative ? -magnitude : magnitude;
}

}  // namespace

Extended ReadNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    ScannedNumber number;
    if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    number.digitsBegin = i;
    bool anyMantissa = false;
    while (i < n && IsDigit(text[i])) {
        AddDigit(number, text[i++], false);
        anyMantissa = true;
    }
    if (i < n && text[i] == ',') {
        ++i;
        anyMantissa = true;
        while (i < n && IsDigit(text[i])) AddDigit(number, text[i++], true);
    }
    if (!anyMantissa) FailNumber(text);
    number.digitsEnd = i;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int exponent = 0;
        while (i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        number.writtenExponent = negativeExponent ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) FailNumber(text);
    return Convert(number, text);
}

bool ReadsLeniently(std::string_view text) {
    // A text with a digit and no exponent letter is read whole or not at all: the common case,
    // decided in one pass over the text.
    bool anyDigit = false, exponentLetter = false;
    for (const char c : text) {
        anyDigit |= IsDigit(c);
        exponentLetter |= (c | 0x20) == 'e';
    }
    if (anyDigit && !exponentLetter) return false;
    // ReadNumber's steps, counting the digits rather than converting them.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    bool comma = false;
    for (; i < n && IsDigit(text[i]); ++i) ++digits;
    if (i < n && text[i] == ',') {
        comma = true;
        for (++i; i < n && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0 && !comma) return false;  // no number at all
    bool bareExponent = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        int exponent = 0;
        bareExponent = true;
        while (i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (text[i++] - '0');
            bareExponent = false;
        }
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;  // ReadNumber fails on it
    if (digits != 0 && !bareExponent) return false;
    try {
        (void)ReadNumber(text);  // a magnitude beyond the extended range fails even so
        return true;
    } catch (const Failure&) {
        return false;
    }
}

std::int32_t ReadInteger(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n) FailInteger(text);
    if (hex) {
        std::uint32_t value = 0;
        int digits = 0;
        for (; i < n; ++i, ++digits) {
            const char c = text[i];
            int digit;
            if (IsDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                FailInteger(text);
            if (digits == 8) FailInteger(text);
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // Eight hexadecimal digits wrap into the negative range, as a 32-bit register does.
        const std::uint32_t signedValue = negative ? 0u - value : value;
        return static_cast<std::int32_t>(signedValue);
    }
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) FailInteger(text);
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) FailInteger(text);
    }
    if (negative) value = -value;
    if (value > 2147483647LL) FailInteger(text);
    return static_cast<std::int32_t>(value);
}

}  // namespace heatload
