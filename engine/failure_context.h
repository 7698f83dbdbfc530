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

}  // namespace heatload
