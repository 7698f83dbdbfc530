#pragma once

#include <stdexcept>
#include <string>

namespace heatload {

// The one failure of the program: a conversion, floating-point or data failure that
// abandons the current action. The message carries no full stop; the error box adds it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// Messages of the floating-point failures, as the error box shows them (without the stop).
inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

// The text the error box shows for a failure: its message followed by a full stop.
inline std::string ErrorBoxText(const Failure& failure) {
    return std::string(failure.what()) + ".";
}

}  // namespace heatload
