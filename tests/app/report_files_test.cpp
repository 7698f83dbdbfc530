// The files of `--batch … --report`: the input read once, whatever it is; a failure before the
// end leaves the result file and the report as they were; targets that are the input or each
// other refused before anything is read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "app/exit_status.h"
#include "storage/text_checks.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;
using testing_cli::Cli;

// Two buildings, the second one's run stopping.
constexpr const char* kDocument =
    "name;main.Edit3;main.ComboBox1;settings.Edit10\r\n"
    "Дом;2000;0;\r\n"
    "Баня;7000;9;0\r\n";

// Replaces the stand-ins of an argument or message, {in}, {out}, {report} and {link}, by the
// test's files: their paths, or in a message the paths as it echoes them.
class ReportFiles : public testing_cli::FileTest {
  protected:
    std::string Substituted(std::string text, bool echoed) const {
        for (const auto& [name, file] : files_) {
            const std::string path = Path(file);
            for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
                text.replace(at, name.size(), echoed ? EchoedPath(path) : path);
            }
        }
        return text;
    }
    std::vector<std::string> Args(std::vector<std::string> args) const {
        for (std::string& arg : args) arg = Substituted(arg, false);
        return args;
    }
    std::map<std::string, std::string> files_{
        {"{in}", "in.csv"}, {"{out}", "out.csv"}, {"{report}", "r.pdf"}, {"{link}", "link.pdf"}};
};

struct OnePassCase {
    const char* name;
    bool fifo;  // the input a FIFO the test writes into, else standard input redirected from a file
};

void PrintTo(const OnePassCase& pass, std::ostream* out) { *out << pass.name; }

class OnePass : public ReportFiles, public testing::WithParamInterface<OnePassCase> {};

