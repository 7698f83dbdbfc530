#pragma once

// The load and gas formulas of the method, each a function of its inputs.

#include <cstdint>

#include "engine/fpu.h"

namespace heatload {

// The load and gas formulas. Products are taken left to right in extended precision and
// each result is rounded to double; a floating-point failure raises Failure.
// The factor 4190 / 3600 turns Gcal/h into MW (engine/units.h). The engine's own header: the
// windows reach the loads only through the run.

// Hourly heating load, MW.
double QTN(double alpha, double volume, double qo, double tj, double to, double kir);
// Hourly supply-ventilation load, MW.
double QVN(double alpha, double volume, double qv, double tj, double to);
// Annual heating load, MW·h.
double GodQTN(double load, double tj, double to, double tm, double days);
// Annual ventilation load, MW·h (the same degree-day formula).
double GodQVN(double load, double tj, double to, double tm, double days);
// Hourly base load of hot-water supply Q_hm, Gcal/h: N × a × (55 − t_c) / T / 10⁶, the mains
// water heated to 55 °C whatever the hot-water temperatures.
double HotWaterBaseLoad(std::int32_t consumers, double norm, double coldHeating,
                        double hoursPerDay);
// Annual hot-water load, MW·h, from the heating and non-heating period hourly loads.
double GodQGVS(double qhw, double qhws, double daysHeating, double daysNonHeating);
// Gas for a load in MW (nm³/h) or an annual figure in MW·h (nm³).
double GodRashGaas(double load, double efficiency, double calorificValue);

}  // namespace heatload
