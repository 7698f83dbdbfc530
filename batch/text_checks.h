#pragma once

// Checks of outside text: UTF-8, and control characters escaped in messages.

#include <cstddef>
#include <string>
#include <string_view>

namespace heatload {

// Well-formed UTF-8: no overlong forms, surrogates or code points beyond Unicode.
bool IsValidUtf8(std::string_view text);
// The length of the text's longest well-formed beginning, to say where a file goes wrong.
std::size_t ValidUtf8Prefix(std::string_view text);

// The text with its control characters written as escapes (`\n`, `\t`, `\x1B`, `\u009B`), so
// that a key, value, header or path echoed in a message keeps it on one line and cannot steer
// the terminal. Every other byte is kept.
std::string EscapedControls(std::string_view text);

}  // namespace heatload
