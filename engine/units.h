#pragma once

// The conversion between Гкал/ч and МВт.

#include "engine/fpu.h"

namespace heatload {

// 1 kcal = 4.19 kJ, so a load of G Gcal/h is G × 4190 / 3600 MW, and an annual figure of
// G Gcal is G × 4190 / 3600 MW·h.
inline constexpr int kGcalToMWNumerator = 4190;
inline constexpr int kGcalToMWDenominator = 3600;

// Gcal/h to MW: (G × 4190) / 3600 in extended precision, rounded to double.
double GcalToMW(double gcal);

// A load in MW as Gcal/h, or an annual figure in MW·h as Gcal: × 3600 / 4190, extended.
Extended MegawattsToGcal(Extended megawatts);

}  // namespace heatload
