#pragma once

// A zip archive of stored (uncompressed) entries in a given order, as an ODF package is: its
// mimetype entry must come first and be stored, and the rest is mostly PNG already packed.

#include <QByteArray>
#include <QList>
#include <QString>

namespace heatload {

struct ZipEntry {
    QString path;
    QByteArray bytes;
};

// The entries carry the date 1980-01-01, so that the same content makes the same bytes.
QByteArray StoredZip(const QList<ZipEntry>& entries);

}  // namespace heatload
