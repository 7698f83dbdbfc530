#pragma once

// The report's page and type, the same for the PDF, the printer and the ODT, so that a word
// processor breaks the pages where the PDF does as far as its layout allows.

#include <QMarginsF>

namespace heatload {

inline constexpr double kPageWidthMm = 210;   // A4
inline constexpr double kPageHeightMm = 297;
inline constexpr double kMarginLeftMm = 20;   // the binding edge
inline constexpr double kMarginOtherMm = 15;  // top, right and bottom
inline constexpr QMarginsF kPageMarginsMm{kMarginLeftMm, kMarginOtherMm, kMarginOtherMm, kMarginOtherMm};
inline constexpr double kTextWidthMm = kPageWidthMm - kMarginLeftMm - kMarginOtherMm;
inline constexpr const char* kDocumentFont = "DejaVu Sans";
inline constexpr double kDocumentPoints = 9;

}  // namespace heatload
