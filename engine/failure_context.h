#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/fields.h"
#include "engine/tables.h"

namespace heatload {

// The steps of the calculation run, as a stopped run names the one it stopped at.
enum class RunStep {
    Alpha,
    Characteristics,
    IndoorTemperature,
    Infiltration,
    HeatingLoad,
    VentilationLoad,
    HotWaterLoad,
    AnnualHeating,
    AnnualVentilation,
    AnnualHotWater,
    AnnualGasHeating,
    AnnualGasVentilation,
    AnnualGasHotWater,
    AnnualGasTotal,
    AnnualLoadTotal,
    HourlyGasHeating,
    HourlyGasVentilation,
    HourlyGasHotWater,
    HourlyGasTotal,
};

// The informative line of the error box for a run that stopped at `step`: the step and the
// fields involved with their texts, for example "Расчет остановлен при расчете расхода газа на
// отопление: «Теплотворная способность газа (низшая)» = 0, …". `unreadable` is the field whose
// text did not read as a number, if that is what stopped the run.
std::string DescribeStop(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                         const ReferenceGrids& grids);

}  // namespace heatload
