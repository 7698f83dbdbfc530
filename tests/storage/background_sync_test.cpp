// Syncing a result file while it is written: the file arrives whole, and a sync that fails is
// not lost even though the system reports it only once.
#include "storage/background_sync.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>
#include <string>

#include "storage/interrupt_cleanup.h"
#include "storage/result_file.h"
#include "tests/file_test.h"

namespace heatload {
namespace {

using testing_files::FileTest;
using testing_files::ReadFile;

class ResultSync : public FileTest {};

TEST_F(ResultSync, ResultSpanningSeveralSyncsArrivesWhole) {
    const std::string path = Path("out.csv");
    std::string expected;
    {
        InterruptCleanup cleanup;
        ResultFile result(path, cleanup);
        // Pieces of a chunk's size, each with its own number, past three sync intervals.
        for (std::size_t i = 0; expected.size() < 3 * BackgroundSync::kInterval + 1; ++i) {
            const std::string piece = std::to_string(i) + std::string(100000, ';') + "\r\n";
            result.Write(piece);
            expected += piece;
        }
        result.Commit();
    }
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(Names(), (std::set<std::string>{"out.csv"}));
}

// A pipe cannot be synced, so every sync made on it fails; one is made only once an interval
// is due, and finishing again keeps what the first finish reported.
TEST(BackgroundSyncTest, FailedSyncIsReportedWhenFinishing) {
    const struct {
        std::size_t written;
        int failure;
    } cases[] = {{BackgroundSync::kInterval, EINVAL}, {BackgroundSync::kInterval - 1, 0}};
    for (const auto& [written, failure] : cases) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        {
            BackgroundSync sync(ends[1]);
            sync.Written(written);
            EXPECT_EQ(sync.Finish(), failure) << written << " bytes";
            EXPECT_EQ(sync.Finish(), failure) << written << " bytes, finished again";
        }
        close(ends[0]);
        close(ends[1]);
    }
}

}  // namespace
}  // namespace heatload
