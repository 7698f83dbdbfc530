#pragma once

// content.xml of the report's ODT, written from the document in order, and the pictures of
// its charts that it refers to.

#include <QByteArray>
#include <QList>
#include <QXmlStreamWriter>
#include <functional>
#include <memory>

#include "report/odt_automatic_styles.h"

class QIODevice;
class QTextDocument;

namespace heatload::odt {

class BodyWriter;

// content.xml written into `device` a part at a time, in the styles collected from every part
// before: its start with the styles, then each part's paragraphs, tables and charts as they
// come, each part's tables and charts numbered on from the part before; then its end.
class ContentWriter {
  public:
    ContentWriter(QIODevice& device, AutomaticStyles& styles);
    ~ContentWriter();
    ContentWriter(const ContentWriter&) = delete;
    ContentWriter& operator=(const ContentWriter&) = delete;
    // With `pictures`, the charts' pictures are gathered there (for the first part, which
    // says so for all); without, they are written as ForEachChart makes them.
    void Part(const QTextDocument& part, PartStart start, QList<QByteArray>* pictures = nullptr);
    void Finish();

  private:
    QXmlStreamWriter xml_;
    AutomaticStyles& styles_;
    std::unique_ptr<BodyWriter> body_;
};

// The pictures of a document's charts, "Pictures/chartN.png" in the order content.xml refers
// to them, one at a time.
void ForEachChart(const QTextDocument& document, const std::function<void(QByteArray)>& picture);

struct Content {
    QByteArray xml;
    QList<QByteArray> pictures;  // PNG, "Pictures/chartN.png" in the order of N
};

Content ContentXml(const QTextDocument& document);

}  // namespace heatload::odt
