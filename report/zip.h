#pragma once

// A zip archive of stored (uncompressed) entries in a given order, as an ODF package is: its
// mimetype entry must come first and be stored, and the rest is mostly PNG already packed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace heatload {

struct ZipEntry {
    QString path;
    QByteArray bytes;
};

// The entries carry the date 1980-01-01, so that the same content makes the same bytes.
QByteArray StoredZip(const QList<ZipEntry>& entries);

// A zip archive written into `out` as it is made, so that a package of any size is never held
// whole: entries whose bytes are at hand, and entries streamed as they are made, whose CRC and
// size follow their bytes in a data descriptor; the central directory at the end. A package
// past what the zip format without its 64-bit extension holds (4 GiB, 65 535 entries) raises
// Failure.
class ZipStream {
  public:
    using Out = std::function<void(std::string_view)>;
    explicit ZipStream(Out out) : out_(std::move(out)) {}

    void Add(const QString& path, const QByteArray& bytes);
    void Begin(const QString& path);
    void Append(std::string_view bytes);
    void End();
    void Finish();

    // The entries a package may have.
    static constexpr std::size_t kMostEntries = 0xFFFF;

  private:
    struct Written {
        QByteArray name;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;
        bool described = false;  // its CRC and size in a descriptor after its bytes
    };
    void Put(const QByteArray& bytes);
    void Start(const QString& path, bool described);

    Out out_;
    std::uint64_t written_ = 0;
    QByteArray directory_;
    std::size_t entries_ = 0;
    Written current_;
};

}  // namespace heatload
