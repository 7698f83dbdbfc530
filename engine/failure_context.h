#pragma once

// Where a stopped calculation run stopped, in words for the error box.

#include <optional>
#include <string>
#include <string_view>

#include "engine/fields.h"
#include "engine/steps.h"
#include "engine/tables.h"

namespace heatload {

// The informative line of the error box for a run that stopped at `step`: the step and the
// fields involved with their texts, for example "Расчет остановлен при расчете расхода газа на
// отопление: «Теплотворная способность газа (низшая)» = 0, …". `unreadable` is the field whose
// text did not read as a number, if that is what stopped the run.
std::string DescribeStop(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                         const ReferenceGrids& grids);

// The same stop in one line for the status bar, the reason in Russian first: "Расчет
// остановлен: " and the field or the table that explains it, or the engine's own message
// (`message`, the failure's), or else the informative line without its full stop.
std::string StopReason(RunStep step, std::optional<Field> unreadable, const FieldAccess& fields,
                       const ReferenceGrids& grids, std::string_view message);

}  // namespace heatload
