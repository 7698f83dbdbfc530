#!/usr/bin/env bash
# Starts the Windows desktop program under Wine on a virtual display, waits until its main
# window shows, and takes a picture of the screen.
#   screenshot.sh PROGRAM.exe PICTURE.png
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export HEATLOAD_WINE=$root/scripts/windows/wine-run.sh
export HEATLOAD_WINEPREFIX=${HEATLOAD_WINEPREFIX:-$root/build-windows/wine}
xvfb-run -a -s "-screen 0 1280x960x24" bash -c '
    set -euo pipefail
    # A Wine started earlier without a display would keep the window off this one.
    WINEPREFIX=$HEATLOAD_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$HEATLOAD_WINEPREFIX /usr/lib/wine/wineserver -w 2>/dev/null || true
    "$HEATLOAD_WINE" "$1" &
    program=$!
    shown=0
    for _ in $(seq 1 300); do  # a first start in a fresh prefix is slow
        if xdotool search --onlyvisible --class "heatload" >/dev/null 2>&1; then shown=1; break; fi
        sleep 1
    done
    sleep 5  # the window drawn in full
    import -window root "$2"
    kill "$program" 2>/dev/null || true
    WINEPREFIX=$HEATLOAD_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
    [[ $shown == 1 ]] || { echo "screenshot: the main window did not show" >&2; exit 1; }
' screenshot "$1" "$2"
echo "screenshot: $2"
