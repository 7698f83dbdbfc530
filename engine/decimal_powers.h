#pragma once

// The powers of ten that reading and writing number text share: exact in the extended
// precision up to 10^27, so that one product or quotient with them rounds correctly.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/fpu.h"

namespace heatload::decimal {

inline constexpr int kFastPathMaxPower = 27;  // 10^27 is exact in a 64-bit mantissa

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Number, std::size_t count>
constexpr std::array<Number, count> PowersOfTen() {
    std::array<Number, count> powers{};
    Number power = 1;
    for (Number& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

inline constexpr auto kPowersOfTen =
    PowersOfTen<Extended, kFastPathMaxPower + 1>();  // exact up to 10^27
inline constexpr auto kIntegerPowersOfTen = PowersOfTen<std::uint64_t, 16>();

constexpr Extended PowerOfTen(int exponent) { return kPowersOfTen[exponent]; }

}  // namespace heatload::decimal
