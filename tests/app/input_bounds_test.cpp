// The input's bounds: a line that never ends, a cell or a record no spreadsheet writes, read
// with the memory of the process bounded, stop the batch as a malformed file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "app/exit_status.h"
#include "storage/text_checks.h"
#include "tests/app/cli_runner.h"

namespace heatload {
namespace {

using testing_cli::Child;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEATLOAD_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HEATLOAD_UNDER_ASAN)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr rlim_t kMiB = rlim_t{1} << 20;
// What the hostile input may take beyond the program's own need.
constexpr rlim_t kAllowance = 64 * kMiB;

class InputBounds : public testing_cli::FileTest {
  protected:
    // The exit status of a batch of `input` with the address space limited to `limit`; the
    // child stays for its streams.
    int StatusUnder(const std::string& input, rlim_t limit) {
        child_ = std::make_unique<Child>(
            std::vector<std::string>{"--batch", input, "--output", Path("out.csv"), "--jobs", "2"},
            Streams(), [limit] {
                const rlimit bounded{limit, limit};
                setrlimit(RLIMIT_AS, &bounded);
            });
        return child_->Wait();
    }

    // The least address space, to the mebibyte, in which a batch of one building completes:
    // the program's own need, its libraries, threads and buffers. Measured once.
    rlim_t OwnNeed() {
        static const rlim_t need = [this] {
            const std::string small = File("small.csv", "main.Edit3\n2000\n");
            rlim_t fails = 0, completes = 1024 * kMiB;
            while (completes - fails > kMiB) {
                const rlim_t middle = (fails + completes) / 2 / kMiB * kMiB;
                (StatusUnder(small, middle) == kExitCompleted ? completes : fails) = middle;
            }
            return completes;
        }();
        return need;
    }

    std::unique_ptr<Child> child_;
};

struct BoundCase {
    const char* name;
    // The input's path; a file the test writes, or a device.
    std::function<std::string(InputBounds&)> input;
    std::string message;  // after the input's path
};

void PrintTo(const BoundCase& bound, std::ostream* out) { *out << bound.name; }

class Bounded : public InputBounds, public testing::WithParamInterface<BoundCase> {};

TEST_P(Bounded, StopsAsMalformedWithinTheAllowance) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP()
            << "AddressSanitizer reserves its shadow memory beyond any address-space limit";
    }
    const rlim_t limit = OwnNeed() + kAllowance;
    const std::string input = GetParam().input(*this);
    File("out.csv", "old");
    EXPECT_EQ(StatusUnder(input, limit), kExitUsage);
    EXPECT_EQ(child_->Err(),
              "heatload-cli: " + EchoedPath(input) + ": " + GetParam().message + "\n");
    EXPECT_EQ(Read(Path("out.csv")), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Bounded,
    testing::Values(BoundCase{"LineThatNeverEnds",
                              [](InputBounds&) { return std::string("/dev/zero"); },
                              "строка 1: запись длиннее 16 МиБ"},
                    BoundCase{"HundredMegabyteLine",
                              [](InputBounds& t) {
                                  return t.File("in.csv", "main.Edit3\n" +
                                                              std::string(100'000'000, '7') + "\n");
                              },
                              "строка 2: запись длиннее 16 МиБ"},
                    BoundCase{"TwoMebibyteCell",
                              [](InputBounds& t) {
                                  return t.File("in.csv", "main.Edit3;name\n2000;Дом\n2000;" +
                                                              std::string(2 * kMiB, 'x') + "\n");
                              },
                              "строка 3, столбец «name»: поле длиннее 1 МиБ"},
                    BoundCase{"SeventeenMebibyteRecord",
                              [](InputBounds& t) {
                                  std::string row = "Дом";
                                  for (int i = 0; i < 17; ++i)
                                      row += ";" + std::string(kMiB - 2, '1');
                                  return t.File("in.csv", "name\n" + row + "\n");
                              },
                              "строка 2: запись длиннее 16 МиБ"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
