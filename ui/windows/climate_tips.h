#pragma once

// The climate fields' tooltips: the directory's row each value came from.

#include "storage/buildings_document.h"

namespace heatload {

class ClimateLibrary;
class WindowFields;

// Each climate field of the main window that holds its value from the row of the building's
// climate source says so in its tooltip ("Из справочника: СП 131.13330.2012, табл. 3.1,
// «Тверь» (Тверская область)"); the others have none.
void ShowClimateTips(const WindowFields& fields, const Building& building,
                     const ClimateLibrary& library);

}  // namespace heatload
