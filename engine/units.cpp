// The conversion between Gcal and MW that every load formula and the report use.
#include "engine/units.h"

namespace heatload {

double GcalToMW(double gcal) {
    ClearFloatFlags();
    return StoreDouble(Pinned<Extended>(gcal) * kGcalToMWNumerator / kGcalToMWDenominator);
}

Extended MegawattsToGcal(Extended megawatts) {
    ClearFloatFlags();
    const Extended gcal = Pinned(Pinned(megawatts) * kGcalToMWDenominator / kGcalToMWNumerator);
    RaiseFloatFailures();
    return gcal;
}

}  // namespace heatload
