#pragma once

// Test files on disk: a file read whole, and a folder of its own for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace heatload::testing_files {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own for each test's files, and one beside it for a child's streams, so
// that the test sees exactly the files the program left.
class FileTest : public ::testing::Test {
  public:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = fs::path(::testing::TempDir()) / name;
        fs::remove_all(root_);
        fs::create_directories(root_ / "files");
        fs::create_directories(root_ / "streams");
        folder_ = root_ / "files";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string File(const std::string& name, const std::string& text) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string Read(const std::string& path) { return ReadFile(path); }
    // The names in the test's folder, to see that no temporary file is left.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    fs::path Streams() const { return root_ / "streams"; }

    fs::path root_, folder_;
};

}  // namespace heatload::testing_files
