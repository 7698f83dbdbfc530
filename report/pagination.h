#pragma once

// The sheets of a report: its document laid out as one long page and cut between paragraphs
// and table rows, so that no line is printed twice and no row is split, a heading stays with
// what it introduces, a table's header rows repeat on each sheet it continues on, and a new
// part (calculation, results, charts, appendix) begins a sheet, and a section that flows (a
// building's in a summary) goes on below what precedes it, its opening kept together.

#include <QList>
#include <QString>
#include <QTextFormat>
#include <vector>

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

// Set on a frame's format, the root frame's for a document printed as a part of a longer one:
// the frame is a section that goes on below what precedes it rather than begin a sheet, its
// title, up to its first subsection's heading and first row, kept on one sheet.
inline constexpr int kFlowingSection = QTextFormat::UserProperty + 0x200;

// Marks a document printed as a part of a longer one as such a section, as a frame of
// sections in one document is (a building's in a summary), and tells whether it is one.
void SetFlowingSection(QTextDocument& document);
bool IsFlowingSection(const QTextDocument& document);

struct FlowPiece;

// The pieces of a document's long page that its sheets are cut from, taken from its layout, so
// that the sheets can be cut after the layout is gone, on another thread than laid it out.
class PageFlow {
  public:
    // The document laid out at its text width without pages (setTextWidth); the ends of the
    // lines of each piece taller than `shortestSheet` are kept, to cut it between them.
    PageFlow(const QTextDocument& document, double shortestSheet);
    ~PageFlow();
    PageFlow(PageFlow&&) noexcept;
    PageFlow& operator=(PageFlow&&) noexcept;

    // Whether the document is a section that goes on below what precedes it.
    bool FlowsOn() const { return flowsOn_; }
    // The space above the document's first piece, its top margin, kept below what precedes it.
    double Gap() const { return gap_; }
    // The sheets it fills, with the heights of the text area on the first sheet and on the
    // following ones, in layout units, the first sheet's content starting `firstOffset` down.
    // A paragraph or row taller than a sheet is cut where the sheet ends. At least one sheet;
    // the first is empty when what begins the document does not fit below `firstOffset`.
    QList<SheetBands> Sheets(double firstHeight, double height, double firstOffset = 0) const;

  private:
    std::vector<FlowPiece> pieces_;
    bool flowsOn_ = false;
    double gap_ = 0;
};

// The bottom of a sheet's content below the top of its text area, in layout units.
double FilledHeight(const SheetBands& sheet);

}  // namespace heatload
