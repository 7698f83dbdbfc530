// `--digits UNIT=N`: the unit named and its places checked.
#include "app/cli_digits.h"

#include "storage/text_checks.h"

namespace heatload {
namespace {

// The units `--digits` names, as the report's tables head their columns or in plain letters.
struct DigitsUnit {
    const char* plain;
    const char* unit;
    int ReportPrecision::*places;
};
constexpr DigitsUnit kDigitsUnits[] = {
    {"MW", "МВт", &ReportPrecision::megawatts},
    {"Gcal/h", "Гкал/ч", &ReportPrecision::gcalPerHour},
    {"MWh", "МВт·ч", &ReportPrecision::megawattHours},
    {"Gcal", "Гкал", &ReportPrecision::gcal},
    {"m3/h", "нм³/ч", &ReportPrecision::gasPerHour},
    {"m3", "нм³/год", &ReportPrecision::gasPerYear},
};

}  // namespace

// `--digits UNIT=N`: the places after the comma the report's tables give the unit.
void ApplyDigits(ReportPrecision& precision, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    const std::string unit = setting.substr(0, equals);
    const DigitsUnit* found = nullptr;
    for (const DigitsUnit& known : kDigitsUnits) {
        if (unit == known.plain || unit == known.unit) found = &known;
    }
    if (equals == std::string::npos || found == nullptr) {
        throw DigitsProblem{
            "--digits ждет UNIT=N с UNIT из MW, Gcal/h, MWh, Gcal, m3/h, m3 (или МВт, Гкал/ч, "
            "МВт·ч, "
            "Гкал, нм³/ч, нм³/год), а не «" +
            EchoedText(setting) + "»"};
    }
    const std::string places = setting.substr(equals + 1);
    const bool digits = !places.empty() && places.size() <= 2 &&
                        places.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(places) > kMostDecimals) {
        throw DigitsProblem{"--digits " + unit + "= ждет число знаков от 0 до " +
                            std::to_string(kMostDecimals) + ", а не «" + EchoedText(places) + "»"};
    }
    precision.*found->places = std::stoi(places);
}

}  // namespace heatload
