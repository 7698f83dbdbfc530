// The fast paths of reading and writing numbers and of the run against their plain
// counterparts, over many random inputs: the same value to the bit, the same text, the same
// failure with the same message.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/number_text.h"

namespace heatload {
namespace {

// What a conversion gave: the bits of the value, or the failure's message.
struct Outcome {
    std::string failure;
    std::uint64_t bits = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (!outcome.failure.empty()) return out << "failure '" << outcome.failure << "'";
    return out << std::bit_cast<double>(outcome.bits);
}

Outcome OutcomeOf(double (*read)(std::string_view), std::string_view text) {
    try {
        return {"", std::bit_cast<std::uint64_t>(read(text))};
    } catch (const Failure& failure) {
        return {failure.what(), 0};
    }
}

// Number texts as a user or a spreadsheet might type them: any count of digits with the
// comma anywhere, exponents over the whole range and clustered at the edges of the double
// range (overflow, the smallest normals, the denormals, below the smallest denormal) and of
// the extended one, blanks and signs, and now and then a character that is no part of a number.
class NumberTexts {
  public:
    explicit NumberTexts(std::uint64_t seed) : random_(seed) {}

    std::string Next() {
        std::string text;
        if (Chance(0.1)) text += ' ';
        if (Chance(0.4)) text += Chance(0.5) ? '-' : '+';
        const int digits = Uniform(0, 26);
        const int comma = Uniform(-1, digits);
        for (int i = 0; i < digits; ++i) {
            if (i == comma) text += ',';
            text += static_cast<char>('0' + Uniform(i == 0 && Chance(0.8) ? 1 : 0, 9));
        }
        if (comma == digits) text += ',';
        if (Chance(0.8)) {
            text += Chance(0.5) ? 'E' : 'e';
            if (Chance(0.6)) text += Chance(0.6) ? '-' : '+';
            text += std::to_string(Exponent());
        }
        if (Chance(0.1)) text += ' ';
        if (!Chance(0.03)) return text;
        const auto at = static_cast<std::size_t>(Uniform(0, static_cast<int>(text.size())));
        return text.substr(0, at) + Junk() + text.substr(at);
    }

  private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    char Junk() {
        static constexpr char kJunk[] = {'.', 'x', '\t', ',', 'E', '-', '$', '\0'};
        return kJunk[Uniform(0, static_cast<int>(sizeof kJunk) - 1)];
    }
    int Exponent() {
        static constexpr int kEdges[] = {0, 15, 300, 308, 310, 324, 330, 4930, 4950};
        return std::max(
            0, kEdges[Uniform(0, static_cast<int>(std::size(kEdges)) - 1)] + Uniform(-25, 25));
    }

