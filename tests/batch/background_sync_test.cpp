// Syncing a result file while it is written: the file arrives whole, and a sync that fails is
// not lost even though the system reports it only once.
#include "batch/background_sync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "batch/interrupt_cleanup.h"
#include "batch/result_file.h"

namespace heatload {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BackgroundSyncTest, ResultSpanningSeveralSyncsArrivesWhole) {
    const fs::path folder =
        fs::temp_directory_path() / ("heatload-sync-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "out.csv").string();
    std::string expected;
    {
        std::ostringstream unused;
        InterruptCleanup cleanup;
        ResultFile result(path, (folder / "in.csv").string(), unused, cleanup);
        // Pieces of a chunk's size, each with its own number, past three sync intervals.
        for (std::size_t i = 0; expected.size() < 3 * BackgroundSync::kInterval + 1; ++i) {
            const std::string piece = std::to_string(i) + std::string(100000, ';') + "\r\n";
            result.Write(piece);
            expected += piece;
        }
        result.Commit();
    }
    EXPECT_EQ(ReadWhole(path), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(BackgroundSyncTest, FailedSyncIsReportedWhenFinishing) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);  // a pipe cannot be synced
    BackgroundSync sync(ends[1]);
    sync.Written(BackgroundSync::kInterval);
    EXPECT_EQ(sync.Finish(), EINVAL);
    EXPECT_EQ(sync.Finish(), EINVAL);  // finishing again keeps the failure
    close(ends[0]);
    close(ends[1]);
}

TEST(BackgroundSyncTest, NothingDueMeansNoSync) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    BackgroundSync sync(ends[1]);
    sync.Written(BackgroundSync::kInterval - 1);
    EXPECT_EQ(sync.Finish(), 0);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace heatload
