#pragma once

// The system's causes of failed file operations, in the user's words.

#include <exception>
#include <string>

namespace heatload {

// The system's cause of a failed file operation (an errno value) in the user's words, in
// Russian and without a full stop: "нет места на диске". A cause a user rarely meets is given
// as its number with the system's own text, "ошибка 32 (Broken pipe)", so that it can still be
// looked up.
std::string SystemCause(int error);

// The message of a failure of the program itself rather than of its data, as memory running
// out: "внутренняя ошибка: недостаточно памяти".
std::string InternalProblem(const std::exception& failure);

}  // namespace heatload
