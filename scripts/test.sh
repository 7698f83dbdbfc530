#!/usr/bin/env bash
# Sets up, checks the layout of the sources, builds with warnings as errors and runs every test:
# the release build, then the clang build under AddressSanitizer and UndefinedBehaviorSanitizer
# with the bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/format-check.sh
export QT_QPA_PLATFORM=offscreen

for preset in default sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
    ctest --preset "$preset" -j "$(nproc)" --output-on-failure
done
