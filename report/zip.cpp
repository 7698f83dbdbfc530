// The zip archive of the ODT package: stored entries, their CRC-32, the central directory.
#include "report/zip.h"

#include <array>

#include "engine/failure.h"

namespace heatload {
namespace {

// Fields pack as (year−1980)<<9 | month<<5 | day, so 0, 1, 1 gives 33.
constexpr std::uint32_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, for repeatable files
// General-purpose flag bits: bit 11 marks UTF-8 names; bit 3 means the CRC and sizes follow the
// data in a descriptor.
constexpr std::uint32_t kUtf8Names = 1 << 11;
constexpr std::uint32_t kDescriptor = 1 << 3;
// The largest value a 32-bit size or offset field holds. Anything larger raises TooLarge.
constexpr std::uint64_t kMostBytes = 0xFFFFFFFFu;

// CRC-32 of the zip format (polynomial 0xEDB88320), carried on over the pieces of an entry.
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
    // Built once, on the first call.
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // Inverting on entry and on exit lets a previous result be passed back to continue over the
    // next piece. Starting from 0 gives the CRC of a whole entry.
    crc ^= 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kTable[(crc ^ static_cast<quint8>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian: 0x1234 appends 0x34, then 0x12.
void Put16(QByteArray& out, std::uint64_t value) {
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(QByteArray& out, std::uint64_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, (value >> 16) & 0xFFFF);
}

[[noreturn]] void TooLarge() {
    throw Failure(
        "Файл ODT вышел бы больше 4 ГБ или с более чем 65 535 частями: такой формат "
        "его не вмещает");
}

}  // namespace

void ZipStream::Put(const QByteArray& bytes) {
    out_(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // written_ is the offset that the next local header will have.
    written_ += static_cast<std::uint64_t>(bytes.size());
}

void ZipStream::Start(const QString& path, bool described) {
    // Checked before any byte of the entry is written. The entry's offset has to fit its 32-bit
    // header field.
    if (++entries_ > kMostEntries || written_ > kMostBytes) TooLarge();
    current_ = {path.toUtf8(), 0, 0, written_, described};
}

// The local header before an entry's bytes, or the central directory's record of it.
static QByteArray Header(const QByteArray& name, std::uint32_t crc, std::uint64_t size,
                         std::uint64_t offset, bool described, bool central) {
    QByteArray out;
    Put32(out, central ? 0x02014b50u : 0x04034b50u);
    if (central) Put16(out, 20);  // made by: version 2.0
    Put16(out, 20);               // needed to extract
    Put16(out, kUtf8Names | (described ? kDescriptor : 0));
    Put16(out, 0);  // stored
    Put16(out, 0);  // time
    Put16(out, kDosDate);
    // A described entry's CRC and sizes are unknown when its local header is written. They go into
    // the descriptor and the central record.
    const bool known = central || !described;  // a streamed entry's local header has zeros
    Put32(out, known ? crc : 0);
    Put32(out, known ? size : 0);
    Put32(out, known ? size : 0);
    Put16(out, static_cast<std::uint64_t>(name.size()));
    Put16(out, 0);  // extra field
    if (central) {
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offset);
    }
    out.append(name);
    return out;
}

// The bytes are whole, so the CRC and size go straight into the local header and no descriptor
// follows.
void ZipStream::Add(const QString& path, const QByteArray& bytes) {
    Start(path, false);
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    current_.crc = Crc32(0, data);
    current_.size = data.size();
    if (current_.size > kMostBytes) TooLarge();
    Put(Header(current_.name, current_.crc, current_.size, current_.offset, false, false));
    Put(bytes);
    directory_ += Header(current_.name, current_.crc, current_.size, current_.offset, false, true);
}

// Must be followed by any number of Append calls and then End, before the next entry starts,
// because current_ holds only one entry.
void ZipStream::Begin(const QString& path) {
    Start(path, true);
    Put(Header(current_.name, 0, 0, current_.offset, true, false));
}

void ZipStream::Append(std::string_view bytes) {
    // The CRC is carried over from the previous piece.
    current_.crc = Crc32(current_.crc, bytes);
    current_.size += bytes.size();
    if (current_.size > kMostBytes) TooLarge();
    out_(bytes);
    written_ += bytes.size();
}

// Signature 0x08074b50, then the CRC and the compressed and uncompressed sizes, which are equal
// for stored data.
void ZipStream::End() {
    QByteArray descriptor;
    Put32(descriptor, 0x08074b50u);
    Put32(descriptor, current_.crc);
    Put32(descriptor, current_.size);
    Put32(descriptor, current_.size);
    Put(descriptor);
    directory_ += Header(current_.name, current_.crc, current_.size, current_.offset, true, true);
}

// Appends the central directory, then its end record. The entry count and the directory's offset
// go into 16-bit and 32-bit fields.
void ZipStream::Finish() {
    if (written_ > kMostBytes) TooLarge();
    const std::uint64_t directoryOffset = written_;
    QByteArray end = directory_;
    Put32(end, 0x06054b50u);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, entries_);
    Put16(end, entries_);
    Put32(end, static_cast<std::uint64_t>(directory_.size()));
    Put32(end, directoryOffset);
    Put16(end, 0);
    // Cleared so that its copy is the only one kept while it is written.
    directory_.clear();
    Put(end);
}

// Builds the whole archive in memory, each entry stored whole with Add.
QByteArray StoredZip(const QList<ZipEntry>& entries) {
    QByteArray zip;
    ZipStream stream([&zip](std::string_view bytes) {
        zip.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    });
    for (const ZipEntry& entry : entries) stream.Add(entry.path, entry.bytes);
    stream.Finish();
    return zip;
}

}  // namespace heatload
