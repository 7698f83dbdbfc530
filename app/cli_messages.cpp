// The argument parser's errors worded in Russian.
#include "app/cli_messages.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>
#include <vector>

namespace heatload {
namespace {

// Only these names can be picked out of a parser message; a message that names none of them gets
// the generic text.
constexpr std::string_view kOptions[] = {"--set",    "--batch",  "--output",      "--jobs",
                                         "--labels", "--report", "--frame",       "--locality",
                                         "--region", "--wind",   "--climate-file"};

// The options the parser's message names, in the order it names them.
std::vector<std::string> OptionsNamed(const std::string& message) {
    // Each pair holds a name's first position in the message. Sorting by position puts the names
    // in message order, so "--report requires --batch" gives --report and then --batch.
    std::vector<std::pair<std::size_t, std::string>> found;
    for (std::string_view option : kOptions) {
        const std::size_t at = message.find(option);
        if (at != std::string::npos) found.emplace_back(at, std::string(option));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> options;
    for (auto& [at, option] : found) options.push_back(std::move(option));
    return options;
}

}  // namespace

std::string ParseProblem(const CLI::ParseError& error) {
    const std::vector<std::string> options = OptionsNamed(error.what());
    const std::string kind = error.get_name();
    if (options.empty()) return "неверные аргументы (см. --help)";
    // The first option named depends on the second.
    if (kind == "RequiresError" && options.size() > 1) {
        return options[0] + " действует только вместе с " + options[1];
    }
    // A mismatch in the number of arguments is reported as an option given without its value.
    if (kind == "ArgumentMismatch") return "у параметра " + options[0] + " нет значения";
    return "неверное значение параметра " + options[0] + " (см. --help)";
}

}  // namespace heatload
