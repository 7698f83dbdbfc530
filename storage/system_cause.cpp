// The system's causes of failed file operations, in Russian.
#include "storage/system_cause.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#ifdef _WIN32
#include "storage/windows_files.h"
#endif

namespace heatload {

// Turns failures into the Russian text of messages. SystemCause maps an errno value to fixed
// words, and InternalProblem builds the internal-failure message from an exception, passing
// system_error codes through SystemCause. Neither keeps state, so they can be called in any order.
std::string InternalProblem(const std::exception& failure) {
    std::string message = "внутренняя ошибка: ";
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return message + "недостаточно памяти";
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    // Only the generic and system categories are taken, their value read as an errno number; a
    // code of any other category falls through to what().
    if (system && (system->code().category() == std::generic_category() ||
                   system->code().category() == std::system_category())) {
        return message + SystemCause(system->code().value());
    }
    return message + failure.what();
}

std::string SystemCause(int error) {
#ifdef _WIN32
    // On Windows, a value IsWindowsCause accepts is described by WindowsCauseText before the errno
    // switch is tried.
    if (IsWindowsCause(error)) return WindowsCauseText(error);
#endif
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки";
        case EACCES:
            return "нет доступа";
        case EROFS:
            return "файловая система доступна только для чтения";
        case ENOSPC:
            return "нет места на диске";
        case EPERM:
            return "операция не разрешена";
        case EBUSY:
            return "файл или устройство занято";
#ifdef ETXTBSY
        // ETXTBSY and EDQUOT are listed only where the platform defines them.
        case ETXTBSY:
            return "файл занят: это выполняемая программа";
#endif
#ifdef EDQUOT
        case EDQUOT:
            return "превышена дисковая квота";
#endif
        case EFBIG:
            return "файл слишком велик";
        case EISDIR:
            return "это папка";
        case ENOTDIR:
            return "часть пути не является папкой";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case ELOOP:
            return "слишком много символических ссылок";
        case EIO:
            return "ошибка ввода-вывода";
        default:
            // Any other value, zero included, comes out as its number and strerror's text.
            return "ошибка " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

}  // namespace heatload
