#pragma once

// Which files a batch must not write, over a platform's way of telling files apart; the POSIX
// and the Windows forms of RefuseOverlaps differ only in that way.

#include <optional>
#include <string>

#include "storage/file_problem.h"
#include "storage/text_checks.h"

namespace heatload::overlaps {

[[noreturn]] inline void Refuse(const std::string& what, const std::string& cause) {
    throw FileProblem{"не удалось записать " + what + ": " + cause, cause};
}

inline std::string Quoted(const std::string& path) { return "«" + EchoedPath(path) + "»"; }

// RefuseOverlaps with `Files` telling the files apart: Files::Input(path), the regular file an
// input is, Files::Output(path), the file a path writes, and Files::StandardOutput(), each a
// value equal to another only when both are known to be one file.
template <typename Files>
void Refuse(const std::string& input, const std::optional<std::string>& output,
            const std::optional<std::string>& report) {
    const auto read = Files::Input(input);
    const auto result = output ? Files::Output(*output) : Files::StandardOutput();
    if (result == read) {
        if (output) Refuse(Quoted(*output), "это входной файл");
        Refuse("стандартный вывод", "это входной файл " + Quoted(input) + " (задайте --output)");
    }
    if (!report) return;
    const auto summary = Files::Output(*report);
    if (summary == read) Refuse("отчет " + Quoted(*report), "это входной файл");
    if (summary == result) {
        Refuse("отчет " + Quoted(*report), output ? "это файл результатов " + Quoted(*output)
                                                  : std::string("это стандартный вывод"));
    }
}

}  // namespace heatload::overlaps
