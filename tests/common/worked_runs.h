#pragma once

// The worked runs every layer's tests check against: the figures a run of the default building
// and of the administrative building of 12000 m³ must display, worked out once by hand from
// the method's formulas and tables, digit for digit.

#include <span>
#include <string_view>

#include "engine/fields.h"
#include "engine/quantities.h"
#include "engine/technical_sheet.h"

namespace heatload::worked {

struct FieldText {
    Field field;
    std::string_view text;
};

// Every field the default run writes.
inline constexpr FieldText kDefaultRun[] = {
    {qty::t_j, "18"},
    {qty::Q_o, "0,0650844519638958"},
    {qty::Q_v, "для ж/д не считается"},
    {qty::Q_hw, "0,0363715277777778"},
    {qty::Q_hws, "0,0211616161616162"},
    {qty::Q_o_year, "131,210255159214"},
    {qty::Q_v_year, "0"},
    {qty::Q_hw_year, "232,513257575758"},
    {qty::Q_year, "363,723512734972"},
    {qty::B_o_year, "15657,5483483549"},
    {qty::B_v_year, "0"},
    {qty::B_hw_year, "27746,2121212122"},
    {qty::B_year, "43403,7604695671"},
    {qty::B_o, "7,76664104581095"},
    {qty::B_v, "0"},
    {qty::B_hw, "6,86553030303031"},
    {qty::B, "14,6321713488413"},
};
// The coefficients the default run logs: α, q_o, q_v, K_ir, K_tp, β.
inline constexpr std::string_view kDefaultSheet[kCoefficientCount] = {
    "0,98", "0,53", "0", "0,0766233255648602", "0,25", "0,8"};

// The administrative building (purpose 1) of 12000 m³, every other input at its default.
inline constexpr FieldText kOfficeRun[] = {
    {qty::t_j, "20"},
    {qty::Q_o, "0,282178735019825"},
    {qty::Q_v, "0,0540923413333333"},
    {qty::Q_o_year, "586,063526579636"},
    {qty::Q_v_year, "112,345632"},
    {qty::Q_year, "930,922416155394"},
    {qty::B_o, "33,6728800739648"},
    {qty::B_v, "6,45493333333333"},
    {qty::B, "46,9933437103284"},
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
