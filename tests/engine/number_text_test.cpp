// Tests of ReadNumber, ReadInteger and WriteNumber.
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/failure.h"

namespace heatload {
namespace {

// Runs the callable and returns the what() text of a thrown Failure, or "no failure" when it
// returns normally. Any other exception type propagates to the test.
std::string FailureMessage(auto&& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// The expected value is a long double, so texts with more precision or range than a double are
// compared exactly.
struct ReadCase {
    const char* name;
    const char* text;
    long double value;
};

class ReadNumberAccepts : public testing::TestWithParam<ReadCase> {};

// Exact equality holds only if ReadNumber rounds each text the same way the compiler rounds the
// matching long double literal.
TEST_P(ReadNumberAccepts, Value) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value) << GetParam().text;
}

// Accepted forms: a decimal comma with digits missing on either side, even a lone comma read as 0;
// blanks around the number; a bare exponent letter; and values beyond the double range. 1E-4960
// reads as 0 instead of failing, while 1E4999 and 1E5000 below are rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberAccepts,
    testing::Values(
        ReadCase{"BlanksAround", " 33,520 ", 33.52L}, ReadCase{"TrailingComma", "5,", 5.0L},
        ReadCase{"LeadingComma", ",5", 0.5L}, ReadCase{"LoneComma", ",", 0.0L},
        ReadCase{"BareExponentLetter", "1E", 1.0L}, ReadCase{"Plus", "+7", 7.0L},
        ReadCase{"Minus", "-32", -32.0L}, ReadCase{"Exponent", "1,5e-3", 1.5e-3L},
        ReadCase{"ExponentPlus", "2E+2", 200.0L}, ReadCase{"LeadingZeros", "000,0100", 0.01L},
        ReadCase{"TwentyDigits", "12345678901234567890", 12345678901234567890.0L},
        ReadCase{"LongFraction", "0,1000000000000000000000000000001",
                 0.1000000000000000000000000000001L},
        ReadCase{"BeyondDouble", "1E400", 1e400L}, ReadCase{"UnderflowsToTiny", "1E-4960", 0.0L}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadNumberRejects : public testing::TestWithParam<const char*> {};

// The message quotes the rejected text verbatim, including an empty one, as ''.
TEST_P(ReadNumberRejects, WithTheTextInTheMessage) {
    const std::string text = GetParam();
    EXPECT_EQ(FailureMessage([&] { ReadNumber(text); }),
              "'" + text + "' is not a valid floating point value");
}

// Rejected: a decimal point, tabs (blanks are allowed, tabs are not), blanks inside the number,
// repeated commas or signs, hex, a second exponent, and exponents past the extended range.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberRejects,
                         testing::Values("", " ", "-", "E5", "- 5", "1.5", "1 000", "33.520", "\t5",
                                         "5\t", ",,", "1E5000", "1E4999", "1,2,3", "--1", "+-1",
                                         "0x10", "1e5e5"));

// The texts ReadNumber reads by its lenient rules: no digit in the mantissa, or an exponent
// letter without its digits. A text ReadNumber reads whole, or fails on, is not lenient.
TEST(ReadsLeniently, NoMantissaDigitOrABareExponent) {
    // Texts that are lenient and still read without throwing: no mantissa digit, or an exponent
    // letter with no digits, with or without a sign after it.
    for (const char* text :
         {",", "-,", "+,", " , ", "2000e", "2000E", "5e+", "5E-", "-1,5e", ",e", "2000e "}) {
        EXPECT_TRUE(ReadsLeniently(text)) << text;
        EXPECT_NO_THROW(ReadNumber(text)) << text;
    }
    // Not lenient: texts read in full by the ordinary rules, and texts rejected outright, such as
    // "2000e x", where something follows the bare exponent.
    for (const char* text :
         {"0", "-32", "5,", ",5", "-,5", " 33,520 ", "1E3",   "2E+2",   "1,5e-3",  "1E400", "",
          " ", "-",   "E5", "e",  "1.5", ",,",       "1e5e5", "1E5000", "2000e x", "abc"}) {
        EXPECT_FALSE(ReadsLeniently(text)) << text;
    }
    EXPECT_FALSE(ReadsLeniently(std::string(5000, '9') + "e"));  // beyond the extended range
}

// ReadDouble narrows to a double: 1E400 fits a long double but fails here as an overflow, while
// 1E-400 underflows quietly to 0.
TEST(ReadDouble, BeyondTheDoubleRangeIsAnOverflow) {
    EXPECT_EQ(FailureMessage([] { ReadDouble("1E400"); }), "Floating point overflow");
    EXPECT_EQ(ReadDouble("1E-400"), 0.0);
}

struct IntegerCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

class ReadIntegerAccepts : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerAccepts, Value) { EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value); }

