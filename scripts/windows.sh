#!/usr/bin/env bash
# heatload for Windows, cross-built here: sets up the toolchain (apt), builds Qt for Windows
# once into a cache outside the checkout, builds heatload with mingw-w64, runs its tests under
# Wine, writes the installer and the portable zip into build-windows/, installs the installer
# silently into a fresh Wine prefix and tests the installed programs against the Linux build.
#   HEATLOAD_WINDOWS_CACHE  where Qt and the libraries are cached (/var/cache/heatload-windows)
#   HEATLOAD_WINDOWS_JOBS   parallel compile jobs (default: the processors, at most 4)
#   HEATLOAD_COMPARE_RUNS   varied runs compared with the Linux program (default 2000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
started=$SECONDS
jobs=${HEATLOAD_WINDOWS_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}
export HEATLOAD_WINDOWS_JOBS=$jobs
step() { echo "== windows: $* ($((SECONDS - started)) s)"; }

step "toolchain"
bash scripts/setup.sh
bash scripts/windows-setup.sh
step "Qt for Windows"
qt=$(bash scripts/windows-qt.sh | tail -1)
deps=$(bash scripts/windows-deps.sh | tail -1)
version=$(sed -n 's/^project(heatload VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

step "cross build"
emulator="env;HEATLOAD_WINDOWS_QT=$qt;$root/scripts/windows/wine-run.sh"
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt;$deps" -DCMAKE_FIND_ROOT_PATH="$qt;$deps" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
cmake --build --preset windows -j "$jobs"

step "tests under Wine"
# A test whose Wine does not start (its server lost on a busy machine) is tried once more; a
# test that fails twice fails the run.
HEATLOAD_WINDOWS_QT=$qt ctest --preset windows -j "$jobs" --repeat until-pass:2

step "installer and zip"
bash scripts/windows/package.sh "$root/build-windows/build" "$qt" "$version"

step "the Linux program to compare with"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target heatload-cli

step "the installed programs"
bash scripts/windows/test-installed.sh "$root/build-windows/heatload-$version-setup.exe" \
    "$root/build/bin/heatload-cli" "${HEATLOAD_COMPARE_RUNS:-2000}"
step "done: build-windows/heatload-$version-setup.exe, build-windows/heatload-$version-windows.zip"
