// The report's ODT package: content, styles, metadata, pictures and manifest, zipped.
#include "report/odt.h"

#include <QTextDocument>
#include <QXmlStreamWriter>
#include <string_view>

#include "report/odt_content.h"
#include "report/odt_styles.h"
#include "report/odt_xml.h"
#include "report/pagination.h"
#include "report/printed_sheet.h"
#include "report/sink_stream.h"
#include "report/zip.h"

namespace heatload {
namespace {

using namespace odt;

// Builds meta.xml. The title is the document's DocumentTitle meta information, so a document
// without one gets an empty title. The generator and the language are fixed.
QByteArray Meta(const QTextDocument& document) {
    QByteArray meta;
    QXmlStreamWriter xml(&meta);
    xml.writeStartDocument();
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kMeta, QStringLiteral("meta"));
    xml.writeNamespace(kDc, QStringLiteral("dc"));
    xml.writeStartElement(kOffice, QStringLiteral("document-meta"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(kOffice, QStringLiteral("meta"));
    xml.writeTextElement(kMeta, QStringLiteral("generator"), QStringLiteral("heatload"));
    xml.writeTextElement(kDc, QStringLiteral("title"),
                         document.metaInformation(QTextDocument::DocumentTitle));
    xml.writeTextElement(kDc, QStringLiteral("language"), QStringLiteral("ru-RU"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return meta;
}

// One file of the package: its path, its bytes and the media type the manifest lists for it.
struct PackageEntry {
    QString path;
    QByteArray bytes;
    QString mediaType;
};

// The manifest lists the package root "/" with the ODT type first, then each entry in the order
// given. Only paths and media types are read, never the bytes. The mimetype file and the manifest
// itself are not among the entries, so they are not listed.
QByteArray Manifest(const QList<PackageEntry>& entries) {
    QByteArray manifest;
    QXmlStreamWriter xml(&manifest);
    xml.writeStartDocument();
    xml.writeNamespace(kManifest, QStringLiteral("manifest"));
    xml.writeStartElement(kManifest, QStringLiteral("manifest"));
    xml.writeAttribute(kManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto entry = [&xml](const QString& path, const QString& type) {
        xml.writeEmptyElement(kManifest, QStringLiteral("file-entry"));
        xml.writeAttribute(kManifest, QStringLiteral("full-path"), path);
        xml.writeAttribute(kManifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), kOdtType);
    for (const PackageEntry& file : entries) entry(file.path, file.mediaType);
    xml.writeEndElement();
    xml.writeEndDocument();
    return manifest;
}

// The zip needs only each file's path and bytes; the media types serve the manifest alone.
QList<ZipEntry> Entries(const QList<PackageEntry>& files) {
    QList<ZipEntry> entries;
    for (const PackageEntry& file : files) entries.append({file.path, file.bytes});
    return entries;
}

}  // namespace

// Builds the whole package in memory. The mimetype comes first, as ODF requires, then content,
// styles and meta, then one PNG per picture named chart1, chart2… in the order of
// content.pictures, and the manifest last.
QByteArray OdtPackage(const QTextDocument& document) {
    const Content content = ContentXml(document);
    const QString xmlType = QStringLiteral("text/xml");
    QList<PackageEntry> files{{QStringLiteral("content.xml"), content.xml, xmlType},
                              {QStringLiteral("styles.xml"),
                               StylesXml(StampOf(document), IsLandscape(document)), xmlType},
                              {QStringLiteral("meta.xml"), Meta(document), xmlType}};
    for (qsizetype i = 0; i < content.pictures.size(); ++i) {
        files.append(
            {QStringLiteral("Pictures/chart") + QString::number(i + 1) + QStringLiteral(".png"),
             content.pictures.at(i), QStringLiteral("image/png")});
    }
    QList<ZipEntry> package{{QStringLiteral("mimetype"), kOdtType.toLatin1()}};
    package += Entries(files);
    package.append({QStringLiteral("META-INF/manifest.xml"), Manifest(files)});
    return StoredZip(package);
}

void WriteOdt(const QTextDocument& document, const QString& path) {
    SaveReportFile(path, OdtPackage(document));
}

namespace {

// A part after the first begins a page unless it is a section going on below the one before.
PartStart StartOf(std::size_t index, const QTextDocument& part) {
    // The first part always opens the document. A later part continues below the previous one only
    // when IsFlowingSection says so; otherwise it starts a new page.
    if (index == 0) return PartStart::First;
    return IsFlowingSection(part) ? PartStart::Flowing : PartStart::NewPage;
}

// The package's entries after the pictures, which the manifest lists too.
void WriteRest(ZipStream& zip, const SheetStamp& stamp, bool landscape, const QByteArray& meta,
               std::size_t pictures) {
    // content.xml is listed with empty bytes because it was already streamed. The manifest needs
    // only paths and types. The pictures are listed as chart1 to chart`pictures`, the same names
    // and count the first pass gave them.
    const QString xmlType = QStringLiteral("text/xml");
    QList<PackageEntry> files{{QStringLiteral("content.xml"), {}, xmlType},
                              {QStringLiteral("styles.xml"), StylesXml(stamp, landscape), xmlType},
                              {QStringLiteral("meta.xml"), meta, xmlType}};
    zip.Add(files[1].path, files[1].bytes);
    zip.Add(files[2].path, files[2].bytes);
    for (std::size_t i = 1; i <= pictures; ++i) {
        files.append(
            {QStringLiteral("Pictures/chart") + QString::number(i) + QStringLiteral(".png"),
             {},
             QStringLiteral("image/png")});
    }
    zip.Add(QStringLiteral("META-INF/manifest.xml"), Manifest(files));
}

}  // namespace

// Works in two passes over the parts. The first pass collects every part's styles, takes the stamp
// and meta.xml from part 0, and writes the charts' PNGs at once, numbered across all parts. The
// second pass rebuilds each part and streams its text into content.xml. Each document is released
// at the end of its loop iteration, so only one part is held at a time.
void PrintOdtParts(std::size_t count, const OdtPart& part, SinkStream& stream) {
    ZipStream zip([&stream](std::string_view bytes) {
        stream.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Each chunk is checked as soon as it is written, so a failed write stops the package at
        // that point instead of carrying on.
        stream.ThrowIfFailed();  // a full disk stops the writing at once
    });
    zip.Add(QStringLiteral("mimetype"), kOdtType.toLatin1());
    // The styles and pictures of every part, then content.xml, which names the styles first.
    AutomaticStyles styles;
    SheetStamp stamp;
    QByteArray meta;
    std::size_t pictures = 0;
    bool landscape = false;  // a part on landscape sheets, whose page styles styles.xml adds
    for (std::size_t i = 0; i < count; ++i) {
        const std::unique_ptr<QTextDocument> document = part(i);
        if (i == 0) {
            stamp = StampOf(*document);
            meta = Meta(*document);
        }
        // Once any part is landscape, the flag stays set, so styles.xml gets the landscape page
        // styles.
        landscape = landscape || IsLandscape(*document);
        styles.Add(*document, StartOf(i, *document));
        ForEachChart(*document, [&](const QByteArray& png) {
            zip.Add(QStringLiteral("Pictures/chart") + QString::number(++pictures) +
                        QStringLiteral(".png"),
                    png);
        });
    }
    // With no parts the loop never set meta, so meta.xml is made from an empty document and the
    // package stays complete.
    if (count == 0) meta = Meta(QTextDocument());
    // content.xml is streamed between Begin and End, so its size does not have to be known
    // beforehand.
    zip.Begin(QStringLiteral("content.xml"));
    SinkStream entry([&zip](std::string_view bytes) { zip.Append(bytes); });
    ContentWriter content(entry, styles);
    // Each part is given the same StartOf value as in the first pass. This matters because the
    // styles are looked up by their look, which includes the page break and master page that this
    // value decides; a different value would find no registered name.
    for (std::size_t i = 0; i < count; ++i) {
        entry.ThrowIfFailed();  // a full disk stops the writing at once
        const std::unique_ptr<QTextDocument> document = part(i);
        content.Part(*document, StartOf(i, *document));
    }
    // The writers are finished from the innermost out: the content, its stream into the entry,
    // then the zip entry. After that come the remaining entries and, last, the end of the archive.
    content.Finish();
    entry.Finish();
    zip.End();
    WriteRest(zip, stamp, landscape, meta, pictures);
    zip.Finish();
}

}  // namespace heatload
