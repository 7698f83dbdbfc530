// The system's causes as the messages give them.
#include "storage/system_cause.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace heatload {
namespace {

// `error` is an errno value and `cause` the exact text SystemCause must return for it.
struct CauseCase {
    const char* name;
    int error;
    const char* cause;
};

class Causes : public testing::TestWithParam<CauseCase> {};

// Compares the whole text, so any change of wording breaks the matching case.
TEST_P(Causes, InRussian) { EXPECT_EQ(SystemCause(GetParam().error), GetParam().cause); }

// EDQUOT is included only where the platform defines it. "AnyOtherByNumber" shows how a value
// without its own wording is given: its number with the system's English text in brackets.
INSTANTIATE_TEST_SUITE_P(
    Errors, Causes,
    testing::Values(CauseCase{"NoSuchFile", ENOENT, "нет такого файла или папки"},
                    CauseCase{"PermissionDenied", EACCES, "нет доступа"},
                    CauseCase{"NotPermitted", EPERM, "операция не разрешена"},
                    CauseCase{"Busy", EBUSY, "файл или устройство занято"},
                    CauseCase{"RunningProgram", ETXTBSY, "файл занят: это выполняемая программа"},
                    CauseCase{"ReadOnlyFileSystem", EROFS,
                              "файловая система доступна только для чтения"},
                    CauseCase{"NoSpace", ENOSPC, "нет места на диске"},
#ifdef EDQUOT
                    CauseCase{"QuotaExceeded", EDQUOT, "превышена дисковая квота"},
#endif
                    CauseCase{"FileTooLarge", EFBIG, "файл слишком велик"},
                    CauseCase{"IsAFolder", EISDIR, "это папка"},
                    CauseCase{"NotAFolder", ENOTDIR, "часть пути не является папкой"},
                    CauseCase{"NameTooLong", ENAMETOOLONG, "слишком длинное имя"},
                    CauseCase{"TooManyLinks", ELOOP, "слишком много символических ссылок"},
                    CauseCase{"InputOutput", EIO, "ошибка ввода-вывода"},
                    CauseCase{"AnyOtherByNumber", EPIPE, "ошибка 32 (Broken pipe)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace heatload
