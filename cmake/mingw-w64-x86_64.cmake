# Cross-building for 64-bit Windows with Debian's mingw-w64 (POSIX threads, so that
# std::thread and std::mutex work as on Linux). Used for Qt, libcsv, GoogleTest and heatload.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HEATLOAD_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HEATLOAD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HEATLOAD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HEATLOAD_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${HEATLOAD_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${HEATLOAD_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the mingw sysroot and from the prefixes given in
# CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH (the cross-built Qt, libcsv and GoogleTest);
# programs (moc, uic, rcc of the host's Qt) from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${HEATLOAD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
