#!/usr/bin/env bash
# heatload-cli writes its reports with Qt Gui alone: the libraries it needs name neither Qt's
# widgets nor its printing support, so that the command line runs where no desktop is.
set -euo pipefail
program="$1"
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$needed"
grep -qx 'libc.so.6' <<<"$needed" || { echo "readelf listed no libraries of $program" >&2; exit 1; }
grep -qx 'libQt6Gui.so.6' <<<"$needed" || { echo "heatload-cli does not link Qt Gui for its reports" >&2; exit 1; }
if grep -E 'libQt6(Widgets|PrintSupport)' <<<"$needed"; then
    echo "heatload-cli needs a library of the windows" >&2
    exit 1
fi
