// The sheets of a report cut from its long page: the pieces that may not be split, then the
// sheets filled with them in order.
#include "report/pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <iterator>

namespace heatload {

// A piece of the long page that goes onto one sheet whole: a paragraph, or a table's row.
struct FlowPiece {
    double top = 0;
    double bottom = 0;
    bool newPart = false;       // begins a sheet
    bool keepWithNext = false;  // a heading, a header row, a picture, a line of a ruleless table
    // A body row of a table with header rows: the band of those rows, drawn again above the
    // row when it begins a sheet, unless it is the first body row, which the header precedes.
    bool repeatsHeader = false;
    double headerTop = 0;
    double headerBottom = 0;
    // The line over the repeated header ("Продолжение таблицы 3") and its height: the table's
    // caption's, whose place it takes; none for a table without a numbered caption.
    QString continued;
    double continuedHeight = 0;
    // Where a piece taller than a sheet may be cut: the ends of its lines that no other line
    // of the piece (a cell beside it) straddles, in order; kept only for such a piece.
    std::vector<double> lineEnds;
};

namespace {

// The number of the table whose caption ("Таблица 3 — …") stands right before it, or whose
// continuation it is ("Продолжение таблицы 3", a long table printed in runs of rows).
QString TableNumber(const QTextBlock& caption) {
    const QString text = caption.text();
    const QString continued = QStringLiteral("Продолжение таблицы ");
    if (text.startsWith(continued)) return text.mid(continued.size());
    const QString kind = QStringLiteral("Таблица ");
    const qsizetype dash = text.indexOf(QStringLiteral(" — "));
    return text.startsWith(kind) && dash > kind.size() ? text.mid(kind.size(), dash - kind.size())
                                                       : QString();
}

// The pieces of a document in the order of its flow.
class Pieces {
  public:
    Pieces(const QTextDocument& document, double shortestSheet)
        : document_(document), layout_(*document.documentLayout()), shortest_(shortestSheet) {
        Frame(*document.rootFrame());
    }
    std::vector<FlowPiece>& All() { return pieces_; }

  private:
    void Frame(const QTextFrame& frame);
    void Block(const QTextBlock& block);
    void Table(const QTextTable& table);
    void Add(FlowPiece piece, int firstPosition, int lastPosition);
    std::vector<double> LineEnds(int firstPosition, int lastPosition) const;

    const QTextDocument& document_;
    const QAbstractTextDocumentLayout& layout_;
    const double shortest_;
    std::vector<FlowPiece> pieces_;
    bool newPart_ = false;         // a page break met before the next piece
    bool keepingOpening_ = false;  // in a flowing section's title, before its first subsection
};

bool BreaksBefore(const QTextFormat& format) {
    return (format.intProperty(QTextFormat::PageBreakPolicy) &
            QTextFormat::PageBreak_AlwaysBefore) != 0;
}

// The piece, with the ends of its lines when it may have to be cut between them.
void Pieces::Add(FlowPiece piece, int firstPosition, int lastPosition) {
    piece.newPart = piece.newPart || newPart_;
    newPart_ = false;
    piece.keepWithNext = piece.keepWithNext || keepingOpening_;
    // A row below a repeated header has the less of the sheet.
    const double above =
        piece.repeatsHeader ? piece.headerBottom - piece.headerTop + piece.continuedHeight : 0;
    if (piece.bottom - piece.top > shortest_ - above)
        piece.lineEnds = LineEnds(firstPosition, lastPosition);
    pieces_.push_back(std::move(piece));
}

void Pieces::Frame(const QTextFrame& frame) {
    if (BreaksBefore(frame.frameFormat())) newPart_ = true;
    if (frame.frameFormat().boolProperty(kFlowingSection)) keepingOpening_ = true;
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child)) {
                Table(*table);
            } else {
                Frame(*child);
            }
        } else if (it.currentBlock().isValid()) {
            Block(it.currentBlock());
        }
    }
}

// A picture (a chart) goes on with its caption below it.
bool IsPicture(const QTextBlock& block) {
    return block.text() == QString(QChar::ObjectReplacementCharacter);
}

// The level of a subsection's heading ("2.1 Исходные данные"), which ends a section's title.
constexpr int kSubsectionLevel = 3;

