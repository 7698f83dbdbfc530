#pragma once

// The extended precision and the arithmetic checked on the x87 status flags.

#include <cfloat>
#include <cstdint>
#include <type_traits>

namespace heatload {

// The engine's extended precision is the x86-64 80-bit long double; every figure depends on it.
static_assert(LDBL_MANT_DIG == 64, "heatload needs the x87 80-bit extended long double");

using Extended = long double;

// Every formula, and every rounding to double, runs on the x87 unit in extended precision, so
// its status word holds the flags of the engine's arithmetic. These three fail a calculation;
// precision, underflow and denormal flags never do. (The glibc fe* functions save and restore
// the whole environment, which costs more than the formula itself.)
inline constexpr std::uint16_t kInvalidFlag = 0x01;
inline constexpr std::uint16_t kDivideByZeroFlag = 0x04;
inline constexpr std::uint16_t kOverflowFlag = 0x08;
inline constexpr std::uint16_t kFailureFlags = kInvalidFlag | kDivideByZeroFlag | kOverflowFlag;

inline std::uint16_t FloatStatus() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

// Checked arithmetic: a formula runs between ClearFloatFlags() and a store with
// StoreDouble() (or RaiseFloatFailures() for values kept extended). Division by zero,
// invalid operation and overflow raised in between become the program's Failure. Every
// checked formula clears first, so code between formulas may leave flags up.
//
// Only the failure flags need clearing, and they are down after every test that passed,
// which is where nearly every clear stands; fnclex waits for all x87 work in flight and
// costs several formulas, reading the status word does not. So the clear is made only when
// a failure flag is up.
inline void ClearFloatFlags() {
    if ((FloatStatus() & kFailureFlags) != 0) [[unlikely]] {
        asm volatile("fnclex");
    }
}

// The x87 unit rounds to the full 64-bit mantissa only while its precision control says so.
// Linux starts every thread that way; Windows starts its threads at 53 bits, as for double,
// so a thread that computes figures sets it first (rounding control and masks are kept).
inline void UseExtendedPrecision() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<std::uint16_t>(control | 0x0300);
    asm volatile("fldcw %0" : : "m"(control));
}

// The failure of a status word with at least one failure flag up.
[[noreturn]] void ThrowFloatFailure(std::uint16_t status);

inline void RaiseFloatFailures() {
    const std::uint16_t status = FloatStatus();
    if ((status & kFailureFlags) != 0) [[unlikely]]
        ThrowFloatFailure(status);
}

// Keeps the compiler from moving arithmetic on `value` across the flag calls: the value must
// be complete at this point of the program, an extended one on top of the x87 stack (no
// memory round trip, which costs more than the arithmetic), any other in memory.
template <typename T>
inline T Pinned(T value) {
    if constexpr (std::is_same_v<T, Extended>) {
        asm volatile("" : "+t"(value));
    } else {
        asm volatile("" : "+m"(value));
    }
    return value;
}

// Rounds an extended value to double, as a store to a double variable does, and raises
// the failure of any flag set since the last ClearFloatFlags() (overflow included). The
// rounded value is pinned in memory, so the rounding store happens before the test.
inline double StoreDouble(Extended value) {
    const double stored = Pinned(static_cast<double>(Pinned(value)));
    RaiseFloatFailures();
    return stored;
}

// The correctly rounded extended square root straight from the x87 unit, so that a negative
// argument raises the invalid-operation flag there (the C library's errno handling of sqrtl
// would take it elsewhere).
inline Extended SquareRoot(Extended value) {
    asm("fsqrt" : "+t"(value));
    return value;
}

}  // namespace heatload
