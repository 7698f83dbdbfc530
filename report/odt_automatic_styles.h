#pragma once

// The automatic styles of the ODT's content.xml: the looks of the document's paragraphs, runs
// of text and tables, collected from the whole document before its body is written, so that
// content.xml is written from start to end in order.

#include <QList>
#include <QMap>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamWriter>
#include <tuple>

class QTextDocument;

namespace heatload::odt {

// Walks a frame's paragraphs and tables in the order content.xml lists them; a frame within
// it that is no table is walked into.
template <typename OnBlock, typename OnTable>
void ForEachIn(const QTextFrame& frame, const OnBlock& onBlock, const OnTable& onTable) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child)) {
                onTable(*table);
            } else {
                ForEachIn(*child, onBlock, onTable);
            }
        } else if (it.currentBlock().isValid()) {
            onBlock(it.currentBlock());
        }
    }
}

// The paragraphs of a table's cell, with the cell.
template <typename OnBlock>
void ForEachInCell(const QTextTableCell& cell, const OnBlock& onBlock) {
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentBlock().isValid()) onBlock(it.currentBlock());
    }
}

// The style of a table's column: "Table3.B".
QString ColumnStyle(const QString& table, qsizetype column);
// The name of the document's n-th table, from 1.
QString TableName(qsizetype number);

// How a document's first paragraph begins content.xml's body: as the whole document's, on the
// first sheet, or as a later part's: on a page of its own (a run of the summary's table), or
// below the part before (a building's section of a summary), on a new page only when turned
// otherwise.
enum class PartStart { First, NewPage, Flowing };

class AutomaticStyles {
  public:
    explicit AutomaticStyles(const QTextDocument& document);
    // Styles collected a part at a time, for content.xml written a part at a time.
    AutomaticStyles() = default;
    void Add(const QTextDocument& part, PartStart start);
    // The part whose paragraphs Paragraph names next.
    void BeginPart(const QTextDocument& part, PartStart start);

    // A paragraph's style: an automatic one for a page break, centring or a figure's right
    // alignment, else its named one.
    QString Paragraph(const QTextBlock& block, bool inCell) const;
    // A run's automatic style; empty for text that looks as its paragraph's.
    QString Text(const QTextCharFormat& format) const;
    // The automatic-styles element's content.
    void Write(QXmlStreamWriter& xml) const;

    // How a run of text differs from its paragraph's.
    struct TextLook {
        bool bold = false;
        bool italic = false;
        QTextCharFormat::VerticalAlignment position = QTextCharFormat::AlignNormal;
        double points = 0;  // 0: the paragraph's size
        bool operator<(const TextLook& other) const {
            return std::tie(bold, italic, position, points) <
                   std::tie(other.bold, other.italic, other.position, other.points);
        }
        bool Plain() const;
    };
    // A paragraph's own look: its named style, a page break before it, its alignment.
    struct ParagraphLook {
        QString parent;
        bool pageBreak = false;
        bool centred = false;
        bool right = false;
        // The page style a part's first paragraph opens: "First" for the document's first
        // sheet, a landscape one for a table too wide for upright sheets and "Standard" for the
        // upright part after it; empty where the page style goes on.
        QString master;
        bool operator<(const ParagraphLook& other) const {
            return std::tie(parent, pageBreak, centred, right, master) <
                   std::tie(other.parent, other.pageBreak, other.centred, other.right,
                            other.master);
        }
        bool Own() const { return pageBreak || centred || right || !master.isEmpty(); }
    };

  private:
    void Add(const QTextBlock& block, bool inCell);
    ParagraphLook LookOf(const QTextBlock& block, bool inCell) const;
    void WriteParagraphStyles(QXmlStreamWriter& xml) const;
    void WriteTextStyles(QXmlStreamWriter& xml) const;
    void WriteTableStyles(QXmlStreamWriter& xml) const;

    QMap<TextLook, QString> textStyles_;
    QMap<ParagraphLook, QString> paragraphStyles_;
    QList<QList<double>> tableColumnsMm_;  // each table's column widths, in document order
    PartStart start_ = PartStart::First;
    QString master_ = QStringLiteral("First");  // the page style the part's opening opens
    bool landscape_ = false;                    // the part's sheets, and so far the last part's
};

}  // namespace heatload::odt
