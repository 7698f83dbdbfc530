#pragma once

// Outputs compared byte for byte with the files the program wrote before a change: a figure,
// a message or a line of the report that moves shows as the first line that differs. With
// HEATLOAD_UPDATE_GOLDEN=1 in the environment the files are written anew instead, for a change
// that means to alter the outputs.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#ifndef HEATLOAD_GOLDEN_DIR
#error "the build passes the folder of the expected files as HEATLOAD_GOLDEN_DIR"
#endif

namespace heatload::golden {

inline std::string PathOf(const std::string& name) {
    return std::string(HEATLOAD_GOLDEN_DIR) + "/" + name;
}

// Where the output departs from the expected file; nothing when they are the same.
inline std::optional<std::string> Difference(const std::string& name, const std::string& actual) {
    const std::string path = PathOf(name);
    if (const char* update = std::getenv("HEATLOAD_UPDATE_GOLDEN");
        update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "no expected file " + path;
    const std::string expected(std::istreambuf_iterator<char>(in), {});
    if (expected == actual) return std::nullopt;
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return name + ": the same lines, other line ends";
        if (moreA != moreB || lineA != lineB) {
            return name + ", line " + std::to_string(line) +
                   ":\n  expected: " + (moreA ? lineA : "(end)") +
                   "\n  actual:   " + (moreB ? lineB : "(end)");
        }
    }
}

}  // namespace heatload::golden
