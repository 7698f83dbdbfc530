#!/usr/bin/env bash
# Sets up, builds and starts heatload. Without a display it starts on a virtual one
# (xvfb-run), which is only useful for checks; pass --cli to run heatload-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

if [[ "${1:-}" == "--cli" ]]; then
    shift
    exec build/bin/heatload-cli "$@"
fi
if [[ -x build/bin/heatload ]]; then
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "run: no display found; starting on a virtual one (xvfb-run)" >&2
        exec xvfb-run -a build/bin/heatload "$@"
    fi
    exec build/bin/heatload "$@"
fi
exec build/bin/heatload-cli "$@"
