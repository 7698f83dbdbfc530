#pragma once

// The report's page and type, the same for the PDF, the printer and the ODT, so that a word
// processor breaks the pages where the PDF does as far as its layout allows.

#include <QMarginsF>

namespace heatload {

inline constexpr double kPageWidthMm = 210;  // A4
inline constexpr double kPageHeightMm = 297;
inline constexpr double kMarginLeftMm = 20;   // the binding edge
inline constexpr double kMarginOtherMm = 15;  // top, right and bottom
inline constexpr QMarginsF kPageMarginsMm{kMarginLeftMm, kMarginOtherMm, kMarginOtherMm,
                                          kMarginOtherMm};
inline constexpr double kTextWidthMm = kPageWidthMm - kMarginLeftMm - kMarginOtherMm;
// The frame of a sheet of design documentation: a line 20 mm from the left edge, where the
// sheets are bound, and 5 mm from the others; the text 5 mm inside it at the sides. The title block
// stands in the frame's bottom right corner, 185 mm wide: 40 mm high on the first sheet, 15 mm on
// the following ones.
inline constexpr double kFrameLeftMm = 20;
inline constexpr double kFrameOtherMm = 5;
inline constexpr double kFrameGapMm = 5;
// The text stands farther from the frame's top line and from the title block, as a text
// document of design documentation asks (ГОСТ 2.105: no less than 10 mm).
inline constexpr double kFrameTextGapMm = 10;
inline constexpr double kStampWidthMm = 185;
inline constexpr double kFirstStampHeightMm = 40;
inline constexpr double kStampHeightMm = 15;
inline constexpr const char* kDocumentFont = "DejaVu Sans";
inline constexpr double kDocumentPoints = 9;

}  // namespace heatload
