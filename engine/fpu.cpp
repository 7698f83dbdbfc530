// Checked arithmetic: the x87 status flags turned into the program's failure.
#include "engine/fpu.h"

#include <cstdint>

#include "engine/failure.h"

namespace heatload {
namespace {

// Every formula, and every rounding to double, runs on the x87 unit in extended precision,
// so its status word holds the flags of the engine's arithmetic. (The glibc fe* functions
// save and restore the whole environment, which costs more than the formula itself.)
constexpr std::uint16_t kInvalid = 0x01;
constexpr std::uint16_t kDivideByZero = 0x04;
constexpr std::uint16_t kOverflow = 0x08;

}  // namespace

void ClearFloatFlags() { asm volatile("fnclex"); }

void RaiseFloatFailures() {
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=am"(status));
    if ((status & (kInvalid | kDivideByZero | kOverflow)) == 0) return;
    // A quiet NaN or an infinity raises nothing further, so when two flags are up the
    // division by zero or the overflow came first and is the failure that stops the action.
    if (status & kDivideByZero) throw Failure(kDivisionByZeroMessage);
    if (status & kOverflow) throw Failure(kOverflowMessage);
    throw Failure(kInvalidOperationMessage);
}

double StoreDouble(Extended value) {
    volatile double stored = static_cast<double>(Pinned(value));
    RaiseFloatFailures();
    return stored;
}

}  // namespace heatload
