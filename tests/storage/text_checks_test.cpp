// Escaping of echoed text, so that every message stays on one line and leaves the terminal be.
#include "storage/text_checks.h"

#include <gtest/gtest.h>

namespace heatload {
namespace {

using namespace std::string_literals;

// `shown` is the exact output EscapedControls must give for `text`.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class Escapes : public testing::TestWithParam<EscapeCase> {};

// Only control and invisible characters are escaped. Visible text, including Cyrillic, passes
// unchanged.
TEST_P(Escapes, ControlCharacters) {
    EXPECT_EQ(EscapedControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Escapes,
    testing::Values(EscapeCase{"PlainKept", "main.Edit3=12 000,5", "main.Edit3=12 000,5"},
                    EscapeCase{"CyrillicKept", "Школа №2", "Школа №2"},
                    EscapeCase{"LineEnds", "a\r\nb\n", "a\\r\\nb\\n"},
                    EscapeCase{"Tab", "a\tb", "a\\tb"},
                    EscapeCase{"TerminalEscape", "\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
                    EscapeCase{"Nul", "a\0b"s, "a\\x00b"}, EscapeCase{"Delete", "a\x7F", "a\\x7F"},
                    EscapeCase{"C1ControlSequenceIntroducer",
                               "a\xC2\x9B"
                               "2J",
                               "a\\u009B2J"},
                    EscapeCase{"NonBreakingSpaceKept",
                               "1\xC2\xA0"
                               "000",
                               "1\xC2\xA0"
                               "000"},
                    EscapeCase{"InvalidBytesKept", "\xFF\xC2", "\xFF\xC2"},
                    EscapeCase{"RightToLeftOverride", "txt.\u202Eexe", "txt.\\u202Eexe"},
                    EscapeCase{"EveryBidiControl",
                               "\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069",
                               "\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069"},
                    EscapeCase{"NeighboursOfTheBidiControlsKept", "\u2029\u202F\u2065\u206A",
                               "\u2029\u202F\u2065\u206A"}),
    [](const auto& info) { return std::string(info.param.name); });

// `echo` defaults to EchoedText; the path cases set EchoedPath.
struct EchoCase {
    const char* name;
    std::string text;
    std::string shown;
    std::string (*echo)(std::string_view) = EchoedText;
};

class Echoes : public testing::TestWithParam<EchoCase> {};

// Escaping comes first and shortening after, so an escape's characters count toward the limit of
// 80 characters. The ellipsis counts as one of them.
TEST_P(Echoes, ShortenedAfterEscaping) {
    EXPECT_EQ(GetParam().echo(GetParam().text), GetParam().shown);
}

// 79 characters, so adding one makes exactly 80, which is kept, and adding two is cut to 79 plus
// the ellipsis.
const std::string k79(79, 'a');

// Repeats `text` `times` times; zero or a negative count gives an empty string.
std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// "EscapesCountAndAreNotCut": 78 characters plus the two-character "\\n" reach 80 with text still
// left, so the escape is dropped whole and "…" follows the 78. "EscapedFitsWhole": 76 plus the
// four-character "\\x1B" is exactly 80. A path keeps its beginning and its end. For example,
// "/home/" plus 33 "d", "…", 3 "d", "/", 30 "ж" and "\\n.csv" total 80 characters. In
// "PathTailStartsOnACharacter" the tail is 40 whole "ж", never half a character.
INSTANTIATE_TEST_SUITE_P(
    Texts, Echoes,
    testing::Values(
        EchoCase{"ShortKept", "main.Edit33", "main.Edit33"},
        EchoCase{"EightyKept", k79 + "b", k79 + "b"},
        EchoCase{"EightyOneShortened", k79 + "bc", k79 + "…"},
        EchoCase{"CountsCharactersNotBytes", Repeated("ж", 100), Repeated("ж", 79) + "…"},
        EchoCase{"EscapesCountAndAreNotCut", std::string(78, 'a') + "\n" + "bbb",
                 std::string(78, 'a') + "…"},
        EchoCase{"EscapedFitsWhole", std::string(76, 'a') + "\x1B", std::string(76, 'a') + "\\x1B"},
        EchoCase{"Megabyte", std::string(1 << 20, 'k'), std::string(79, 'k') + "…"},
        EchoCase{"StrayContinuationBytesCountEach", std::string(1000, '\x80'),
                 std::string(79, '\x80') + "…"},
        EchoCase{"SecondByteOrderMark", "\uFEFFname", "\\uFEFFname"},
        EchoCase{"ZeroWidthAndDirectionMarks", "a\u200Bb\u200Ec\u200Fd\u061Ce\u2060f\u00ADg",
                 "a\\u200Bb\\u200Ec\\u200Fd\\u061Ce\\u2060f\\u00ADg"},
        EchoCase{"SpacesOtherThanTheSpace", "\u00A0имя\u202F \u2007\u3000\u2028",
                 "\\u00A0имя\\u202F \\u2007\\u3000\\u2028"},
        EchoCase{"TagCharacterBeyondTheBasicPlane", "a\U000E0041", "a\\U000E0041"},
        EchoCase{"VisibleNeighboursKept", "\u00A1\u2011\u2010\uFEFE\U0001F600",
                 "\u00A1\u2011\u2010\uFEFE\U0001F600"},
        EchoCase{"PathEndingInAnInvisible", "/" + std::string(100, 'd') + "/out.csv\u200B",
                 "/" + std::string(38, 'd') + "…" + std::string(26, 'd') + "/out.csv\\u200B",
                 EchoedPath},
        EchoCase{"ShortPathKept", "/tmp/квартал.csv", "/tmp/квартал.csv", EchoedPath},
        EchoCase{"PathKeepsItsBeginningAndName",
                 "/home/" + std::string(100, 'd') + "/" + Repeated("ж", 30) + "\n.csv",
                 "/home/" + std::string(33, 'd') + "…" + std::string(3, 'd') + "/" +
                     Repeated("ж", 30) + "\\n.csv",
                 EchoedPath},
        EchoCase{"PathTailStartsOnACharacter", std::string(50, 'a') + Repeated("ж", 50),
                 std::string(39, 'a') + "…" + Repeated("ж", 40), EchoedPath}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
