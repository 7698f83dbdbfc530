#!/usr/bin/env bash
# Builds Qt 6 for Windows (qtbase: Core, Gui, Widgets, PrintSupport, Test and the Windows
# plugins) from Debian's own qt6-base source package with the mingw-w64 cross compilers,
# once, into a cache folder outside the checkout; a later run finds it and only prints its
# path. The folder's name carries a hash of the recipe (the configure options below, the
# toolchain file and the source version), so a changed recipe builds a new Qt and an
# unchanged one never does. Prints the installed prefix on its last line.
#   windows-qt.sh [--cached]
#   HEATLOAD_WINDOWS_CACHE  the cache folder (default /var/cache/heatload-windows)
#   HEATLOAD_WINDOWS_JOBS   parallel compile jobs (default 4; the machine is shared)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${HEATLOAD_WINDOWS_CACHE:-/var/cache/heatload-windows}
jobs=${HEATLOAD_WINDOWS_JOBS:-4}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# What this Qt is: the tablet headers are not in Debian's source; OpenGL stays dynamic
# (without it the Windows platform plugin of this version does not build); no SQL,
# network or D-Bus, which heatload does not use.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_opengl_dynamic=ON
)
version=$(apt-cache showsrc qt6-base | awk '/^Version:/ {print $2; exit}')
recipe=$( (printf '%s\n' "${options[@]}" "$version"; cat "$toolchain") | sha256sum | cut -c1-12)
prefix=$cache/qt-6.4.2-$recipe

# --cached: only whether this recipe's Qt is in the cache (exit status 0) or not (1).
if [[ ${1:-} == --cached ]]; then
    [[ -f $prefix/.complete ]]
    exit
fi
if [[ -f $prefix/.complete ]]; then
    echo "windows-qt: cached Qt for Windows in $prefix" >&2
    echo "$prefix"
    exit 0
fi

# A first build stopped part way (CI's time ran out, the machine was shut down) goes on where
# it stopped: the unpacked source and the build tree stay, and ninja redoes only what it had
# not finished. Only a source not wholly unpacked is fetched again.
work=$cache/work-qt-$recipe
rm -rf "$prefix"
mkdir -p "$work"
cd "$work"
if [[ ! -f $work/.unpacked ]]; then
    rm -rf "$work"/qt6-base-* "$work/build"
    apt-get source -qq qt6-base >/dev/null 2>&1
    touch "$work/.unpacked"
    echo "windows-qt: building Qt $version for Windows into $prefix (log: $work/build.log)" >&2
else
    echo "windows-qt: going on with the build of Qt $version for Windows (log: $work/build.log)" >&2
fi
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)

{
    cmake -G Ninja -S "$source_dir" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" &&
        nice -n 10 cmake --build "$work/build" -j "$jobs" &&
        cmake --install "$work/build"
} >>"$work/build.log" 2>&1 || {
    echo "windows-qt: the build of Qt failed; the last lines of $work/build.log:" >&2
    tail -30 "$work/build.log" >&2
    exit 1
}
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
