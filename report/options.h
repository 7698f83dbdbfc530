#pragma once

// The report's options as data: the places after the comma of each unit in its results
// tables and charts, how the steps put their figures into the formulas, and the sheets' frame. The
// windows' dialog and the command line both fill them.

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

// The figures the steps put into their formulas and give as their results.
enum class Substitution {
    Rounded,  // to four significant digits, and to no fewer places than the tables give the unit
    Exact,    // every digit the program displays
};
// The significant digits of a rounded figure in a step.
inline constexpr int kStepDigits = 4;

struct ReportOptions {
    ReportPrecision precision;
    Substitution substitution = Substitution::Rounded;
    // Every sheet in the frame with the title block of design documentation; else numbered
    // "Лист N из M" at the foot.
    bool frame = false;
    friend bool operator==(const ReportOptions&, const ReportOptions&) = default;
};

}  // namespace heatload
