// The zip archive of the ODT package: stored entries, their CRC-32, the central directory.
#include "report/zip.h"

#include <array>

namespace heatload {
namespace {

// CRC-32 of the zip format (polynomial 0xEDB88320).
quint32 Crc32(const QByteArray& bytes) {
    static const std::array<quint32, 256> kTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = kTable[(crc ^ static_cast<quint8>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Put16(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(QByteArray& out, quint32 value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

QByteArray StoredZip(const QList<ZipEntry>& entries) {
    constexpr quint32 kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, for repeatable files
    QByteArray zip;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.path.toUtf8();
        const quint32 crc = Crc32(entry.bytes);
        const auto size = static_cast<quint32>(entry.bytes.size());
        const auto offset = static_cast<quint32>(zip.size());
        const auto header = [&](QByteArray& out, bool central) {
            Put32(out, central ? 0x02014b50u : 0x04034b50u);
            if (central) Put16(out, 20);  // made by: version 2.0
            Put16(out, 20);                // needed to extract
            Put16(out, 1 << 11);           // names in UTF-8
            Put16(out, 0);                 // stored
            Put16(out, 0);                 // time
            Put16(out, kDosDate);
            Put32(out, crc);
            Put32(out, size);
            Put32(out, size);
            Put16(out, static_cast<quint32>(name.size()));
            Put16(out, 0);  // extra field
            if (central) {
                Put16(out, 0);  // comment
                Put16(out, 0);  // disk
                Put16(out, 0);  // internal attributes
                Put32(out, 0);  // external attributes
                Put32(out, offset);
            }
            out.append(name);
        };
        header(zip, false);
        zip.append(entry.bytes);
        header(directory, true);
    }
    const auto directoryOffset = static_cast<quint32>(zip.size());
    zip.append(directory);
    Put32(zip, 0x06054b50u);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<quint32>(entries.size()));
    Put16(zip, static_cast<quint32>(entries.size()));
    Put32(zip, static_cast<quint32>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

}  // namespace heatload
