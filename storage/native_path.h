#pragma once

// A UTF-8 path as the system's C++ library opens it.

#include <filesystem>
#include <string>

#ifdef _WIN32
#include "storage/windows_files.h"
#endif

namespace heatload {

// The program keeps its paths in UTF-8; Linux opens those bytes as they are, Windows needs
// them as its wide paths (Cyrillic names, folders deeper than 260 characters).
inline std::filesystem::path NativePath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(WidePath(path));
#else
    return std::filesystem::path(path);
#endif
}

}  // namespace heatload
