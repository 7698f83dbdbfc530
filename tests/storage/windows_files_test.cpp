// Windows: result files written whole or not at all, refused targets, wide paths, same files.
#include "storage/windows_files.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "storage/file_problem.h"
#include "storage/interrupt_cleanup.h"
#include "storage/result_file.h"
#include "storage/system_cause.h"
#include "storage/target_checks.h"
#include "tests/file_test.h"

namespace heatload {
namespace {

using testing_files::FileTest;

// Paths in UTF-8, as the program keeps them; Cyrillic names reach the system unchanged.
class WindowsFiles : public FileTest {
  protected:
    // Joins the fixture's folder, turned from its wide form into UTF-8, and a name with a
    // backslash, so every path the tests pass on is UTF-8 as the program keeps it.
    std::string Utf8Path(const std::string& name) const {
        return Utf8(folder_.wstring()) + "\\" + name;
    }
    std::string Make(const std::string& name, const std::string& text) const {
        const std::string path = Utf8Path(name);
        WriteBytes(path, text);
        return path;
    }
    // Opens with no sharing and CREATE_ALWAYS, so an existing file is emptied and rewritten; an
    // ASSERT here ends only this helper, not the calling test.
    static void WriteBytes(const std::string& path, const std::string& text) {
        const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    static std::string ReadBytes(const std::string& path) {
        const HANDLE file =
            CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        // A missing file reads as a marker text that equals no expected content, so the comparison
        // fails showing that text.
        if (file == INVALID_HANDLE_VALUE) return "<нет файла>";
        // One read into a 65536-byte buffer: longer files are cut at that size, and the string is
        // then shrunk to the bytes actually read.
        std::string text(1 << 16, '\0');
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
        CloseHandle(file);
        text.resize(read);
        return text;
    }
    // The path the program takes for results: Write fills the file and Commit puts it in place; a
    // test below shows that without Commit the old file stays.
    static void WriteWhole(const std::string& path, const std::string& text) {
        InterruptCleanup cleanup;
        ResultFile file(path, cleanup);
        file.Write(text);
        file.Commit();
    }
    // Gives the cause text of the FileProblem a write raises, or "записан" when the write went
    // through, so each refusal is checked by one string comparison.
    static std::string Refusal(const std::string& path) {
        try {
            WriteWhole(path, "новое");
        } catch (const FileProblem& problem) {
            return problem.cause;
        }
        return "записан";
    }
    // Counts regular files at any depth, folders excluded, to show that no temporary file was left
    // beside a target.
    std::size_t Entries() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            count += entry.is_regular_file();
        return count;
    }
};

TEST_F(WindowsFiles, CyrillicAndDeepPathsAreWrittenWholeWithNothingLeftBeside) {
    const std::string folder = Utf8Path("Котельная №1");
    ASSERT_TRUE(CreateDirectoryW(WidePath(folder).c_str(), nullptr));
    std::string deep = folder;
    // Each added level is 42 UTF-8 bytes (23 characters), so the loop stops at the first path of
    // 300 bytes or more, several folders deep.
    while (deep.size() < 300) {
        deep += "\\папка-с-длинным-именем";
        ASSERT_TRUE(CreateDirectoryW(WidePath(deep).c_str(), nullptr));
    }
    for (const std::string& path : {folder + "\\итоги.csv", deep + "\\итоги.csv"}) {
        // The first write creates the file and the second replaces it, so both creating and
        // replacing a result are tried on each path.
        WriteWhole(path, "старое");
        WriteWhole(path, "Здание;Qо\n1;2,5\n");
        EXPECT_EQ(ReadBytes(path), "Здание;Qо\n1;2,5\n") << path;
    }
    // Only the two result files remain, one per path: neither write left anything else behind.
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(WindowsFiles, AnUncommittedFileLeavesTheOldOneAndNoTemporary) {
    const std::string path = Make("итоги.csv", "старое");
    {
        // The file goes out of scope after Write with no Commit; the old bytes and a single file
        // in the folder must remain.
        InterruptCleanup cleanup;
        ResultFile file(path, cleanup);
        file.Write("половина");
    }
    EXPECT_EQ(ReadBytes(path), "старое");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsFiles, ReadOnlyAndOpenElsewhereTargetsAreRefusedInRussianBeforeWriting) {
    const std::string readOnly = Make("только-чтение.csv", "старое");
    // The refusal must come before anything is written, so the read-only file keeps its old text.
    SetFileAttributesW(WidePath(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Refusal(readOnly), "файл доступен только для чтения");
    EXPECT_EQ(ReadBytes(readOnly), "старое");
    // The attribute is cleared again; an ordinary delete of a read-only file fails on Windows.
    SetFileAttributesW(WidePath(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);

    // A spreadsheet holds its file open for reading and lets nobody write it.
    const std::string open = Make("открыт.csv", "старое");
    // Held with read access, sharing read only: any open that asks for write access fails with a
    // sharing violation, which the causes test below maps to this same text.
    const HANDLE held = CreateFileW(WidePath(open).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Refusal(open), "файл открыт в другой программе");
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(open), "старое");
    // Both refused targets still exist and no temporary stands beside them.
    EXPECT_EQ(Entries(), 2u);

    // A folder that does not exist gives the same text as ENOENT in the causes test below.
    EXPECT_EQ(Refusal(Utf8Path("нет-такой-папки\\итоги.csv")), "нет такого файла или папки");
    // The fixture's folder itself, given as the target, is refused as a folder.
    EXPECT_EQ(Refusal(Utf8(folder_.wstring())), "это папка");
}

TEST_F(WindowsFiles, TheInputUnderAnotherNameIsRefusedAsTheResult) {
    const std::string input = Make("здания.csv", "Здание\n");
    const std::string link = Utf8Path("ссылка.csv");
    // A hard link is the input file under a second name, so no comparison of path text could catch
    // it.
    ASSERT_TRUE(CreateHardLinkW(WidePath(link).c_str(), WidePath(input).c_str(), nullptr));
    std::string upper = Utf8Path("ЗДАНИЯ.CSV");
    for (const std::string& output : {link, upper, "\\\\?\\" + input}) {
        try {
            RefuseOverlaps(input, output);
            ADD_FAILURE() << output;
        } catch (const FileProblem& problem) {
            EXPECT_EQ(problem.cause, "это входной файл") << output;
        }
    }
    // Two outputs distinct from the input and from each other pass.
    EXPECT_NO_THROW(RefuseOverlaps(input, Utf8Path("итоги.csv"), Utf8Path("отчет.pdf")));
    try {
        // Two outputs differing only in case name one file on Windows; rfind at position 0 checks
        // that the cause starts with its prefix.
        RefuseOverlaps(input, Utf8Path("итоги.csv"), Utf8Path("ИТОГИ.csv"));
        ADD_FAILURE();
    } catch (const FileProblem& problem) {
        EXPECT_EQ(problem.cause.rfind("это файл результатов", 0), 0u) << problem.cause;
    }
}

TEST(WindowsCauses, AreSaidInRussian) {
    EXPECT_EQ(SystemCause(WindowsCause(ERROR_SHARING_VIOLATION)), "файл открыт в другой программе");
    EXPECT_EQ(SystemCause(WindowsCause(ERROR_ACCESS_DENIED)), "нет доступа");
    EXPECT_EQ(SystemCause(WindowsCause(ERROR_DISK_FULL)), "нет места на диске");
    EXPECT_EQ(SystemCause(WindowsCause(ERROR_WRITE_PROTECT)), "диск защищен от записи");
    // A code with no text of its own gets a generic text ending in its number, 1 for
    // ERROR_INVALID_FUNCTION.
    EXPECT_EQ(SystemCause(WindowsCause(ERROR_INVALID_FUNCTION)), "ошибка Windows 1");
    // SystemCause also takes a C library error number directly.
    EXPECT_EQ(SystemCause(ENOENT), "нет такого файла или папки");
}

}  // namespace
}  // namespace heatload
