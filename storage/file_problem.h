#pragma once

// A file that cannot be opened, read or written, with the system's cause.

#include <string>

namespace heatload {

// A file that cannot be opened, read or written: the message names it and gives the
// system's cause, in Russian; the cause alone is kept for a caller that names the file in
// words of its own, as the windows' error box does.
struct FileProblem {
    std::string message;
    std::string cause;
};

}  // namespace heatload
