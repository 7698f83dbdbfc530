// The result file's writing and the failures it raises, the same on every platform over the
// platform's WriteAll.
#include <cerrno>
#include <ostream>

#include "storage/file_problem.h"
#include "storage/result_file.h"
#include "storage/text_checks.h"
#include "storage/write_all.h"

namespace heatload {

void ResultFile::Write(std::string_view text) {
    if (way_ != Way::Stream) {
        if (!WriteAll(descriptor_.Get(), text)) Fail(errno);
        if (sync_) sync_->Written(text.size());
        return;
    }
    errno = 0;
    stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*stream_) Fail(errno);
}

void ResultFile::FailBecause(const std::string& reason, std::string_view action) const {
    std::string message = "не удалось " + std::string(action) + " ";
    if (!what_.empty()) message += what_ + " ";
    throw FileProblem{message + "«" + EchoedPath(path_) + "»: " + reason, reason};
}

}  // namespace heatload
