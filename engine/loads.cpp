// The load and gas formulas of the method of specific indicators.
#include "engine/loads.h"

#include "engine/units.h"

namespace heatload {
namespace {

// Scales an hourly load to a period by degree-days: load × 24 h × days × (tj − tm) / (tj − to).
// With load 1, tj 20, to −20, tm 0 and 200 days: 20 × 24 × 200 / 40 = 2400. Equal tj and to divide
// by zero, which StoreDouble raises as Failure.
double DegreeDays(double load, double tj, double to, double tm, double days) {
    ClearFloatFlags();
    const Extended q = Pinned<Extended>(load), j = Pinned<Extended>(tj);
    return StoreDouble((j - Pinned<Extended>(tm)) * (q * 24) * Pinned<Extended>(days) /
                       (j - Pinned<Extended>(to)));
}

}  // namespace

double QTN(double alpha, double volume, double qo, double tj, double to, double kir) {
    ClearFloatFlags();
    // Left-to-right product in extended precision; the division by 1000000 gives the Gcal/h that
    // GcalToMW takes.
    const Extended g = (Pinned<Extended>(tj) - Pinned<Extended>(to)) * (1 + Pinned<Extended>(kir)) *
                       Pinned<Extended>(qo) * Pinned<Extended>(volume) * Pinned<Extended>(alpha) /
                       1000000;
    return GcalToMW(StoreDouble(g));
}

double QVN(double alpha, double volume, double qv, double tj, double to) {
    ClearFloatFlags();
    const Extended g = Pinned<Extended>(alpha) * Pinned<Extended>(volume) * Pinned<Extended>(qv) *
                       (Pinned<Extended>(tj) - Pinned<Extended>(to)) / 1000000;
    return GcalToMW(StoreDouble(g));
}

// GodQTN and GodQVN share the same degree-day formula.
double GodQTN(double load, double tj, double to, double tm, double days) {
    return DegreeDays(load, tj, to, tm, days);
}

double GodQVN(double load, double tj, double to, double tm, double days) {
    return DegreeDays(load, tj, to, tm, days);
}

// The mains water is heated to 55 °C for the base load, whatever the hot-water temperatures.
constexpr int kHotWaterBaseTemperature = 55;

double HotWaterBaseLoad(std::int32_t consumers, double norm, double coldHeating,
                        double hoursPerDay) {
    ClearFloatFlags();
    // For 100 consumers, norm 120, mains water at 5 °C and 24 hours: 100 × 120 × 50 / 24 / 10⁶ =
    // 0.025 Gcal/h. Zero hours raises Failure.
    return StoreDouble(Pinned<Extended>(consumers) * Pinned<Extended>(norm) *
                       (kHotWaterBaseTemperature - Pinned<Extended>(coldHeating)) /
                       Pinned<Extended>(hoursPerDay) / 1000000);
}

double GodQGVS(double qhw, double qhws, double daysHeating, double daysNonHeating) {
    ClearFloatFlags();
    return StoreDouble(Pinned<Extended>(qhw) * 24 * Pinned<Extended>(daysHeating) +
                       Pinned<Extended>(qhws) * 24 * Pinned<Extended>(daysNonHeating));
}

double GodRashGaas(double load, double efficiency, double calorificValue) {
    ClearFloatFlags();
    // Efficiency is a percentage, so 1 MW at 90 % and 36 MJ/nm³ gives 1 / 32.4 × 3600 ≈ 111 nm³/h.
    return StoreDouble(Pinned<Extended>(load) /
                       (Pinned<Extended>(calorificValue) * Pinned<Extended>(efficiency) / 100) *
                       3600);
}

}  // namespace heatload
