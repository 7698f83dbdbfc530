#pragma once

// Number text of the program: ReadNumber, ReadInteger and WriteNumber.

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fpu.h"

namespace heatload {

// Number text of the program: the comma is the decimal separator everywhere, no thousands
// separator is read or written, and nothing depends on the process locale.

// Reads blanks, a sign, digits, a comma with digits, an exponent and trailing blanks;
// anything else raises "'<text>' is not a valid floating point value".
Extended ReadNumber(std::string_view text);

// Whether ReadNumber reads the text only by its lenient rules, so that the number it takes is
// not the one the text shows whole: a mantissa of a comma without any digit (",", "-,", read
// as 0) or an exponent letter without exponent digits ("2000e", "5e+", read as 2000 and 5).
// False for every other text, those ReadNumber fails on included.
bool ReadsLeniently(std::string_view text);

// Reads a 32-bit integer in decimal or hexadecimal ($, x, X, 0x, 0X); anything else raises
// "'<text>' is not a valid integer value".
std::int32_t ReadInteger(std::string_view text);

// The longest text WriteNumber produces ("-1,23456789012345E-4931" and the like).
inline constexpr std::size_t kMaxNumberTextLength = 23;

// General format with 15 significant digits: "18", "0,5", "1E-5", "1,5E15", "INF", "NAN".
std::string WriteNumber(Extended value);

// Writes the same text into `out` (at least kMaxNumberTextLength bytes) without allocating;
// returns the text's length.
std::size_t WriteNumberTo(Extended value, char* out);

// The text WriteNumberTo writes, and the number ReadNumber reads that text as, found from the
// written digits without reading the text back: known whenever the power of ten of the last
// digit lies within 10^-27 to 10^27, where ReadNumber's conversion is one exact operation,
// else nothing.
struct WrittenNumber {
    std::size_t length;
    std::optional<Extended> value;
};
WrittenNumber WriteNumberKnowingValue(Extended value, char* out);

// The same text as WriteNumberTo, always through the C library's exact decimal conversion
// and laid out digit by digit (the reference the fast conversion and layout are checked
// against).
std::size_t WriteNumberThroughLibrary(Extended value, char* out);

inline constexpr Extended kLargestDouble = DBL_MAX;

// ReadNumber followed by the store into a double variable: a value beyond the double range
// raises the overflow failure.
double ReadDouble(std::string_view text);

// The store into a double variable that ReadDouble makes of a number read. A magnitude within
// the double range rounds to a finite double, which raises no flag that fails, so it is stored
// without clearing and testing the flags; any other value takes the checked store.
// Inline, since a run makes this store for every number it reads.
inline double StoreReadNumber(Extended value) {
    if (value <= kLargestDouble && value >= -kLargestDouble) return static_cast<double>(value);
    ClearFloatFlags();
    return StoreDouble(value);
}

// ReadDouble always through the flag clear and the checked store (the reference the store
// without the flags is checked against).
double ReadDoubleThroughFlags(std::string_view text);

}  // namespace heatload
