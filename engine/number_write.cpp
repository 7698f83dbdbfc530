// Number text written: WriteNumber's general format with 15 significant digits, the comma as
// decimal separator.
#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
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

constexpr std::uint64_t kTen15 = 1000000000000000ULL;
constexpr std::uint64_t kTen17 = 100000000000000000ULL;
constexpr std::uint64_t kTen18 = 1000000000000000000ULL;

// |value| as its first 18 significant decimal digits, exactly rounded, as an integer from
// 10^17 to 10^18 - 1, with the exponent N such that |value| = 0.d1d2... × 10^N.
struct Decimal18 {
    std::uint64_t digits;
    int exponent;
};

// Exact reference through the C library, for magnitudes outside the fast range. The
// separator it prints depends on the locale, so only digits and the exponent are taken.
Decimal18 ToDecimal18Slowly(Extended magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    Decimal18 result{};
    int count = 0;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (IsDigit(*p) && count < 18) {
            result.digits = result.digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    }
    const int printedExponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    result.exponent = printedExponent + 1;
    return result;
}

using U128 = unsigned __int128;
constexpr int kLargestFastScale = 27;  // 5^27 < 2^63, so m × 5^s fits in 128 bits

constexpr std::array<U128, kLargestFastScale + 1> kPowersOfFive = [] {
    std::array<U128, kLargestFastScale + 1> powers{};
    U128 power = 1;
    for (U128& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// round(m × 2^k × 10^s) with ties to even, exactly, for 0 <= s <= 27; false when the value
// does not land in [10^17, 10^18] for that scale.
bool ScaledDigits(std::uint64_t m, int k, int s, std::uint64_t& digits) {
    const U128 product = U128(m) * kPowersOfFive[s];
    const int shift = k + s;
    // m >= 2^63 > 10^18, so only a right shift can bring the product into 18 digits.
    if (shift >= 0 || -shift >= 127) return false;
    const U128 quotient = product >> -shift;
    const U128 remainder = product - (quotient << -shift);
    const U128 half = U128(1) << (-shift - 1);
    U128 rounded = quotient;
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++rounded;
    if (rounded < kTen17 || rounded > kTen18) return false;
    digits = static_cast<std::uint64_t>(rounded);
    return true;
}

// |value| as 18 exactly rounded digits by 128-bit integer arithmetic for the magnitudes a
// calculation produces (about 10^-10 to 10^17), the C library otherwise.
Decimal18 ToDecimal18(Extended magnitude) {
    // The x87 format: a 64-bit mantissa with its integer bit, a 15-bit biased exponent.
    std::uint64_t m = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&m, &magnitude, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&magnitude) + sizeof m,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    if (biased == 0 || (m >> 63) == 0) return ToDecimal18Slowly(magnitude);  // subnormal
    const int binaryExponent = biased - 16383 + 1;  // magnitude in [2^(e-1), 2^e)
    const int k = binaryExponent - 64;              // magnitude = m × 2^k exactly
    // floor((e - 1) × log10 2), within one of the decimal exponent.
    const int estimate = ((binaryExponent - 1) * 1233) >> 12;
    for (int decimal = estimate; decimal <= estimate + 1; ++decimal) {
        const int s = 17 - decimal;  // the scale that puts the first digit at 10^17
        if (s < 0 || s > kLargestFastScale) break;
        std::uint64_t digits = 0;
        if (!ScaledDigits(m, k, s, digits)) continue;
        int exponent = decimal + 1;
        if (digits == kTen18) {  // rounding carried into a nineteenth digit
            digits = kTen17;
            ++exponent;
        }
        return {digits, exponent};
    }
    return ToDecimal18Slowly(magnitude);
}

std::size_t WriteSpecial(Extended value, char* out) {
    const char* text = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    std::size_t length = 0;
    for (; text[length] != '\0'; ++length) out[length] = text[length];
    return length;
}

// The first 15 significant digits, rounded by the sixteenth of the 18 (5 or more rounds up):
// value = digits × 10^(exponent - count), with `count` digits once RoundTo15 has dropped the
// trailing zeros.
struct Digits15 {
    std::uint64_t digits;
    int count;
    int exponent;  // value = 0.d1d2... × 10^exponent
};

// The 15 digits before their trailing zeros are dropped: 10^14 to 10^15 - 1.
Digits15 RoundToFifteenDigits(const Decimal18& decimal) {
    Digits15 result{decimal.digits / 1000, 15, decimal.exponent};
    if (decimal.digits % 1000 >= 500) ++result.digits;
    if (result.digits == kTen15) {  // the carry ran out of the first digit
        result.digits /= 10;
        ++result.exponent;
    }
    return result;
}

Digits15 RoundTo15(const Decimal18& decimal) {
    Digits15 result = RoundToFifteenDigits(decimal);
    // The trailing zeros, at most 14, eight, four, two and one at a time.
    static constexpr std::pair<std::uint64_t, int> kZeroRuns[] = {
        {100000000, 8}, {10000, 4}, {100, 2}, {10, 1}};
    for (const auto& [power, zeros] : kZeroRuns) {
        if (result.digits % power == 0) {
            result.digits /= power;
            result.count -= zeros;
        }
    }
    return result;
}

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void WritePair(std::uint32_t pair, char* out) {
    out[0] = kDigitPairs[2 * pair];
    out[1] = kDigitPairs[2 * pair + 1];
}

// Eight digits, leading zeros included, as four pairs of two independent halves.
void WriteEightDigits(std::uint32_t value, char* out) {
    const std::uint32_t high = value / 10000, low = value % 10000;
    WritePair(high / 100, out);
    WritePair(high % 100, out + 2);
    WritePair(low / 100, out + 4);
    WritePair(low % 100, out + 6);
}

// The 15 digits of `digits` (from 10^14 to 10^15 - 1 before its trailing zeros were dropped)
// as characters; `count` of them are significant.
void WriteDigits(std::uint64_t digits, int count, char* out) {
    std::uint64_t all = digits;
    for (int i = count; i < 15; ++i) all *= 10;  // the dropped zeros back, at most 14
    char sixteen[16];
    WriteEightDigits(static_cast<std::uint32_t>(all / 100000000), sixteen);  // with a leading 0
    WriteEightDigits(static_cast<std::uint32_t>(all % 100000000), sixteen + 8);
    std::memcpy(out, sixteen + 1, 15);
}

std::size_t WriteScientific(const Digits15& d, const char* digits, char* out) {
    std::size_t length = 0;
    out[length++] = digits[0];
    if (d.count > 1) {
        out[length++] = ',';
        for (int i = 1; i < d.count; ++i) out[length++] = digits[i];
    }
    out[length++] = 'E';
    int shown = d.exponent - 1;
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
    return length;
}

std::size_t WriteFixed(const Digits15& d, const char* digits, char* out) {
    std::size_t length = 0;
    if (d.exponent >= 1) {
        const int whole = std::min(d.count, d.exponent);
        std::memcpy(out, digits, static_cast<std::size_t>(whole));
        length = static_cast<std::size_t>(whole);
        for (int i = whole; i < d.exponent; ++i) out[length++] = '0';
        if (d.count > d.exponent) {
            out[length++] = ',';
            const auto fraction = static_cast<std::size_t>(d.count - d.exponent);
            std::memcpy(out + length, digits + d.exponent, fraction);
            length += fraction;
        }
        return length;
    }
    out[length++] = '0';
    out[length++] = ',';
    for (int i = 0; i < -d.exponent; ++i) out[length++] = '0';
    std::memcpy(out + length, digits, static_cast<std::size_t>(d.count));
    return length + static_cast<std::size_t>(d.count);
}

// The number the written digits read back as. Below 2^64 with a power of ten within
// 10^27 both operands are exact, so the one product or quotient is the correctly rounded
// value, which ReadNumber computes for the same text on the same exact operands.
std::optional<Extended> ValueOfDigits(const Digits15& d, bool negative) {
    const int power = d.exponent - d.count;
    if (power < -kFastPathMaxPower || power > kFastPathMaxPower) return std::nullopt;
    const auto exact = static_cast<Extended>(d.digits);
    const Extended magnitude = power >= 0 ? exact * PowerOfTen(power) : exact / PowerOfTen(-power);
    return negative ? -magnitude : magnitude;
}

// The general format turns to an exponent for values from 10^15 and below 10^-4.
bool IsScientific(const Digits15& d) { return d.exponent > 15 || d.exponent < -3; }

// The texts without digits to lay out: infinities, NAN and zero; nothing for any other value.
std::optional<WrittenNumber> WriteWithoutDigits(Extended value, char* out) {
    if (std::isnan(value) || std::isinf(value))
        return WrittenNumber{WriteSpecial(value, out), std::nullopt};
    if (value != 0) return std::nullopt;
    out[0] = '0';
    return WrittenNumber{1, 0.0L};
}

// The text through the C library's digits and the plain layout, digit by digit: the reference
// the quick one is checked against.
WrittenNumber FormatNumberPlainly(Extended value, char* out) {
    if (const std::optional<WrittenNumber> written = WriteWithoutDigits(value, out))
        return *written;
    const bool negative = std::signbit(value);
    const Digits15 d = RoundTo15(ToDecimal18Slowly(negative ? -value : value));
    char digits[16];
    WriteDigits(d.digits, d.count, digits);
    std::size_t length = 0;
    if (negative) out[length++] = '-';
    length += IsScientific(d) ? WriteScientific(d, digits, out + length)
                              : WriteFixed(d, digits, out + length);
    return {length, ValueOfDigits(d, negative)};
}

// The eight decimal digits of a value below 10^8 in one word, one digit's value per byte in
// the order they are written (the machine is little-endian): the two halves of four digits
// are split into pairs and the pairs into digits, all lanes at once, by multiplying with
// reciprocals that are exact for lanes this small (x / 100 for x < 10^4, x / 10 for x < 100).
std::uint64_t EightDigitLanes(std::uint32_t value) {
    const std::uint64_t halves = value / 10000 | std::uint64_t{value % 10000} << 32;
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;
    return tens | (pairs - tens * 10) << 8;
}

// The 15 digits of `digits` (10^14 to 10^15 - 1) as characters into `out`, which has room
// for 16 after it; the count of significant ones, trailing zeros not counted.
int WriteFifteenDigits(std::uint64_t digits, char* out) {
    const std::uint64_t high = EightDigitLanes(static_cast<std::uint32_t>(digits / 100000000));
    const std::uint64_t low = EightDigitLanes(static_cast<std::uint32_t>(digits % 100000000));
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    char sixteen[16];  // the first digit of `high` is the leading zero of a 16-digit number
    const std::uint64_t highText = high + kZeros, lowText = low + kZeros;
    std::memcpy(sixteen, &highText, 8);
    std::memcpy(sixteen + 8, &lowText, 8);
    std::memcpy(out, sixteen + 1, 15);
    // A zero digit is a zero byte of its lane word; the last digits are its top bytes.
    const int trailingZeros = low != 0 ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8;
    return 15 - trailingZeros;
}

// The fixed layout from the 15 digit characters: the digits past the significant ones are
// the zeros the whole part may need. `digits` is readable 32 bytes on, `out` writable 40.
std::size_t LayOutFixed(const Digits15& d, const char* digits, char* out) {
    if (d.exponent >= 1) {
        std::memcpy(out, digits, 16);
        if (d.count <= d.exponent) return static_cast<std::size_t>(d.exponent);
        out[d.exponent] = ',';
        std::memcpy(out + d.exponent + 1, digits + d.exponent, 16);
        return static_cast<std::size_t>(d.count + 1);
    }
    std::memcpy(out, "0,000", 5);  // "0," and up to three zeros after the comma
    std::memcpy(out + 2 - d.exponent, digits, 16);
    return static_cast<std::size_t>(2 - d.exponent + d.count);
}

// The number the written text reads as, from all 15 digits (`d.digits` before its trailing
// zeros are dropped, `d.count` the significant ones): the same real number as from the
// significant ones alone, so the one correctly rounded operation gives the same value.
std::optional<Extended> ValueOfFifteenDigits(const Digits15& d, bool negative) {
    const std::uint64_t fifteen = d.digits;
    const int power = d.exponent - 15;
    if (power < -kFastPathMaxPower) {
        return ValueOfDigits({fifteen / kIntegerPowersOfTen[15 - d.count], d.count, d.exponent},
                             negative);
    }
    const int significantPower = d.exponent - d.count;
    if (significantPower < -kFastPathMaxPower || significantPower > kFastPathMaxPower)
        return std::nullopt;
    const auto exact = static_cast<Extended>(fifteen);
    const Extended magnitude = power >= 0 ? exact * PowerOfTen(power) : exact / PowerOfTen(-power);
    return negative ? -magnitude : magnitude;
}

// The same text as FormatNumberPlainly with the exact digits of ToDecimal18, laid out a word at a
// time into a buffer of its own and copied out whole.
WrittenNumber FormatNumberQuickly(Extended value, char* out) {
    if (const std::optional<WrittenNumber> written = WriteWithoutDigits(value, out))
        return *written;
    const bool negative = std::signbit(value);
    // All 15 digits are kept in `d`; only its count leaves out the trailing zeros.
    Digits15 d = RoundToFifteenDigits(ToDecimal18(negative ? -value : value));
    char digits[32] = {};
    d.count = WriteFifteenDigits(d.digits, digits);
    char text[40] = {};
    std::size_t length = 0;
    if (negative) text[length++] = '-';
    if (IsScientific(d)) {
        length += WriteScientific(d, digits, text + length);
    } else {
        length += LayOutFixed(d, digits, text + length);
    }
    static_assert(sizeof text >= kMaxNumberTextLength);
    std::memcpy(out, text, kMaxNumberTextLength);
    return {length, ValueOfFifteenDigits(d, negative)};
}

}  // namespace

WrittenNumber WriteNumberKnowingValue(Extended value, char* out) {
    return FormatNumberQuickly(value, out);
}

std::size_t WriteNumberTo(Extended value, char* out) {
    return FormatNumberQuickly(value, out).length;
}

std::size_t WriteNumberThroughLibrary(Extended value, char* out) {
    return FormatNumberPlainly(value, out).length;
}

std::string WriteNumber(Extended value) {
    char buffer[kMaxNumberTextLength + 1];
    return std::string(buffer, WriteNumberTo(value, buffer));
}

double ReadDouble(std::string_view text) { return StoreReadNumber(ReadNumber(text)); }

double ReadDoubleThroughFlags(std::string_view text) {
    const Extended value = ReadNumber(text);
    ClearFloatFlags();
    return StoreDouble(value);
}

}  // namespace heatload
