#pragma once

// The worked runs every layer's tests check against: the figures a run of the default building
// and of the administrative building of 12000 m³ must display, worked out once by hand from
// the method's formulas and tables, digit for digit.

#include <span>
#include <string_view>

#include "engine/fields.h"
#include "engine/sheet.h"

namespace heatload::worked {

struct FieldText {
    Field field;
    std::string_view text;
};

// Every field the default run writes.
inline constexpr FieldText kDefaultRun[] = {
    {Field::MainEdit1, "18"},
    {Field::MainEdit8, "0,0650844519638958"},
    {Field::MainEdit9, "для ж/д не считается"},
    {Field::MainEdit10, "0,0363715277777778"},
    {Field::MainEdit19, "0,0211616161616162"},
    {Field::MainEdit13, "131,210255159214"},
    {Field::MainEdit14, "0"},
    {Field::MainEdit15, "232,513257575758"},
    {Field::MainEdit21, "363,723512734972"},
    {Field::MainEdit16, "15657,5483483549"},
    {Field::MainEdit17, "0"},
    {Field::MainEdit18, "27746,2121212122"},
    {Field::MainEdit20, "43403,7604695671"},
    {Field::MainEdit22, "7,76664104581095"},
    {Field::MainEdit23, "0"},
    {Field::MainEdit24, "6,86553030303031"},
    {Field::MainEdit25, "14,6321713488413"},
};
// The coefficients the default run logs: α, q_o, q_v, K_ir, K_tp, β.
inline constexpr std::string_view kDefaultSheet[kCoefficientCount] = {
    "0,98", "0,53", "0", "0,0766233255648602", "0,25", "0,8"};

// The administrative building (purpose 1) of 12000 m³, every other input at its default.
inline constexpr FieldText kOfficeRun[] = {
    {Field::MainEdit1, "20"},
    {Field::MainEdit8, "0,282178735019825"},
    {Field::MainEdit9, "0,0540923413333333"},
    {Field::MainEdit13, "586,063526579636"},
    {Field::MainEdit14, "112,345632"},
    {Field::MainEdit21, "930,922416155394"},
    {Field::MainEdit22, "33,6728800739648"},
    {Field::MainEdit23, "6,45493333333333"},
    {Field::MainEdit25, "46,9933437103284"},
};
inline constexpr std::string_view kOfficeSheet[kCoefficientCount] = {
    "0,98", "0,368", "0,076", "0,0773436990424557", "0,25", "0,8"};

// The figure a worked run gives a field.
inline std::string_view TextOf(std::span<const FieldText> run, Field field) {
    for (const FieldText& expected : run) {
        if (expected.field == field) return expected.text;
    }
    return {};
}

}  // namespace heatload::worked