// An empty paragraph draws nothing (the one after each table lies hidden in its border), so it
// is no piece; its page break passes to the next piece.
void Pieces::Block(const QTextBlock& block) {
    if (BreaksBefore(block.blockFormat())) newPart_ = true;
    if (block.length() <= 1) return;
    const QRectF rect = layout_.blockBoundingRect(block);
    const int level = block.blockFormat().headingLevel();
    if (level == kSubsectionLevel) keepingOpening_ = false;  // the heading keeps with its own
    FlowPiece piece;
    piece.top = rect.top();
    piece.bottom = rect.bottom();
    piece.keepWithNext = level > 0 || IsPicture(block);
    Add(std::move(piece), block.position(), block.position() + block.length() - 1);
}

// A table's rows, each from its top border to the next row's: the cells' first paragraphs give
// where the content of each row begins, inside the cell's padding and borders; the last row
// ends at its tallest cell's content and the same padding and borders. A table without rules
// sets lines out in columns (the title's entries, the signatures) and is kept on one sheet.
void Pieces::Table(const QTextTable& table) {
    const QTextTableFormat format = table.format();
    const double border = format.border();
    const double spacing = format.cellSpacing();
    const double padding = format.cellPadding();
    const int rows = table.rows();
    QList<double> contentTop(rows, 0);
    double lastBottom = 0;
    for (int r = 0; r < rows; ++r) {
        bool first = true;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            const double top = layout_.blockBoundingRect(cell.firstCursorPosition().block()).top();
            contentTop[r] = first ? top : std::min(contentTop[r], top);
            first = false;
            if (r == rows - 1) {
                lastBottom =
                    std::max(lastBottom,
                             layout_.blockBoundingRect(cell.lastCursorPosition().block()).bottom());
            }
        }
    }
    QList<double> cuts(rows + 1, 0);
    for (int r = 0; r < rows; ++r) cuts[r] = contentTop[r] - padding - border - spacing;
    if (rows > 0) cuts[0] -= border;  // the table's own border above its first row
    cuts[rows] = lastBottom + padding + border + spacing + border;
    const int headerRows = std::min(format.headerRowCount(), rows - 1);
    // The paragraph before the first cell's, passing over the empty ones a frame begins with.
    QTextBlock caption = table.document()->findBlock(table.firstPosition()).previous();
    while (caption.isValid() && caption.length() <= 1) caption = caption.previous();
    const QString number = caption.isValid() ? TableNumber(caption) : QString();
    const bool ruleless = border == 0 && !format.borderCollapse();
    for (int r = 0; r < rows; ++r) {
        FlowPiece row;
        row.top = cuts[r];
        row.bottom = cuts[r + 1];
        row.keepWithNext = r < headerRows || (ruleless && r + 1 < rows);
        row.repeatsHeader = headerRows > 0 && r > headerRows;
        row.headerTop = cuts[0];
        row.headerBottom = headerRows > 0 ? cuts[headerRows] : cuts[0];
        if (!number.isEmpty()) {
            row.continued = QStringLiteral("Продолжение таблицы ") + number;
            row.continuedHeight = layout_.blockBoundingRect(caption).height();
        }
        Add(std::move(row), table.cellAt(r, 0).firstPosition(),
            table.cellAt(r, table.columns() - 1).lastPosition());
    }
}

// Lines that meet within this, in layout units, follow one another rather than overlap.
constexpr double kSameLine = 0.01;

// The lines of the text between the positions merged where they overlap: each run's end is
// straddled by no line.
std::vector<double> Pieces::LineEnds(int firstPosition, int lastPosition) const {
    QList<std::pair<double, double>> lines;
    for (QTextBlock block = document_.findBlock(firstPosition);
         block.isValid() && block.position() <= lastPosition; block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr) continue;
        const double top = layout_.blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({top + line.y(), top + line.y() + line.height()});
        }
    }
    std::sort(lines.begin(), lines.end());
    std::vector<double> ends;
    double runEnd = -1;
    for (const auto& [lineTop, lineBottom] : lines) {
        if (runEnd >= 0 && lineTop >= runEnd - kSameLine) ends.push_back(runEnd);
        runEnd = std::max(runEnd, lineBottom);
    }
    if (runEnd >= 0) ends.push_back(runEnd);
    return ends;
}

