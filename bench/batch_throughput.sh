#!/usr/bin/env bash
# Measures the batch mode: rows per second for 100 000 varied buildings with one and two
# jobs, and the peak memory for 100 000 and 1 000 000 rows. Builds the bench preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target heatload-cli >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-bench/bin/generate_buildings 100000 > "$work/100k.csv"
build-bench/bin/generate_buildings 1000000 > "$work/1m.csv"

rate() {  # rows, jobs, file
    local start end
    start=$(date +%s.%N)
    build/bin/heatload-cli --batch "$3" --jobs "$2" --output "$work/out.csv" || [[ $? -eq 1 ]]
    end=$(date +%s.%N)
    echo "$1 / ($end - $start)" | bc -l | cut -d. -f1
}
peak() {  # file: maximum resident set size in KiB
    /usr/bin/time -f %M build/bin/heatload-cli --batch "$1" --jobs 2 --output "$work/out.csv" \
        2>&1 >/dev/null | tail -1
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
build-bench/bin/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep median
best1=0 best2=0
for _ in 1 2 3; do
    r=$(rate 100000 1 "$work/100k.csv"); ((r > best1)) && best1=$r
    r=$(rate 100000 2 "$work/100k.csv"); ((r > best2)) && best2=$r
done
echo "batch, 100 000 rows, --jobs 1: $best1 rows/s"
echo "batch, 100 000 rows, --jobs 2: $best2 rows/s ($(echo "scale=2; $best2 / $best1" | bc) x)"
echo "peak memory, 100 000 rows: $(peak "$work/100k.csv") KiB"
echo "peak memory, 1 000 000 rows: $(peak "$work/1m.csv") KiB"
