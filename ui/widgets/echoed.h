#pragma once

// Texts and paths as the windows' messages echo them.
#include <QString>
#include <string>

namespace heatload {

// A text, or a file's path, as a message of the windows echoes it: control characters
// escaped and shortened as on the command line (storage/text_checks.h), so that a huge name can
// neither stall the error box nor run off the screen.
QString Echoed(const QString& text);
QString EchoedFilePath(const QString& path);

// A phrase of the messages (a system's cause, a file's problem) as a sentence of the error box;
// empty for no phrase, no problem.
QString Sentence(const std::string& phrase);

}  // namespace heatload
