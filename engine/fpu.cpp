#include "fpu.h"

#include <cfenv>

#include "failure.h"

namespace heatload {

void ClearFloatFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseFloatFailures() {
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0) return;
    // A quiet NaN or an infinity raises nothing further, so when two flags are up the
    // division by zero or the overflow came first and is the failure that stops the action.
    if (raised & FE_DIVBYZERO) throw Failure(kDivisionByZeroMessage);
    if (raised & FE_OVERFLOW) throw Failure(kOverflowMessage);
    throw Failure(kInvalidOperationMessage);
}

double StoreDouble(Extended value) {
    volatile double stored = static_cast<double>(Pinned(value));
    RaiseFloatFailures();
    return stored;
}

}  // namespace heatload
