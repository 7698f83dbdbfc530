#pragma once

// A report's file written whole or not at all, as the batch writes its result.

#include <QByteArray>
#include <QString>

namespace heatload {

// Writes the bytes into the file the path names: a device, FIFO or socket directly, since
// replacing it would destroy the node; any other file, after its symbolic links, through a new
// file that replaces it only when complete. A failure raises Failure with a message that names
// the file and gives the system's cause ("нет места на диске").
void SaveReportFile(const QString& path, const QByteArray& bytes);

}  // namespace heatload
