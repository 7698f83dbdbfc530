#pragma once

// A report's file written whole or not at all, also while it is being made.

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace heatload {

// A report's file written as it is made. A device, FIFO or socket is written directly, since
// replacing it would destroy the node; any other file, after its symbolic links, through a
// temporary file beside it that replaces it only at Commit, so a long report is never held
// whole in memory and the old file stays until the new one is complete. Destroyed without
// Commit, it removes the temporary file. Failures raise Failure with a message that names the
// file and gives the system's cause.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The sequential stream the file is written through. A write that fails is refused, and
    // so is every later one.
    QIODevice& Stream();
    // Raises the failure of a write so far, for a writer that stops at the first.
    void ThrowIfFailed() const;
    // Makes the written file the target's: syncs and renames the temporary file.
    void Commit();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The bytes written into the file the path names, as by a WholeFile.
void SaveWhole(const QString& path, const QByteArray& bytes);

}  // namespace heatload
