#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, as CTest's emulator: in the build's
# own Wine prefix, with the mingw runtime and the cross-built Qt on the DLL search path, and
# without Wine's own diagnostics on standard error, which the tests read.
#   HEATLOAD_WINEPREFIX  the prefix (default: build-windows/wine in the checkout)
#   HEATLOAD_WINDOWS_QT  the cross-built Qt, whose bin/ holds its DLLs
#   HEATLOAD_WINE_BARE   when set, no DLL search path is added (an installed program)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${HEATLOAD_WINEPREFIX:-$root/build-windows/wine}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
runtime="Z:\\usr\\lib\\gcc\\x86_64-w64-mingw32\\12-posix;Z:\\usr\\x86_64-w64-mingw32\\lib"
if [[ -n ${HEATLOAD_WINDOWS_QT:-} ]]; then
    runtime="$runtime;Z:${HEATLOAD_WINDOWS_QT//\//\\}\\bin"
fi
# An installed program finds everything it needs beside it: HEATLOAD_WINE_BARE=1 checks that.
if [[ -z ${HEATLOAD_WINE_BARE:-} ]]; then
    export WINEPATH="$runtime${WINEPATH:+;$WINEPATH}"
fi
# A fresh prefix is made once, by the first of the tests CTest starts together; the others wait
# for it rather than start Wine in a half-made prefix.
if [[ ! -f $WINEPREFIX/.made ]]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/.made ]]; then
            /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
            /usr/lib/wine/wineserver -w
            touch "$WINEPREFIX/.made"
        fi
    ) 9>"$WINEPREFIX/.making"
fi
exec /usr/lib/wine/wine64 "$@"
