#pragma once

// content.xml of the report's ODT, written from the document in order, and the pictures of
// its charts that it refers to.

#include <QByteArray>
#include <QList>

class QTextDocument;

namespace heatload::odt {

struct Content {
    QByteArray xml;
    QList<QByteArray> pictures;  // PNG, "Pictures/chartN.png" in the order of N
};

Content ContentXml(const QTextDocument& document);

}  // namespace heatload::odt
