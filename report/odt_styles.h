#pragma once

// styles.xml of the report's ODT: the document's font and size, the paragraph and heading
// styles, and the A4 pages, numbered or in the frame with the title block.

#include <QByteArray>

namespace heatload {
struct SheetStamp;
}

namespace heatload::odt {

QByteArray StylesXml(const SheetStamp& stamp, bool landscape = false);

}  // namespace heatload::odt
