#pragma once

// A text written whole to a file descriptor, as each platform writes one.

#include <string_view>

namespace heatload {

// Writes every byte of the text, again where the system takes fewer; false with errno set when
// a write fails.
bool WriteAll(int descriptor, std::string_view text);

}  // namespace heatload
