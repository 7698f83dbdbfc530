#pragma once

// A file that cannot be opened, read or written, with the system's cause.

#include <string>

namespace heatload {

// A file that cannot be opened, read or written: the message names it and gives the
// system's cause.
struct FileProblem {
    std::string message;
};

}  // namespace heatload
