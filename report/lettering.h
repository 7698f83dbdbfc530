#pragma once

// The lettering of the sheets' title block in the sizes of ГОСТ 2.304, where the size is the
// height of the capital letters in millimetres: an entry in the largest size its cell holds,
// down to size 1,8 and never below; narrowed to no less than three quarters of its width, as the
// standard's narrow type is; and, too long even so, shortened with "…", the whole entry then
// standing in the report's title section. The PDF and the ODT letter each cell alike.

#include <QString>
#include <QStringList>

namespace heatload {

inline constexpr double kLetteringLarge = 2.5;  // captions, names and dates where they fit
inline constexpr double kLetteringSmall = 1.8;  // the smallest size the block is lettered in
inline constexpr double kNarrowest = 0.75;      // the narrowest the letters are drawn

// How a cell's entry is lettered: its lines, the size and the width of the letters.
struct Lettering {
    QStringList lines;
    double size = kLetteringLarge;  // the height of the capitals, mm
    double scale = 1;               // the letters' width, a share of their own
    bool shortened = false;         // the entry did not fit and ends with "…"
    double EmMm() const;            // the font's size for this height of capitals
    double LineMm() const;          // the height of one of its lines
};

// The entry lettered in a cell's text area of `widthMm` by `heightMm`, from size `largest` down.
Lettering FitLettering(const QString& text, double widthMm, double heightMm,
                       double largest = kLetteringLarge);

// The text area of a block's cell: its lines and columns less the padding on each side.
inline constexpr double kCellPaddingXMm = 0.6;
inline constexpr double kCellPaddingYMm = 0.2;

// The width of a text in the document's font at a font size of `emMm`, in millimetres.
double TextWidthMm(const QString& text, double emMm, bool bold = false);

}  // namespace heatload