// An input that can be read only once gives the result file and the summary all the same.
TEST_P(OnePass, ReadsTheInputOnce) {
    const std::string file = File("file.csv", kDocument);
    std::string input = "/dev/stdin";
    if (GetParam().fifo) {
        input = Path("in.fifo");
        ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    }
    Child child({"--batch", input, "--output", Path("out.csv"), "--report", Path("r.pdf")},
                Streams(), [&] {
                    if (GetParam().fifo) return;
                    const int in = open(file.c_str(), O_RDONLY);
                    dup2(in, STDIN_FILENO);
                    close(in);
                });
    if (GetParam().fifo) {
        std::ofstream(input, std::ios::binary) << kDocument;  // waits for the program to open it
    }
    EXPECT_EQ(child.Wait(std::chrono::seconds(30)), kExitRunFailed) << child.Err();
    EXPECT_EQ(child.Err(), "");
    EXPECT_EQ(Read(Path("out.csv")), Cli({"--batch", file}).out);
    EXPECT_TRUE(Read(Path("r.pdf")).starts_with("%PDF"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, OnePass,
                         testing::Values(OnePassCase{"Fifo", true},
                                         OnePassCase{"StandardInput", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeptCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;  // the one line after "heatload-cli: ", stand-ins replaced
    bool signalDuringSummary = false;
};

void PrintTo(const KeptCase& kept, std::ostream* out) { *out << kept.name; }

class KeepsTheOldFiles : public ReportFiles, public testing::WithParamInterface<KeptCase> {};

// Whatever stops the batch, the old result file stays and no report or temporary file appears.
TEST_P(KeepsTheOldFiles, WhenTheRunEndsBeforeBoth) {
    const KeptCase& test = GetParam();
    const std::string input = File("in.csv", test.input);
    File("out.csv", "old");
    Child child(Args(test.args), Streams());
    if (test.signalDuringSummary) {
        // The whole result written, into a file that has no name yet: the summary is being made.
        const std::size_t result = Cli({"--batch", input}).out.size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (child.BytesWritten() < result && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        child.Signal(SIGTERM);
    }
    EXPECT_EQ(child.Wait(), test.status);
    EXPECT_EQ(child.Err(), test.message.empty()
                               ? ""
                               : "heatload-cli: " + Substituted(test.message, true) + "\n");
    EXPECT_EQ(Read(Path("out.csv")), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.csv", "out.csv"}));
}

std::string ManyBuildings() {
    std::string buildings = "name;main.Edit3;main.ComboBox1\n";
    for (int i = 0; i < 60; ++i)
        buildings += "Здание " + std::to_string(i) + ";" + std::to_string(1000 + 50 * i) + ";" +
                     std::to_string(i % 15) + "\n";
    return buildings;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, KeepsTheOldFiles,
    testing::Values(
        KeptCase{"ReportFolderMissing",
                 {"--batch", "{in}", "--output", "{out}", "--report", "/nonexistent/dir/r.pdf"},
                 kDocument,
                 kExitUsage,
                 "не удалось создать отчет «/nonexistent/dir/r.pdf»: нет такого файла или папки"},
        KeptCase{"ReportTypeUnknown",
                 {"--batch", "{in}", "--output", "{out}", "--report", "r.txt"},
                 kDocument,
                 kExitUsage,
                 "--report пишет OUT.pdf или OUT.odt, а не «r.txt»"},
        KeptCase{"ReportNamedOnlyByItsExtension",
                 {"--batch", "{in}", "--output", "{out}", "--report", ".PDF"},
                 kDocument,
                 kExitUsage,
                 "--report: у файла «.PDF» нет имени, только расширение (задайте ИМЯ.pdf)"},
        KeptCase{"ChoiceCellThatIsNoEntry",
                 {"--batch", "{in}", "--output", "{out}", "--report", "{report}"},
                 "name;main.ComboBox1\nДом;0\nБаня;15\n",
                 kExitUsage,
                 "{in}: строка 3, столбец «main.ComboBox1»: «15» — не номер пункта списка (от -1 "
                 "до 14); "
                 "сводный отчет не составлен"},
        KeptCase{"TerminatedDuringTheSummary",
                 {"--batch", "{in}", "--output", "{out}", "--report", "{report}", "--jobs", "1"},
                 ManyBuildings(),
                 ExitStatusForSignal(SIGTERM),
                 "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::map<std::string, std::string> files;  // stand-ins whose files differ from the usual
    std::vector<std::string> args;
    std::string message;
    std::set<std::string> left;  // the names in the folder afterwards, the input's included
    std::string linkTo = {};     // the stand-in {link} points to, when the case has a link
};

void PrintTo(const RefusedCase& refused, std::ostream* out) { *out << refused.name; }

class Refused : public ReportFiles, public testing::WithParamInterface<RefusedCase> {};

// A report that would destroy the input or the result is refused before anything is read.
TEST_P(Refused, BeforeAnythingIsRead) {
    const RefusedCase& test = GetParam();
    for (const auto& [name, file] : test.files) files_[name] = file;
    File(files_.at("{in}"), kDocument);
    if (!test.linkTo.empty())
        symlink(files_.at(test.linkTo).c_str(), Path(files_.at("{link}")).c_str());
    Child child(Args(test.args), Streams());
    EXPECT_EQ(child.Wait(), kExitUsage);
    EXPECT_EQ(child.Err(), "heatload-cli: " + Substituted(test.message, true) + "\n");
    EXPECT_EQ(Read(Path(files_.at("{in}"))), kDocument);
    EXPECT_EQ(Names(), test.left);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Refused,
    testing::Values(RefusedCase{"ReportIsTheInput",
                                {{"{in}", "in.odt"}},
                                {"--batch", "{in}", "--report", "{in}"},
                                "не удалось записать отчет «{in}»: это входной файл",
                                {"in.odt"}},
                    RefusedCase{"ReportIsALinkToTheInput",
                                {{"{in}", "in.pdf"}},
                                {"--batch", "{in}", "--output", "{out}", "--report", "{link}"},
                                "не удалось записать отчет «{link}»: это входной файл",
                                {"in.pdf", "link.pdf"},
                                "{in}"},
                    RefusedCase{
                        "ReportIsTheOutput",
                        {},
                        {"--batch", "{in}", "--output", "{report}", "--report", "{report}"},
                        "не удалось записать отчет «{report}»: это файл результатов «{report}»",
                        {"in.csv"}},
                    RefusedCase{"ReportIsALinkToTheOutputToBe",
                                {{"{out}", "r.pdf"}},
                                {"--batch", "{in}", "--output", "{out}", "--report", "{link}"},
                                "не удалось записать отчет «{link}»: это файл результатов «{out}»",
                                {"in.csv", "link.pdf"},
                                "{out}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
