#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "failure.h"

namespace heatload {
namespace {

constexpr int kExponentDigitLimit = 500;  // exponent digits are taken while below this
constexpr int kFastPathMaxDigits = 19;    // fits an unsigned 64-bit integer exactly
constexpr int kFastPathMaxPower = 27;     // 10^27 is exact in a 64-bit mantissa

[[noreturn]] void FailNumber(std::string_view text) {
    throw Failure("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void FailInteger(std::string_view text) {
    throw Failure("'" + std::string(text) + "' is not a valid integer value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Extended PowerOfTen(int exponent) {
    Extended power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;  // exact up to 10^27
    return power;
}

// The digits of a number text, as scanned: significant digits (leading zeros dropped) and
// the decimal exponent that applies to them taken as an integer.
struct ScannedNumber {
    bool negative = false;
    std::array<char, 800> digits{};  // the first significant digits; more are only counted
    int digitCount = 0;              // significant digits seen, including those not stored
    bool droppedNonZero = false;     // a non-zero digit beyond the stored ones
    long exponent = 0;               // value = stored digits × 10^exponent
};

void AddDigit(ScannedNumber& number, char digit, bool fraction) {
    if (number.digitCount == 0 && digit == '0') {
        if (fraction) --number.exponent;
        return;
    }
    const bool stored = number.digitCount < static_cast<int>(number.digits.size());
    if (stored) {
        number.digits[number.digitCount] = digit;
        if (fraction) --number.exponent;
    } else {
        if (!fraction) ++number.exponent;  // an integer digit beyond the stored ones scales
        if (digit != '0') number.droppedNonZero = true;
    }
    ++number.digitCount;
}

// Exact rounding of the scanned decimal value to extended through the C library, used
// for long mantissas and large exponents; the "C" locale keeps the point as separator.
Extended ConvertSlowly(const ScannedNumber& number, std::string_view text) {
    const int stored = std::min<int>(number.digitCount, number.digits.size());
    std::string literal(number.digits.data(), stored);
    // A sticky digit stands for a non-zero tail beyond the stored digits, so that it still
    // breaks a tie between two extended neighbours the right way.
    if (number.droppedNonZero) literal += '1';
    const long exponent = number.exponent - (number.droppedNonZero ? 1 : 0);
    literal += 'e' + std::to_string(exponent);
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    Extended value = strtold_l(literal.c_str(), nullptr, cLocale);
    if (std::isinf(value)) FailNumber(text);
    return value;
}

Extended Convert(const ScannedNumber& number, std::string_view text) {
    if (number.digitCount == 0) return number.negative ? -0.0L : 0.0L;
    Extended magnitude;
    if (number.digitCount <= kFastPathMaxDigits && std::labs(number.exponent) <= kFastPathMaxPower) {
        std::uint64_t mantissa = 0;
        for (int i = 0; i < number.digitCount; ++i) mantissa = mantissa * 10 + (number.digits[i] - '0');
        // Both operands are exact, so the one product or quotient is the correctly
        // rounded extended value.
        const Extended exact = static_cast<Extended>(mantissa);
        const int power = static_cast<int>(std::labs(number.exponent));
        magnitude = number.exponent >= 0 ? exact * PowerOfTen(power) : exact / PowerOfTen(power);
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
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int exponent = 0;
        while (i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) FailNumber(text);
    return Convert(number, text);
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
            if (IsDigit(c)) digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else FailInteger(text);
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

namespace {

// |value| as its first 18 significant decimal digits, exactly rounded, with the exponent N
// such that |value| = 0.d1d2... × 10^N.
struct Decimal18 {
    char digits[18];
    int exponent;
};

Decimal18 ToDecimal18(Extended magnitude) {
    char buffer[64];
    // The C library rounds the exact binary value to 18 digits; the separator it prints
    // depends on the locale, so only digits and the exponent are taken from the text.
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    Decimal18 result{};
    int count = 0;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (IsDigit(*p) && count < 18) result.digits[count++] = *p;
    }
    const int printedExponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    result.exponent = printedExponent + 1;
    return result;
}

std::size_t WriteSpecial(Extended value, char* out) {
    const char* text = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) out[length] = text[length];
    return length;
}

}  // namespace

std::size_t WriteNumberTo(Extended value, char* out) {
    if (std::isnan(value) || std::isinf(value)) return WriteSpecial(value, out);
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    const bool negative = std::signbit(value);
    Decimal18 decimal = ToDecimal18(negative ? -value : value);
    char digits[15];
    int exponent = decimal.exponent;
    for (int i = 0; i < 15; ++i) digits[i] = decimal.digits[i];
    int digitCount = 15;
    if (decimal.digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';  // the carry ran out of the first digit
            digitCount = 1;
            ++exponent;
        }
    }
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

    std::size_t length = 0;
    if (negative) out[length++] = '-';
    if (exponent > 15 || exponent < -3) {
        out[length++] = digits[0];
        if (digitCount > 1) {
            out[length++] = ',';
            for (int i = 1; i < digitCount; ++i) out[length++] = digits[i];
        }
        out[length++] = 'E';
        int shown = exponent - 1;
        if (shown < 0) {
            out[length++] = '-';
            shown = -shown;
        }
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + shown % 10);
            shown /= 10;
        } while (shown > 0);
        while (count > 0) out[length++] = reversed[--count];
    } else if (exponent >= 1) {
        for (int i = 0; i < exponent; ++i) out[length++] = i < digitCount ? digits[i] : '0';
        if (digitCount > exponent) {
            out[length++] = ',';
            for (int i = exponent; i < digitCount; ++i) out[length++] = digits[i];
        }
    } else {
        out[length++] = '0';
        out[length++] = ',';
        for (int i = 0; i < -exponent; ++i) out[length++] = '0';
        for (int i = 0; i < digitCount; ++i) out[length++] = digits[i];
    }
    return length;
}

std::string WriteNumber(Extended value) {
    char buffer[kMaxNumberTextLength + 1];
    return std::string(buffer, WriteNumberTo(value, buffer));
}

double ReadDouble(std::string_view text) {
    const Extended value = ReadNumber(text);
    ClearFloatFlags();
    return StoreDouble(value);
}

}  // namespace heatload
