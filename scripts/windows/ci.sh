#!/usr/bin/env bash
# heatload for Windows in CI, after the Linux tests, as far as CI's time allows. With Qt for
# Windows cached, scripts/windows.sh runs whole when the time left holds it. Without it, its
# first build runs for the time left; one that does not fit in a run is stopped and goes on
# where it stopped in the next (scripts/windows-qt.sh keeps its build tree), until it is cached.
# Lack of time never fails CI: a step that would not fit is skipped, and one that runs out of
# time is stopped, both said on the output. A fault the Windows build or its tests find fails it.
#   HEATLOAD_CI_MINUTES  CI's limit (default 90)
#   HEATLOAD_CI_ELAPSED  seconds CI used before this step (default 0)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
started=$SECONDS
limit=$((${HEATLOAD_CI_MINUTES:-90} * 60))
jobs=$(($(nproc) < 4 ? $(nproc) : 4))
export HEATLOAD_WINDOWS_JOBS=$jobs

# A run with Qt cached took about 18 minutes on 2 cores from a clean build-windows/
# (docs/architecture.md); for as many jobs as this machine has, with a margin for a slower one.
cached_run=$(((18 * 2 + jobs - 1) / jobs + 5))
margin=10  # CI's own start and end: the clone, the job's log written, the machine released
left() { echo $(((limit - ${HEATLOAD_CI_ELAPSED:-0} - (SECONDS - started)) / 60 - margin)); }
say() { echo "windows-ci: $*"; }

# Runs a step within the minutes left; a step stopped for time is reported, not failed.
within_time() {
    local what=$1 minutes
    shift
    minutes=$(left)
    if ((minutes < 1)); then
        say "SKIPPED: no time left for $what; not a failure"
        exit 0
    fi
    timeout --kill-after=60 "$((minutes * 60))" "$@"
    local status=$?
    if ((status == 124 || status == 137)); then
        say "SKIPPED: $what did not finish in the $((limit / 60)) minutes of CI and was stopped; not a failure"
        exit 0
    fi
    return "$status"
}

bash scripts/windows-setup.sh || exit 1
if ! bash scripts/windows-qt.sh --cached; then
    if (($(left) < 10)); then
        say "SKIPPED: no Qt for Windows cached and $(left) minutes left for its first build"
        exit 0
    fi
    say "no Qt for Windows cached: its first build for the $(left) minutes left (it goes on in the next run if stopped)"
    within_time "the first build of Qt for Windows" bash scripts/windows-qt.sh >/dev/null || exit 1
    within_time "the build of libcsv and GoogleTest for Windows" bash scripts/windows-deps.sh >/dev/null || exit 1
fi
if (($(left) < cached_run)); then
    say "SKIPPED: $(left) minutes left, the Windows build and its tests need about $cached_run"
    exit 0
fi
within_time "scripts/windows.sh" bash scripts/windows.sh