    std::mt19937_64 random_;
};

// The texts a random search is unlikely to hit exactly: the largest double and the halfway
// point above it, where the store starts to overflow, the smallest normal, the smallest
// denormal and half of it, the largest extended value and the smallest extended denormal, each
// with its extended neighbours, all written with enough digits to read back exactly.
std::vector<std::string> EdgeTexts() {
    const Extended kEdges[] = {
        DBL_MAX,
        DBL_MAX + std::ldexp(1.0L, 970),
        DBL_MIN,
        std::ldexp(1.0L, -1074),
        std::ldexp(1.0L, -1075),
        LDBL_MAX,
        std::ldexp(1.0L, -16445),
        0,
    };
    std::vector<std::string> texts = {"1E400", "-1E309", "1E-400", "1E5000", "-,0E-5000", ","};
    for (Extended edge : kEdges) {
        for (Extended value : {std::nextafter(edge, 0.0L), edge, std::nextafter(edge, LDBL_MAX)}) {
            for (Extended sign : {1.0L, -1.0L}) {
                char printed[64];
                std::snprintf(printed, sizeof printed, "%.24Le", sign * value);
                std::string text = printed;
                for (char& c : text) c = c == '.' ? ',' : c;
                texts.push_back(text);
            }
        }
    }
    return texts;
}

TEST(ReadDoubleFast, AgreesWithTheCheckedStore) {
    for (const std::string& text : EdgeTexts()) {
        EXPECT_EQ(OutcomeOf(ReadDouble, text), OutcomeOf(ReadDoubleThroughFlags, text)) << text;
    }
    NumberTexts texts(20261215);
    for (int i = 0; i < 300000; ++i) {
        const std::string text = texts.Next();
        ASSERT_EQ(OutcomeOf(ReadDouble, text), OutcomeOf(ReadDoubleThroughFlags, text)) << text;
    }
}

TEST(ReadDoubleFast, OverflowsExactlyWhereTheCheckedStoreDoes) {
    EXPECT_EQ(OutcomeOf(ReadDouble, "1,7976931348623158E308").failure, "");
    EXPECT_EQ(OutcomeOf(ReadDouble, "1,7976931348623159E308").failure, kOverflowMessage);
    EXPECT_EQ(OutcomeOf(ReadDouble, "-1E309").failure, kOverflowMessage);
    EXPECT_EQ(OutcomeOf(ReadDouble, "4,9406564584124654E-324").bits, 1u);
}

// The written text of every value read, extended and rounded to double, through the integer
// conversion and through the C library.
// Every number the generated texts read as, then as a double where it fits one.
template <typename Check>
void ForEachReadNumber(std::uint64_t seed, const Check& check) {
    NumberTexts texts(seed);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = texts.Next();
        Extended value;
        try {
            value = ReadNumber(text);
        } catch (const Failure&) {
            continue;
        }
        check(value, text);
        if (std::fabs(value) <= DBL_MAX) check(static_cast<double>(value), text);
    }
}

TEST(WriteNumberFast, AgreesWithTheLibraryOnReadTexts) {
    char fast[kMaxNumberTextLength], reference[kMaxNumberTextLength];
    auto check = [&](Extended value, const std::string& text) {
        const std::size_t a = WriteNumberTo(value, fast);
        const std::size_t b = WriteNumberThroughLibrary(value, reference);
        ASSERT_EQ(std::string_view(fast, a), std::string_view(reference, b)) << text;
    };
    ForEachReadNumber(4190, check);
    // The layout's own edges: a rounding carry into a new first digit (and out of the fixed
    // range), zeros on both sides of the two eight-digit words, the comma's every place.
    for (const char* text : {"9999999999999995", "-999999999999999,5", "0,0009999999999999995",
                             "0,00099999999999999949", "99999999999999950", "100000000",
                             "123456780000000", "100000000000001", "0,001", "-0,0012345678901234",
                             "1234567,8", "12345678901234,5", "1E-4", "0,1"}) {
        check(ReadNumber(text), text);
    }
    for (const std::string& text : EdgeTexts()) {
        try {
            check(ReadNumber(text), text);
        } catch (const Failure&) {
        }
    }
}

// The value a written number keeps is the value its text reads as, to the last of its 80 bits;
// it is known for every magnitude a calculation produces.
TEST(WriteNumberFast, KnowsTheValueItsTextReadsAs) {
    auto bitsOf = [](Extended value) {
        std::array<unsigned char, 10> bits{};  // the x87 format's 64-bit mantissa and 16 bits
        std::memcpy(bits.data(), &value, bits.size());
        return bits;
    };
    char text[kMaxNumberTextLength];
    int known = 0;
    auto check = [&](Extended value, const std::string& source) {
        const WrittenNumber written = WriteNumberKnowingValue(value, text);
        const std::string_view shown(text, written.length);
        ASSERT_EQ(shown, std::string_view(text, WriteNumberTo(value, text))) << source;
        const Extended magnitude = std::fabs(value);
        if (magnitude == 0 || (magnitude >= 1e-12L && magnitude < 1e27L)) {
            ASSERT_TRUE(written.value.has_value()) << source << " written as " << shown;
        }
        if (!written.value) return;
        ++known;
        ASSERT_EQ(bitsOf(*written.value), bitsOf(ReadNumber(shown)))
            << source << " written as " << shown;
    };
    ForEachReadNumber(7300, check);
    // Figures as a run writes them: quotients and products of ordinary inputs, with their
    // sixteenth digit near the rounding boundary now and then.
    std::mt19937_64 random(33520);
    std::uniform_real_distribution<double> figures(-1e6, 1e6);
    for (int i = 0; i < 200000; ++i) {
        const Extended value = static_cast<Extended>(figures(random)) / 3.6L * (i % 7 + 1);
        check(value, std::to_string(static_cast<double>(value)));
    }
    for (const char* text : {"0", "-0", "1", "0,5", "10", "1E15", "999999999999999,5", "0,0001",
                             "0,00001", "1E27", "1E-27", "1,23456789012345E-15"}) {
        check(ReadNumber(text), text);
    }
    EXPECT_GT(known, 300000);
}

// Random buildings, each run twice: on one engine that has run every building before it, and
// on an engine made for that run alone. The fields, the technical sheet and the failure agree.
class RunState {
  public:
    explicit RunState(const ReferenceGrids& grids) : engine_(grids, fields, sheet) {}

