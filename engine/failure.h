#pragma once

// The one failure of the program and the text of its error box.

#include <memory>
#include <stdexcept>
#include <string>

namespace heatload {

// The one failure of the program: a conversion, floating-point or data failure that
// abandons the current action. The message carries no full stop; the error box adds it.
class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}

    // Where a calculation run stopped and the fields involved, in Russian, for the error box's
    // informative line; empty for a failure outside a run.
    const std::string& Context() const { return context_ ? *context_ : kNoContext; }
    void SetContext(std::string context) {
        context_ = std::make_shared<const std::string>(std::move(context));
    }
    // The same in one line for the status bar, the reason in Russian first; empty for a
    // failure outside a run.
    const std::string& Reason() const { return reason_ ? *reason_ : kNoContext; }
    void SetReason(std::string reason) {
        reason_ = std::make_shared<const std::string>(std::move(reason));
    }

  private:
    static inline const std::string kNoContext;
    // Shared, so that copying cannot throw.
    std::shared_ptr<const std::string> context_;
    std::shared_ptr<const std::string> reason_;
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
