#pragma once

// The argument parser's errors in Russian.

#include <string>

namespace CLI {
class ParseError;
}

namespace heatload {

// What the argument parser found wrong, in Russian and naming the option: its own messages are
// English, so each kind of error is worded here.
std::string ParseProblem(const CLI::ParseError& error);

}  // namespace heatload
