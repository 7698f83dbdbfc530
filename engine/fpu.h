#pragma once

#include <cfloat>

namespace heatload {

// The engine's extended precision is the x86-64 80-bit long double; every figure depends on it.
static_assert(LDBL_MANT_DIG == 64, "heatload needs the x87 80-bit extended long double");

using Extended = long double;

// Checked arithmetic: a formula runs between ClearFloatFlags() and a store with
// StoreDouble() (or RaiseFloatFailures() for values kept extended). Division by zero,
// invalid operation and overflow raised in between become the program's Failure.
void ClearFloatFlags();
void RaiseFloatFailures();

// Rounds an extended value to double, as a store to a double variable does, and raises
// the failure of any flag set since the last ClearFloatFlags() (overflow included).
double StoreDouble(Extended value);

// Keeps the compiler from moving arithmetic on `value` across the flag calls: the value
// is made to pass through memory at this point of the program.
template <typename T>
inline T Pinned(T value) {
    asm volatile("" : "+m"(value));
    return value;
}

// The correctly rounded extended square root straight from the x87 unit, so that a negative
// argument raises the invalid-operation flag there (the C library's errno handling of sqrtl
// would take it elsewhere).
inline Extended SquareRoot(Extended value) {
    asm("fsqrt" : "+t"(value));
    return value;
}

}  // namespace heatload
