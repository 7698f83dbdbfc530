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

namespace heatload {
namespace {

// A piece of the long page that goes onto one sheet whole: a paragraph, or a table's row.
struct Piece {
    double top = 0;
    double bottom = 0;
    bool newPart = false;       // begins a sheet
    bool keepWithNext = false;  // a heading, or a header row of a table
    // A body row of a table with header rows: the band of those rows, drawn again above the
    // row when it begins a sheet, unless it is the first body row, which the header precedes.
    bool repeatsHeader = false;
    double headerTop = 0;
    double headerBottom = 0;
    // The line over the repeated header ("Продолжение таблицы 3") and its height: the table's
    // caption's, whose place it takes; none for a table without a numbered caption.
    QString continued;
    double continuedHeight = 0;
    // The document positions of its text, whose lines a piece taller than a sheet is cut between.
    int firstPosition = 0;
    int lastPosition = 0;
};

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
    explicit Pieces(const QTextDocument& document) : layout_(*document.documentLayout()) {
        Frame(*document.rootFrame());
    }
    QList<Piece>& All() { return pieces_; }

  private:
    void Frame(const QTextFrame& frame);
    void Block(const QTextBlock& block);
    void Table(const QTextTable& table);
    void Add(Piece piece);

    const QAbstractTextDocumentLayout& layout_;
    QList<Piece> pieces_;
    bool newPart_ = false;  // a page break met before the next piece
};

bool BreaksBefore(const QTextFormat& format) {
    return (format.intProperty(QTextFormat::PageBreakPolicy) &
            QTextFormat::PageBreak_AlwaysBefore) != 0;
}

void Pieces::Add(Piece piece) {
    piece.newPart = piece.newPart || newPart_;
    newPart_ = false;
    pieces_.append(piece);
}

void Pieces::Frame(const QTextFrame& frame) {
    if (BreaksBefore(frame.frameFormat())) newPart_ = true;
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

// An empty paragraph draws nothing (the one after each table lies hidden in its border), so it
// is no piece; its page break passes to the next piece.
void Pieces::Block(const QTextBlock& block) {
    if (BreaksBefore(block.blockFormat())) newPart_ = true;
    if (block.length() <= 1) return;
    const QRectF rect = layout_.blockBoundingRect(block);
    Piece piece;
    piece.top = rect.top();
    piece.bottom = rect.bottom();
    piece.keepWithNext = block.blockFormat().headingLevel() > 0;
    piece.firstPosition = block.position();
    piece.lastPosition = block.position() + block.length() - 1;
    Add(piece);
}

// A table's rows, each from its top border to the next row's: the cells' first paragraphs give
// where the content of each row begins, inside the cell's padding and borders; the last row
// ends at its tallest cell's content and the same padding and borders.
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
    for (int r = 0; r < rows; ++r) {
        Piece row;
        row.top = cuts[r];
        row.bottom = cuts[r + 1];
        row.keepWithNext = r < headerRows;
        row.repeatsHeader = headerRows > 0 && r > headerRows;
        row.headerTop = cuts[0];
        row.headerBottom = headerRows > 0 ? cuts[headerRows] : cuts[0];
        row.firstPosition = table.cellAt(r, 0).firstPosition();
        row.lastPosition = table.cellAt(r, table.columns() - 1).lastPosition();
        if (!number.isEmpty()) {
            row.continued = QStringLiteral("Продолжение таблицы ") + number;
            row.continuedHeight = layout_.blockBoundingRect(caption).height();
        }
        Add(row);
    }
}

// How many pieces from `first` fill a sheet of `height` whose flow starts `offset` down (below
// a repeated header), up to a new part; a heading or header row that would end the sheet goes
// on with what follows, unless it is all the sheet would hold.
qsizetype SheetEnd(const QList<Piece>& pieces, qsizetype first, double offset, double height) {
    const double top = pieces[first].top;
    qsizetype end = first;
    while (end < pieces.size() && (end == first || !pieces[end].newPart) &&
           pieces[end].bottom - top + offset <= height) {
        ++end;
    }
    if (end == pieces.size() || pieces[end].newPart) return end;
    qsizetype kept = end;
    while (kept > first && pieces[kept - 1].keepWithNext) --kept;
    return kept > first ? kept : end;
}

// Lines that meet within this, in layout units, follow one another rather than overlap.
constexpr double kSameLine = 0.01;

// Where a piece taller than a sheet is cut: at the lowest end of a line above `limit` that no
// other line of the piece (a cell beside it) straddles, so that no line is printed in halves on
// two sheets; at `limit` when no line ends above it.
double CutBetweenLines(const QTextDocument& document, const Piece& piece, double limit) {
    QList<std::pair<double, double>> lines;
    for (QTextBlock block = document.findBlock(piece.firstPosition);
         block.isValid() && block.position() <= piece.lastPosition; block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr) continue;
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({top + line.y(), top + line.y() + line.height()});
        }
    }
    // The lines merged where they overlap: each run's end is straddled by no line.
    std::sort(lines.begin(), lines.end());
    double cut = piece.top;
    double runEnd = -1;
    for (const auto& [lineTop, lineBottom] : lines) {
        if (lineTop >= runEnd - kSameLine && runEnd > cut && runEnd <= limit) cut = runEnd;
        if (lineTop > limit) break;
        runEnd = std::max(runEnd, lineBottom);
    }
    if (runEnd > cut && runEnd <= limit) cut = runEnd;
    return cut > piece.top ? cut : limit;
}

}  // namespace

QList<SheetBands> Paginate(const QTextDocument& document, double firstHeight, double height) {
    Pieces collected(document);
    QList<Piece>& pieces = collected.All();
    QList<SheetBands> sheets;
    qsizetype first = 0;
    while (first < pieces.size()) {
        const double sheetHeight = sheets.isEmpty() ? firstHeight : height;
        Piece& opening = pieces[first];
        SheetBands bands;
        double offset = 0;
        if (opening.repeatsHeader && !sheets.isEmpty()) {
            if (!opening.continued.isEmpty()) {
                bands.append({0, opening.continuedHeight, 0, opening.continued});
                offset = opening.continuedHeight;
            }
            bands.append({opening.headerTop, opening.headerBottom, offset});
            offset += opening.headerBottom - opening.headerTop;
        }
        const qsizetype end = SheetEnd(pieces, first, offset, sheetHeight);
        if (end == first) {
            // Taller than the sheet: as much as it holds, the rest on the next sheet.
            const double cut = CutBetweenLines(document, opening,
                                               opening.top + std::max(sheetHeight - offset, 1.0));
            bands.append({opening.top, cut, offset});
            opening.top = cut;
            opening.newPart = false;
        } else {
            const double bottom = end < pieces.size() ? pieces[end].top : pieces[end - 1].bottom;
            bands.append({opening.top, bottom, offset});
            first = end;
        }
        sheets.append(bands);
    }
    if (sheets.isEmpty()) sheets.append(SheetBands{});
    return sheets;
}

}  // namespace heatload
