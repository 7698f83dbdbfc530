#pragma once

// A report's file written whole or not at all.

#include <QByteArray>
#include <QString>

namespace heatload {

// Writes the bytes into the file the path names. A device, FIFO or socket is written
// directly, since replacing it would destroy the node; any other file, after its symbolic
// links, through a temporary file that replaces it only when complete. A failure raises
// Failure with a message that names the file and gives the system's cause.
void SaveWhole(const QString& path, const QByteArray& bytes);

}  // namespace heatload