// ReadInteger accepts a leading blank and a plus sign. Hex can be written with $, x or 0X, in
// either letter case, and may be negated. Hex is taken as 32 raw bits, so $FFFFFFFF is -1 and
// $80000000 is the int32 minimum. Decimal texts must fit int32 exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntegerAccepts,
    testing::Values(IntegerCase{"LeadingBlank", " 100", 100}, IntegerCase{"Plus", "+5", 5},
                    IntegerCase{"Lowest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"Highest", "2147483647", 2147483647},
                    IntegerCase{"Dollar", "$1F", 31}, IntegerCase{"LowerX", "x10", 16},
                    IntegerCase{"ZeroX", "0XfF", 255}, IntegerCase{"NegativeHex", "-$10", -16},
                    IntegerCase{"HexWraps", "$FFFFFFFF", -1},
                    IntegerCase{"HexHighBit", "$80000000",
                                std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"Zero", "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadIntegerRejects : public testing::TestWithParam<const char*> {};

TEST_P(ReadIntegerRejects, WithTheTextInTheMessage) {
    const std::string text = GetParam();
    EXPECT_EQ(FailureMessage([&] { ReadInteger(text); }),
              "'" + text + "' is not a valid integer value");
}

// Rejected: a trailing blank, a decimal comma, a lone prefix, nine hex digits, an exponent, a sign
// separated by a blank, and decimals one past either int32 limit.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerRejects,
                         testing::Values("", " ", "100,5", "100 ", "2147483648", "-2147483649", "$",
                                         "0x", "$123456789", "1e3", "-", "- 1", "99999999999"));

struct WriteCase {
    const char* name;
    long double value;
    const char* text;
};

class WriteNumberWrites : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteNumberWrites, Text) { EXPECT_EQ(WriteNumber(GetParam().value), GetParam().text); }

// WriteNumber keeps 15 significant digits, drops trailing zeros, uses a decimal comma and writes
// -0 as 0. It uses fixed form from 0,0001 up to 999999999999999 and scientific form outside that,
// so 1e15-0,5 rounds up to 16 digits and becomes 1E15. In EighteenDigitsDecide the digits after
// the 15th read 24999…, yet the text ends in 3: the rounding follows the value taken to 18 digits
// (…2250), not the full expansion.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteNumberWrites,
    testing::Values(
        WriteCase{"Zero", 0.0L, "0"}, WriteCase{"NegativeZero", -0.0L, "0"},
        WriteCase{"PointOnePlusPointTwo", 0.1 + 0.2, "0,3"},
        WriteCase{"TwoThirds", 2.0 / 3.0, "0,666666666666667"},
        WriteCase{"TenMicro", 0.00001, "1E-5"}, WriteCase{"Negative", -1.5e-7, "-1,5E-7"},
        WriteCase{"CarryIntoSixteenthDigit", 1e15L - 0.5L, "1E15"},
        WriteCase{"LargeScientific", 1.23456789012346e15L, "1,23456789012346E15"},
        WriteCase{"Integer", 18.0L, "18"}, WriteCase{"Half", 0.5L, "0,5"},
        WriteCase{"Kelvin", -273.15L, "-273,15"}, WriteCase{"SmallestFixed", 0.0001L, "0,0001"},
        WriteCase{"HotWaterLoad", 0.03125L * 4190 / 3600, "0,0363715277777778"},
        WriteCase{"EighteenDigitsDecide", 15.16201698564224999L, "15,1620169856423"},
        WriteCase{"LargestFixed", 999999999999999.0L, "999999999999999"},
        WriteCase{"NineNinesCarry", 0.99999999999999999L, "1"},
        WriteCase{"Infinity", std::numeric_limits<long double>::infinity(), "INF"},
        WriteCase{"MinusInfinity", -std::numeric_limits<long double>::infinity(), "-INF"},
        WriteCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        WriteCase{"Longest", -1.23456789012345e-4931L, "-1,23456789012345E-4931"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of these texts is already WriteNumber's output, so reading it and writing it again must
// reproduce it exactly.
TEST(WriteNumber, ReadsBackToTheSameText) {
    for (const char* text : {"0,0650844519638958", "131,210255159214", "-1,5E-7", "1E15", "0,0001",
                             "7,76664104581095"}) {
        EXPECT_EQ(WriteNumber(ReadNumber(text)), text);
    }
}

}  // namespace
}  // namespace heatload

namespace heatload {
namespace {

// The allocation-free conversion must agree with the C library's exact one everywhere:
// random doubles and extended values over the whole range the calculations reach and beyond.
TEST(WriteNumber, AgreesWithTheLibraryConversion) {
    // A fixed seed makes the 200000 iterations draw the same inputs on every run.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> wide(-4930, 4930);
    char fast[kMaxNumberTextLength], reference[kMaxNumberTextLength];
    auto check = [&](long double value) {
        const std::size_t a = WriteNumberTo(value, fast);
        const std::size_t b = WriteNumberThroughLibrary(value, reference);
        // Inside the lambda, ASSERT_EQ returns only from the lambda, so the loop goes on and later
        // mismatches are still reported.
        ASSERT_EQ(std::string(fast, a), std::string(reference, b)) << static_cast<double>(value);
    };
    for (int i = 0; i < 200000; ++i) {
        // Doubles with 1 to 10 as the mantissa, scaled by 10^-30 through 10^30.
        const double d = mantissa(random) * std::pow(10.0, exponent(random));
        check(d);
        check(-d);
        // Scaling by 1 + k·2^-40, with k from 0 to 96, gives long doubles that have no exact
        // double, to exercise the extra bits.
        check(static_cast<long double>(d) * (1 + std::ldexp(1.0L, -40) * (i % 97)));
        check(std::nextafter(std::round(d), HUGE_VAL));  // near halfway digits
        // Every 50th iteration adds a value spread over almost the whole long double exponent
        // range.
        if (i % 50 == 0) check(std::pow(10.0L, wide(random)) * mantissa(random));
    }
    // Exact halves and 17–18-digit values, where a tie or a carry at the rounding digit decides
    // the text.
    for (long double tie : {0.5L, 1.5L, 2.5L, 1e17L, 1e18L, 999999999999999999.5L,
                            99999999999999999.5L, 123456789012345678.5L, 1e-10L, 1e27L}) {
        check(tie);
    }
}

}  // namespace
}  // namespace heatload
