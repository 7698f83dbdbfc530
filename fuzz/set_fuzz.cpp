// Feeds arbitrary `--set` arguments to the front end: it either prints one JSON object whose
// error matches the exit status, or refuses with one line on standard error; never crashes.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"

namespace {

constexpr std::size_t kMaxSettings = 8;

// One `--set=TEXT` per line of the input; the `=` form keeps every text a value of --set, so
// that no input can name another option.
std::vector<std::string> SettingArguments(const std::string& input) {
    std::vector<std::string> args;
    std::istringstream lines(input);
    for (std::string line; args.size() < kMaxSettings && std::getline(lines, line);) {
        args.push_back("--set=" + line);
    }
    return args;
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args =
        SettingArguments(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    const int status = heatload::RunCli(args, out, err);
    if (status == heatload::kExitUsage) {
        const std::string message = err.str();
        Check(out.str().empty());
        Check(message.starts_with("heatload-cli: ") && message.find('\n') == message.size() - 1);
        return 0;
    }
    Check(status == heatload::kExitCompleted || status == heatload::kExitRunFailed);
    Check(err.str().empty());
    const nlohmann::json json = nlohmann::json::parse(out.str());
    Check(json["error"].is_null() == (status == heatload::kExitCompleted));
    return 0;
}
