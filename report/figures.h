#pragma once

// The figures a document states: the displayed texts rounded on their decimal digits, and
// written with the minus sign.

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

// A number text as the document prints it: the minus sign U+2212 in place of the hyphen, in
// the figure and in its exponent.
QString DocumentNumber(std::string_view text);

// A document's figure with the digits of its whole part grouped by thousands, a no-break space
// between the groups, from four digits on: "238 056", "1 234,5", "−12 000". Its decimals, and a
// text that is no figure, stay as they are.
QString GroupedFigure(const QString& figure);

// A displayed figure rounded for the document, with the minus sign and its digits grouped.
QString RoundedFigure(std::string_view text, int places);

// Rounds a number text to `digits` significant digits, but to no fewer than `places` after the
// comma and never into its whole part (43403,76 → 43404), as RoundedText does; a text that
// carries no more places than that stays as it is (0,98, 2000), so that no zeros are added.
std::string SignificantText(std::string_view text, int digits, int places);

}  // namespace heatload
