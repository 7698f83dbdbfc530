// The sheets' entries from the title block, kept in the document, and the sheets' text area.
#include "report/printed_sheet.h"

#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>

#include "report/page.h"
#include "report/title.h"
#include "report/utf8.h"
#include "storage/text_checks.h"

namespace heatload {
namespace {

// The stamp's properties of the root frame's format.
enum StampProperty {
    // The stamp's ten properties count up from UserProperty + 0x100, clear of kFlowingSection at
    // UserProperty + 0x200, which the same root frame format may carry.
    kFramed = QTextFormat::UserProperty + 0x100,
    kDesignation,
    kObject,
    kDocumentName,
    kStage,
    kOrganisation,
    kNames,
    kDate,
    kHasStamp,
    kLandscape,
};

}  // namespace

// Each entry from the title is trimmed and its control characters escaped. The document's name is
// always kStampDocumentName, whatever the title says. The date is set only when the calculation
// time is valid; otherwise it stays as SheetStamp has it.
SheetStamp StampOf(const ReportTitle& title, bool framed) {
    // Control characters typed into the details are shown escaped here as in the title section.
    const auto entry = [](const QString& text) {
        return FromUtf8(EscapedControls(ToUtf8(text.trimmed())));
    };
    SheetStamp stamp;
    stamp.framed = framed;
    stamp.designation = entry(title.designation);
    stamp.object = entry(title.object);
    stamp.document = FromUtf8(kStampDocumentName);
    stamp.stage = entry(title.stage);
    stamp.organisation = entry(title.organisation);
    // StampOf(document) reads these names back by index, in this order: author, checker, norm
    // controller, approver.
    stamp.names = {entry(title.author), entry(title.checker), entry(title.normController),
                   entry(title.approver)};
    if (title.calculated.isValid())
        stamp.date = title.calculated.date().toString(QStringLiteral("dd.MM.yy"));
    return stamp;
}

// The existing root frame format is copied and changed, so its other properties, such as the
// orientation and the flowing-section mark, are kept. kHasStamp tells StampOf(document) that the
// rest were set.
void SetStamp(QTextDocument& document, const SheetStamp& stamp) {
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    format.setProperty(kHasStamp, true);
    format.setProperty(kFramed, stamp.framed);
    format.setProperty(kDesignation, stamp.designation);
    format.setProperty(kObject, stamp.object);
    format.setProperty(kDocumentName, stamp.document);
    format.setProperty(kStage, stamp.stage);
    format.setProperty(kOrganisation, stamp.organisation);
    format.setProperty(kNames, QStringList(stamp.names.begin(), stamp.names.end()));
    format.setProperty(kDate, stamp.date);
    document.rootFrame()->setFrameFormat(format);
}

SheetStamp StampOf(const QTextDocument& document) {
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    SheetStamp stamp;
    // A document never stamped gives the stamp as SheetStamp constructs it, with no property read.
    if (!format.boolProperty(kHasStamp)) return stamp;
    stamp.framed = format.boolProperty(kFramed);
    stamp.designation = format.stringProperty(kDesignation);
    stamp.object = format.stringProperty(kObject);
    stamp.document = format.stringProperty(kDocumentName);
    stamp.stage = format.stringProperty(kStage);
    stamp.organisation = format.stringProperty(kOrganisation);
    const QStringList names = format.property(kNames).toStringList();
    // A shorter stored list leaves the remaining names empty, since QStringList::value gives an
    // empty string past its end. Extra stored names are dropped.
    for (std::size_t i = 0; i < stamp.names.size(); ++i)
        stamp.names[i] = names.value(static_cast<qsizetype>(i));
    stamp.date = format.stringProperty(kDate);
    return stamp;
}

QString PrintedSheetNumberText(int sheet, int sheets) {
    return QStringLiteral("Лист %1 из %2").arg(sheet).arg(sheets);
}

void SetLandscape(QTextDocument& document, bool landscape) {
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    format.setProperty(kLandscape, landscape);
    document.rootFrame()->setFrameFormat(format);
}

// An unset property reads as false, so a document never passed to SetLandscape is printed upright.
bool IsLandscape(const QTextDocument& document) {
    return document.rootFrame()->frameFormat().boolProperty(kLandscape);
}

SheetSize SheetSizeOf(bool landscape) {
    if (landscape) return {kPageHeightMm, kPageWidthMm};
    return {kPageWidthMm, kPageHeightMm};
}

TextArea TextAreaOf(bool framed, bool landscape) {
    const SheetSize sheet = SheetSizeOf(landscape);
    // Unframed, the text area lies inside the margins, and every sheet, the first included, has
    // the same height.
    if (!framed) {
        const double height = sheet.height - kMarginOtherMm - kMarginOtherMm;
        return {kMarginLeftMm, kMarginOtherMm, sheet.width - kMarginLeftMm - kMarginOtherMm, height,
                height};
    }
    const double top = kFrameOtherMm + kFrameTextGapMm;
    // The text ends a gap above the stamp, which sits above the frame's bottom edge. The first
    // sheet's stamp is kFirstStampHeightMm high and the others' kStampHeightMm, so the first
    // sheet's text height can differ from the rest.
    const auto bottomOf = [&sheet](double stamp) {
        return sheet.height - kFrameOtherMm - stamp - kFrameTextGapMm;
    };
    return {kFrameLeftMm + kFrameGapMm, top,
            sheet.width - kFrameLeftMm - kFrameOtherMm - 2 * kFrameGapMm,
            bottomOf(kFirstStampHeightMm) - top, bottomOf(kStampHeightMm) - top};
}

}  // namespace heatload
