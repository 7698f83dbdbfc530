#pragma once

// A step's formula line (the formula, the numbers put in and the result) as the report prints
// it: on one line where it fits, else broken after an equals sign, a plus or minus, or a
// multiplication sign outside brackets, with the sign repeated at the start of the new line,
// as a text document breaks a formula (× for a multiplication).

#include <QList>
#include <QString>

namespace heatload {

// A piece of the line in one style, its text plain (not HTML).
struct FormulaRun {
    enum class Style { Plain, Sub, Sup, Bold };
    QString text;
    Style style = Style::Plain;
};
using FormulaText = QList<FormulaRun>;

// The runs as HTML, in one line.
QString FormulaHtml(const FormulaText& runs);
// The runs as HTML in lines no wider than `width`, in the document's layout units at the
// document's font: unchanged where the line fits, else broken at the signs with explicit line
// breaks, each line's spaces no-break, so that a word processor breaks it nowhere else.
QString FormulaLinesHtml(const FormulaText& runs, double width);

}  // namespace heatload
