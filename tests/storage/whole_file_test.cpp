// The one whole-file writer: what it refuses beforehand, and two writes that overlap in time.
#include "storage/whole_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "storage/file_problem.h"
#include "tests/file_test.h"

namespace heatload {
namespace {

using testing_files::FileTest;
using testing_files::ReadFile;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WholeFile : public FileTest {};

// A moment one thread tells the others of.
class Moment {
  public:
    void Arrive() {
        const std::lock_guard<std::mutex> held(mutex_);
        arrived_ = true;
        changed_.notify_all();
    }
    // Whether it came within `patience`.
    bool Await(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> held(mutex_);
        return changed_.wait_for(held, patience, [&] { return arrived_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_ = false;
};

void (*HandlerOf(int signal))(int) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// A report saved on the windows' thread while the recovery copy is written on its worker: the
// second write waits for the first to end, both arrive whole, nothing is left beside them, and
// the signals' handlers are the process's own again afterwards.
TEST_F(WholeFile, OverlappingWritesTakeTurns) {
    const std::string report = File("report.pdf", "old report");
    const std::string copy = Path("copy.csv");
    void (*const before)(int) = HandlerOf(SIGTERM);
    Moment reportStarted, copyStarted, reportEnded;
    bool copyFoundTheReportInPlace = false;
    std::thread worker([&] {
        reportStarted.Await(10s);
        EXPECT_NO_THROW(WriteWholeFile(copy, [&](ResultFile& file) {
            copyStarted.Arrive();
            copyFoundTheReportInPlace = ReadFile(report) == "new report";
            reportEnded.Await(300ms);  // so that, were they not in turns, the copy would end last
            file.Write("copy");
        }));
    });
    EXPECT_NO_THROW(WriteWholeFile(report, [&](ResultFile& file) {
        file.Write("new ");
        reportStarted.Arrive();
        copyStarted.Await(300ms);  // the copy starts now, unless it waits for its turn
        file.Write("report");
    }));
    reportEnded.Arrive();
    worker.join();
    EXPECT_TRUE(copyFoundTheReportInPlace);
    EXPECT_EQ(ReadFile(report), "new report");
    EXPECT_EQ(ReadFile(copy), "copy");
    EXPECT_EQ(Names(), (std::set<std::string>{"report.pdf", "copy.csv"}));
    EXPECT_EQ(HandlerOf(SIGTERM), before);
}

// What the windows' error box says before anything is made.
TEST_F(WholeFile, ProblemsToldBeforehand) {
    fs::create_directory(Path("folder"));
    const std::string missing = Path("missing");
    EXPECT_EQ(WholeFileProblem(Path("folder")), "это папка, а не файл");
    EXPECT_EQ(WholeFileProblem(missing + "/out.csv"), "папка «" + missing + "» не существует");
    EXPECT_EQ(WholeFileProblem(Path("new.csv")), "");
    EXPECT_EQ(WriteWholeBytes(missing + "/out.csv", "x"), "папка «" + missing + "» не существует");
    EXPECT_EQ(Names(), std::set<std::string>{"folder"});
}

// The windows' error box tells, before anything is made, another user's file in a sticky folder
// (as /tmp), which anybody may write but only its owner replace: the program runs as nobody in
// a child.
TEST_F(WholeFile, AnotherUsersFileInAStickyFolderToldBeforehand) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root (another user)";
    fs::permissions(folder_, fs::perms::all | fs::perms::sticky_bit);
    const std::string theirs = File("theirs.csv", "old");
    fs::permissions(theirs, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read |
                                fs::perms::others_write);
    const pid_t child = fork();
    if (child == 0) {
        const bool asNobody =
            setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        const bool told = WholeFileProblem(theirs) == "нет доступа к файлу" &&
                          WriteWholeBytes(theirs, "new") == "нет доступа к файлу";
        _exit(!asNobody ? 2 : told ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(theirs), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"theirs.csv"});
}

}  // namespace
}  // namespace heatload