// How many pieces from `first` fill a sheet of `height` whose flow starts `offset` down (below
// a repeated header or what precedes a flowing section), up to a new part; a heading or header
// row that would end the sheet goes on with what follows, unless it is all the sheet would hold
// and the sheet may not be left without it.
qsizetype SheetEnd(const std::vector<FlowPiece>& pieces, qsizetype first, double top, double offset,
                   double height, bool mayHoldNothing) {
    const auto count = static_cast<qsizetype>(pieces.size());
    qsizetype end = first;
    while (end < count && (end == first || !pieces[end].newPart) &&
           pieces[end].bottom - top + offset <= height) {
        ++end;
    }
    if (end == count || pieces[end].newPart) return end;
    qsizetype kept = end;
    while (kept > first && pieces[kept - 1].keepWithNext) --kept;
    return kept > first || mayHoldNothing ? kept : end;
}

// Where a piece taller than a sheet is cut: at the lowest end of a line between `top` and
// `limit`, so that no line is printed in halves on two sheets; at `limit` when no line ends
// there.
double CutBetweenLines(const FlowPiece& piece, double top, double limit) {
    const auto above = std::upper_bound(piece.lineEnds.begin(), piece.lineEnds.end(), limit);
    if (above == piece.lineEnds.begin()) return limit;
    const double cut = *std::prev(above);
    return cut > top ? cut : limit;
}

}  // namespace

void SetFlowingSection(QTextDocument& document) {
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    format.setProperty(kFlowingSection, true);
    document.rootFrame()->setFrameFormat(format);
}

bool IsFlowingSection(const QTextDocument& document) {
    return document.rootFrame()->frameFormat().boolProperty(kFlowingSection);
}

PageFlow::PageFlow(const QTextDocument& document, double shortestSheet)
    : flowsOn_(IsFlowingSection(document)), gap_(document.firstBlock().blockFormat().topMargin()) {
    Pieces collected(document, shortestSheet);
    pieces_ = std::move(collected.All());
}

PageFlow::~PageFlow() = default;
PageFlow::PageFlow(PageFlow&&) noexcept = default;
PageFlow& PageFlow::operator=(PageFlow&&) noexcept = default;

QList<SheetBands> PageFlow::Sheets(double firstHeight, double height, double firstOffset) const {
    const std::vector<FlowPiece>& pieces = pieces_;
    const auto count = static_cast<qsizetype>(pieces.size());
    QList<SheetBands> sheets;
    qsizetype first = 0;
    double openingTop = count > 0 ? pieces[0].top : 0;  // the opening's, or below its last cut
    while (first < count) {
        const bool firstSheet = sheets.isEmpty();
        const double sheetHeight = firstSheet ? firstHeight : height;
        const FlowPiece& opening = pieces[first];
        SheetBands bands;
        double offset = firstSheet ? firstOffset : 0;
        if (opening.repeatsHeader && !firstSheet) {
            if (!opening.continued.isEmpty()) {
                bands.append({0, opening.continuedHeight, 0, opening.continued});
                offset = opening.continuedHeight;
            }
            bands.append({opening.headerTop, opening.headerBottom, offset});
            offset += opening.headerBottom - opening.headerTop;
        }
        const bool mayHoldNothing = firstSheet && firstOffset > 0;
        const qsizetype end =
            SheetEnd(pieces, first, openingTop, offset, sheetHeight, mayHoldNothing);
        if (end == first && mayHoldNothing) {
            sheets.append(bands);  // it begins on the next sheet
            continue;
        }
        if (end == first) {
            // Taller than the sheet: as much as it holds, the rest on the next sheet.
            const double cut = CutBetweenLines(opening, openingTop,
                                               openingTop + std::max(sheetHeight - offset, 1.0));
            bands.append({openingTop, cut, offset});
            openingTop = cut;
        } else {
            const double bottom = end < count ? pieces[end].top : pieces[end - 1].bottom;
            bands.append({openingTop, bottom, offset});
            first = end;
            if (first < count) openingTop = pieces[first].top;
        }
        sheets.append(bands);
    }
    if (sheets.isEmpty()) sheets.append(SheetBands{});
    return sheets;
}

double FilledHeight(const SheetBands& sheet) {
    double fill = 0;
    for (const PageBand& band : sheet) fill = std::max(fill, band.at + band.bottom - band.top);
    return fill;
}

}  // namespace heatload
