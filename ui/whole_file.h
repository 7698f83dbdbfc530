#pragma once

// Files written whole or not at all: the document, the export's copy and the recovery copy.

#include <QString>
#include <string>

namespace heatload {

// Why the file cannot be written, in the user's words, found before anything is computed;
// empty when it can be tried.
QString WriteProblem(const QString& path);

// Writes the bytes as the batch writes its result, so that a failure leaves the old file
// intact and nothing is left behind. The problem, in the user's words where it can be told
// beforehand, or empty when the file is written.
QString WriteWhole(const QString& path, const std::string& bytes);

}  // namespace heatload
