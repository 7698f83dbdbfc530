#pragma once

// styles.xml's pages: A4 numbered "Лист N из M" at the foot, or in the frame with the title
// block in the footer, the first sheet's page style apart from the following ones'.

#include <QXmlStreamWriter>

namespace heatload {
struct SheetStamp;
}

namespace heatload::odt {

// The page layouts with their footers' styles, then the master pages "First", which the
// document's first paragraph opens, and "Standard", which follows it; with `landscape` also
// "FirstLandscape" and "StandardLandscape", for a part on landscape sheets.
void WritePages(QXmlStreamWriter& xml, const SheetStamp& stamp, bool landscape = false);

}  // namespace heatload::odt
