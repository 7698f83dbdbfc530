#!/usr/bin/env bash
# Cross-builds the libraries heatload takes from Debian's source packages for Windows:
# libcsv (one C file, built as a static library) and GoogleTest (with its own CMake build),
# beside the header-only CLI11 and nlohmann-json copied as Debian ships them, once, into a cache folder beside Qt's; rebuilt only when the recipe or a source version
# changes. Prints the installed prefix on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${HEATLOAD_WINDOWS_CACHE:-/var/cache/heatload-windows}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32

versions=$(apt-cache showsrc libcsv googletest | awk '/^Version:/ {print}' | sort -u
    dpkg-query -W libcli11-dev nlohmann-json3-dev)
recipe=$( (sed -n '/^# recipe:/,$p' "$0"; echo "$versions"; cat "$toolchain") | sha256sum | cut -c1-12)
prefix=$cache/deps-$recipe
if [[ -f $prefix/.complete ]]; then
    echo "windows-deps: cached libcsv and GoogleTest for Windows in $prefix" >&2
    echo "$prefix"
    exit 0
fi

# recipe:
work=$cache/work-deps-$recipe
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
echo "windows-deps: building libcsv and GoogleTest for Windows into $prefix" >&2
{
    apt-get source -qq libcsv googletest
    csv_dir=$(find "$work" -maxdepth 1 -type d -name 'libcsv-*' | head -1)
    "$triple-gcc-posix" -O2 -c "$csv_dir/libcsv.c" -o libcsv.o
    "$triple-gcc-ar-posix" rcs "$prefix/lib/libcsv.a" libcsv.o
    cp "$csv_dir/csv.h" "$prefix/include/"

    gtest_dir=$(find "$work" -maxdepth 1 -type d -name 'googletest-*' | head -1)
    cmake -G Ninja -S "$gtest_dir" -B "$work/gtest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON \
        -Dgtest_disable_pthreads=OFF
    nice -n 10 cmake --build "$work/gtest" -j "${HEATLOAD_WINDOWS_JOBS:-4}"
    cmake --install "$work/gtest"

    # Headers only: the same files on both systems, with their CMake package files.
    cp -r /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
} >"$work/build.log" 2>&1 || {
    echo "windows-deps: the build failed; the last lines of $work/build.log:" >&2
    tail -30 "$work/build.log" >&2
    exit 1
}
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
