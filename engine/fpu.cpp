// Checked arithmetic: the x87 status flags turned into the program's failure.
#include "engine/fpu.h"

#include "engine/failure.h"

namespace heatload {

void ThrowFloatFailure(std::uint16_t status) {
    // A quiet NaN or an infinity raises nothing further, so when two flags are up the
    // division by zero or the overflow came first and is the failure that stops the action.
    if (status & kDivideByZeroFlag) throw Failure(kDivisionByZeroMessage);
    if (status & kOverflowFlag) throw Failure(kOverflowMessage);
    throw Failure(kInvalidOperationMessage);
}

}  // namespace heatload
