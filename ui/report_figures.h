#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace heatload {

// Rounds a number text of the program ("0,0650844519638958", "-32", "1,5E-5") to `decimals`
// places after the comma, half away from zero, on its decimal digits: the figure a document
// states is the displayed figure rounded, never a binary value printed anew. A carry may
// lengthen the figure (9,9996 → 10,000); a result of zero has no sign. A text that is not a
// finite number ("для ж/д не считается", "INF") comes back as it is.
std::string RoundedText(std::string_view text, int decimals);

// The places after the comma of each unit in the report's results tables and charts.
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

// A number text as the document prints it: the minus sign U+2212 in place of the hyphen, in
// the figure and in its exponent.
QString DocumentNumber(std::string_view text);

}  // namespace heatload
