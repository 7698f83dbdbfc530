#pragma once

// Checks of outside text: UTF-8, and control characters escaped in messages.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace heatload {

// Well-formed UTF-8: no overlong forms, surrogates or code points beyond Unicode.
bool IsValidUtf8(std::string_view text);
// The length of the text's longest well-formed beginning, to say where a file goes wrong.
std::size_t ValidUtf8Prefix(std::string_view text);

// The text with its control characters written as escapes (`\n`, `\t`, `\x1B`, `\u009B`), and
// the bidirectional controls too (`\u202E`), so that a key, value, header or path echoed in a
// message keeps it on one line, cannot steer the terminal and reads in the order it was
// written. Every other byte is kept: a report's text keeps its no-break spaces.
std::string EscapedControls(std::string_view text);

// Writes the one line on the error stream that says why heatload-cli stops: the program's
// name, then the message with its control characters escaped.
inline void WriteProblemLine(std::ostream& err, std::string_view message) {
    err << "heatload-cli: " << EscapedControls(message) << '\n';
}

// The longest text a message echoes, in characters.
inline constexpr std::size_t kMaxEchoedCharacters = 80;

// A text as a message echoes it: escaped, then shortened to kMaxEchoedCharacters characters
// ending in "…", so that a huge cell or name neither floods the line nor stalls the error box.
// The characters a reader cannot see are escaped too, so that the message says why a name that
// looks right was not taken: every format character (`\uFEFF`, `\u200B`, `\u200E`, `\u2060`,
// `\U000E0041` …) and every space other than U+0020 (`\u00A0`, `\u2028` …). Only the
// characters shown are escaped, however long the text.
std::string EchoedText(std::string_view text);
// A path as a message echoes it: the same, but shortened in the middle, so that both where it
// begins and the file's own name stay: "/home/…/квартал.csv".
std::string EchoedPath(std::string_view path);

}  // namespace heatload
