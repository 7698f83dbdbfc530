#pragma once

// styles.xml of the report's ODT: the document's font and size, the paragraph and heading
// styles, and the A4 page with the report's margins.

#include <QByteArray>

namespace heatload::odt {

QByteArray StylesXml();

}  // namespace heatload::odt
