#!/usr/bin/env bash
# Measures the batch mode next to what a row must cost, all in the same run: rows per second
# for 100 000 varied buildings with one and two jobs; the floor program, which reads the same
# file with the same CSV reader and writes as many bytes through the same result writer; the
# median of one calculation run; what two threads of pure arithmetic gain on this machine;
# heap allocations per row in the steady state; and the peak memory for 100 000 and 1 000 000
# rows. Builds the bench preset first. Every timed run writes a fresh output file (the old one
# is removed outside the timing), so that freeing an old file's blocks is not counted. The
# rounds alternate the programs, so that a passing load of the shared machine falls on all of
# them alike, and the best round of each is kept. Prints each ratio with its goal.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null
bin=build-bench/bin
rounds=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
$bin/generate_buildings 100000 > "$work/100k.csv"
$bin/generate_buildings 1000000 > "$work/1m.csv"
head -n 10001 "$work/100k.csv" > "$work/10k.csv"

seconds() {  # command...: its wall-clock time; a batch with failed rows (status 1) counts
    local start end
    start=$(date +%s.%N)
    "$@" || [[ $? -eq 1 ]]
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
best() { [[ -z "$1" ]] || (($(echo "$2 < $1" | bc -l))) && echo "$2" || echo "$1"; }
rate() { echo "100000 / $1" | bc -l | cut -d. -f1; }  # rows per second for 100 000 rows
ratio() { echo "scale=2; $1 / $2" | bc -l | sed 's/^\./0./'; }
peak() {  # file: maximum resident set size in KiB
    /usr/bin/time -f %M $bin/heatload-cli --batch "$1" --jobs 2 --output "$work/out.csv" \
        2>&1 >/dev/null | tail -1
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
# The residential default run's median, in seconds, from the engine's own benchmark.
run_median() {
    $bin/engine_bench --benchmark_filter='BM_CalculationRun/0$' --benchmark_repetitions=15 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median/ { printf "%.12f\n", $3 / 1e9 }'
}

batch() { $bin/heatload-cli --batch "$work/100k.csv" --jobs "$1" --output "$work/out$1.csv"; }
batch 1
bytes=$(stat -c %s "$work/out1.csv")
floor() { $bin/batch_floor "$work/100k.csv" "$work/floor.csv" "$bytes" 100000; }
fresh() { rm -f "$work/floor.csv" "$work/out1.csv" "$work/out2.csv"; sync; }
t1="" t2="" tf="" tr="" a1="" a2=""
for ((round = 0; round < rounds; ++round)); do
    fresh
    tf=$(best "$tf" "$(seconds floor)")
    t1=$(best "$t1" "$(seconds batch 1)")
    t2=$(best "$t2" "$(seconds batch 2)")
    tr=$(best "$tr" "$(run_median)")
    read -r one two < <($bin/arithmetic_scaling)
    a1=$(best "$a1" "$one")
    a2=$(best "$a2" "$two")
done
[[ $(stat -c %s "$work/floor.csv") == "$bytes" ]] || { echo "the floor wrote another size"; exit 1; }
cmp -s "$work/out1.csv" "$work/out2.csv" || { echo "--jobs 1 and 2 differ"; exit 1; }
arithmetic=$(ratio "2 * $a1" "$a2")
gain=$(ratio "$t1" "$t2")

echo "one calculation run, residential default (median): $(echo "$tr * 1000000" | bc -l | cut -c1-5) us"
echo "batch floor (read with the CSV reader, $bytes bytes written, synced, renamed):" \
     "$(rate "$tf") rows/s"
must=$(echo "$tf + 100000 * $tr" | bc -l)
echo "batch, 100 000 rows, --jobs 1: $(rate "$t1") rows/s" \
     "($(ratio "$t1" "$must") x the floor's time plus 100 000 runs; goal at most 1.3)"
echo "pure arithmetic on two threads: $arithmetic x one thread"
echo "batch, 100 000 rows, --jobs 2: $(rate "$t2") rows/s ($gain x --jobs 1;" \
     "$(echo "scale=0; 100 * ($gain - 1) / ($arithmetic - 1)" | bc -l) % of the arithmetic's" \
     "gain; goal at least 80 %)"
echo "heap allocations per row, steady state (10 000 to 100 000 rows, --jobs 1):" \
     "$($bin/batch_allocations "$work/10k.csv" 10000 "$work/100k.csv" 100000)"
p100k=$(peak "$work/100k.csv")
p1m=$(peak "$work/1m.csv")
echo "peak memory, 100 000 rows: $p100k KiB; 1 000 000 rows: $p1m KiB ($(ratio "$p1m" "$p100k") x)"
