#pragma once

// The sheets of a report: its document laid out as one long page and cut between paragraphs
// and table rows, so that no line is printed twice and no row is split, a heading stays with
// what it introduces, a table's header rows repeat on each sheet it continues on, and a new
// part (calculation, results, charts, appendix, a building's section) begins a sheet.

#include <QList>
#include <QString>

class QTextDocument;

namespace heatload {

// A band of the long page, from `top` to `bottom` in the document's layout units, drawn on its
// sheet `at` below the top of the text area.
struct PageBand {
    double top = 0;
    double bottom = 0;
    double at = 0;
    // Over a table's header rows repeated on a sheet: "Продолжение таблицы 3", drawn in the
    // band's height above them; the band then holds no part of the page.
    QString continued = {};
};
// One sheet: the header rows of a table it continues, if any, then its part of the flow.
using SheetBands = QList<PageBand>;

// The heights of the text area on the document's first sheet and on the following ones, in
// layout units; the document laid out at its text width without pages (setTextWidth). A
// paragraph or row taller than a sheet is cut where the sheet ends. At least one sheet.
QList<SheetBands> Paginate(const QTextDocument& document, double firstHeight, double height);

}  // namespace heatload
