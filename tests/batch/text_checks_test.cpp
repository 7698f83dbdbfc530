// Escaping of echoed text, so that every message stays on one line and leaves the terminal be.
#include "batch/text_checks.h"

#include <gtest/gtest.h>

namespace heatload {
namespace {

using namespace std::string_literals;

// One case: the suffix that names the test, the text handed to EscapedControls, and the exact text
// it must return.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class Escapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, ControlCharacters) { EXPECT_EQ(EscapedControls(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Escapes,
    testing::Values(EscapeCase{"PlainKept", "main.Edit3=12 000,5", "main.Edit3=12 000,5"},
                    EscapeCase{"CyrillicKept", "Школа №2", "Школа №2"},
                    EscapeCase{"LineEnds", "a\r\nb\n", "a\\r\\nb\\n"},
                    EscapeCase{"Tab", "a\tb", "a\\tb"},
                    EscapeCase{"TerminalEscape", "\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
                    EscapeCase{"Nul", "a\0b"s, "a\\x00b"},
                    EscapeCase{"Delete", "a\x7F", "a\\x7F"},
                    EscapeCase{"C1ControlSequenceIntroducer", "a\xC2\x9B" "2J", "a\\u009B2J"},
                    EscapeCase{"NonBreakingSpaceKept", "1\xC2\xA0" "000", "1\xC2\xA0" "000"},
                    EscapeCase{"InvalidBytesKept", "\xFF\xC2", "\xFF\xC2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
