// The report's ODT package: content, styles, metadata, pictures and manifest, zipped.
#include "report/odt.h"

#include <QTextDocument>
#include <QXmlStreamWriter>

#include "report/odt_content.h"
#include "report/odt_styles.h"
#include "report/sheet.h"
#include "report/odt_xml.h"
#include "report/sink_stream.h"
#include "report/zip.h"

namespace heatload {
namespace {

using namespace odt;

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
    xml.writeTextElement(kDc, QStringLiteral("title"), document.metaInformation(QTextDocument::DocumentTitle));
    xml.writeTextElement(kDc, QStringLiteral("language"), QStringLiteral("ru-RU"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return meta;
}

struct PackageEntry {
    QString path;
    QByteArray bytes;
    QString mediaType;
};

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

QList<ZipEntry> Entries(const QList<PackageEntry>& files) {
    QList<ZipEntry> entries;
    for (const PackageEntry& file : files) entries.append({file.path, file.bytes});
    return entries;
}

}  // namespace

QByteArray OdtPackage(const QTextDocument& document) {
    const Content content = ContentXml(document);
    const QString xmlType = QStringLiteral("text/xml");
    QList<PackageEntry> files{{QStringLiteral("content.xml"), content.xml, xmlType},
                              {QStringLiteral("styles.xml"), StylesXml(StampOf(document)), xmlType},
                              {QStringLiteral("meta.xml"), Meta(document), xmlType}};
    for (qsizetype i = 0; i < content.pictures.size(); ++i) {
        files.append({QStringLiteral("Pictures/chart") + QString::number(i + 1) + QStringLiteral(".png"),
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

}  // namespace heatload
