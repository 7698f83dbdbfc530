#pragma once

// The report's options as data: the places after the comma of each unit in its results
// tables and charts. The windows' dialog and the command line both fill it.

namespace heatload {

struct ReportPrecision {
    int megawatts = 3;      // МВт
    int gcalPerHour = 3;    // Гкал/ч
    int megawattHours = 1;  // МВт·ч
    int gcal = 1;           // Гкал
    int gasPerHour = 1;     // нм³/ч
    int gasPerYear = 0;     // нм³
    friend bool operator==(const ReportPrecision&, const ReportPrecision&) = default;
};
// The most places a user may ask for: the displayed figures carry 15 significant digits.
inline constexpr int kMostDecimals = 15;

}  // namespace heatload
