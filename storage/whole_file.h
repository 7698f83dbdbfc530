#pragma once

// Files written whole or not at all outside the batch: the windows' documents and copies, and
// the reports.

#include <functional>
#include <string>
#include <string_view>

#include "storage/result_file.h"

namespace heatload {

// Why the file at `path` cannot be written, found before anything is made, by the rules the
// writer itself keeps: "это папка, а не файл", "папка «…» не существует", "нет доступа к файлу"
// (one the user may not write over, as ResultFile refuses it), "нет доступа к папке «…»" (where
// the new file would go), or the system's cause; empty when it can be tried. A device, FIFO or
// socket is written directly, and only trying tells.
std::string WholeFileProblem(const std::string& path);

// Writes the file at `path` whole or not at all, as the batch writes its result (ResultFile):
// `write` hands it its bytes as they come; the file is in place only once they all arrived, and
// a failure leaves the old file as it was and nothing beside it. The recovery copy is written on
// a worker while a save or a report may be written on the windows' thread: the writes take
// their turns (InterruptCleanup), so that neither fails nor removes the other's temporary file.
// The problem found beforehand (WholeFileProblem) or on the way raises FileProblem, whose
// message names the file after `what` when given ("отчет").
void WriteWholeFile(const std::string& path, const std::function<void(ResultFile&)>& write,
                    std::string_view what = {});

// The same with bytes already made; the problem as WholeFileProblem words it or the system's
// cause, empty when the file is written.
std::string WriteWholeBytes(const std::string& path, std::string_view bytes);

}  // namespace heatload
