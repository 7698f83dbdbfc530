#pragma once

// The system's causes of failed file operations, in the user's words.

#include <string>

namespace heatload {

// The system's cause of a failed file operation (an errno value) in the user's words, in
// Russian and without a full stop: "нет места на диске". A cause a user rarely meets is given
// as its number with the system's own text, "ошибка 32 (Broken pipe)", so that it can still be
// looked up.
std::string SystemCause(int error);

}  // namespace heatload