    std::string Run() {
        try {
            engine_.Button1Click();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return {};
    }

    std::optional<Extended> KnownNumber(Field field) const { return engine_.KnownNumber(field); }

    FieldSet fields;
    SheetLines sheet;

  private:
    Engine engine_;
};

// A building field by field: mostly the default or an ordinary figure, now and then a text
// that overflows, divides by zero, is no number, or differs from the one before only in a
// way that reads as the same value.
class Buildings {
  public:
    explicit Buildings(std::uint64_t seed) : random_(seed) {}

    void Next(FieldSet& fields) {
        fields.Reset();
        for (const FieldInfo& info : AllFields()) {
            if (info.source != Source::Typed || Chance(0.6)) continue;
            if (IsChoice(info.field)) {
                const int count = static_cast<int>(info.entries.size());
                fields.Select(info.field,
                              Uniform(info.editableChoice && Chance(0.05) ? -1 : 0, count - 1));
            } else {
                fields.SetFieldText(info.field, Text(info.defaultText));
            }
        }
    }

  private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::string Text(std::string_view defaultText) {
        static constexpr const char* kSpecial[] = {
            "0",      "-0",       "1E308",  "1E400", "-1E309", "1,7976931348623158E308",
            "2E-308", "4,9E-324", "1E-400", "abc",   "",       "18",
            "-273",   "100,5",    "5",      "0,0",   "18,000", "  18",
            "1E4000",
        };
        if (Chance(0.15)) return kSpecial[Uniform(0, static_cast<int>(std::size(kSpecial)) - 1)];
        if (Chance(0.2)) return std::string(defaultText) + ",0";  // the same value, new text
        std::string text = std::to_string(Uniform(-60, 60000));
        if (Chance(0.5)) text.append(",").append(std::to_string(Uniform(0, 999)));
        return text;
    }

    std::mt19937_64 random_;
};

TEST(RunFast, AnEngineThatRanBeforeAgreesWithAFreshOne) {
    const ReferenceGrids grids = LoadReferenceGrids();
    RunState longLived(grids);
    Buildings buildings(20000);
    int completed = 0;
    for (int i = 0; i < 3000; ++i) {
        buildings.Next(longLived.fields);
        RunState fresh(grids);
        for (const FieldInfo& info : AllFields()) {
            if (IsChoice(info.field))
                fresh.fields.Select(info.field, longLived.fields.SelectedIndex(info.field));
            fresh.fields.SetFieldText(info.field, longLived.fields.FieldText(info.field));
        }
        const std::string failure = longLived.Run();
        ASSERT_EQ(failure, fresh.Run()) << "building " << i;
        completed += failure.empty() ? 1 : 0;
        ASSERT_EQ(longLived.sheet.Lines(), fresh.sheet.Lines()) << "building " << i;
        for (const FieldInfo& info : AllFields()) {
            ASSERT_EQ(longLived.fields.FieldText(info.field), fresh.fields.FieldText(info.field))
                << FieldKey(info.field) << ", building " << i;
            // A number the engine kept, read or written, is the one its text reads as.
            if (const std::optional<Extended> known = longLived.KnownNumber(info.field)) {
                ASSERT_EQ(*known, ReadNumber(longLived.fields.FieldText(info.field)))
                    << FieldKey(info.field) << ", building " << i;
            }
        }
    }
    EXPECT_GT(completed, 300);  // the mix reaches the end of the run often, not only failures
}

}  // namespace
}  // namespace heatload
