#!/usr/bin/env bash
# Builds the game and the benchmarks (RelWithDebInfo, in build/), runs every
# benchmark and prints each figure beside its budget as a ratio. Exits 1 when
# a budget is exceeded, 2 when a figure could not be measured.
#   bench/run.sh [--no-process]    (--no-process: skip the whole-game measures under Xvfb)
# CAKE_BENCH_BUILD overrides the build folder; CAKE_BENCH_MIN_TIME the seconds each
# in-process benchmark runs (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CAKE_BENCH_BUILD:-$root/build}
min_time=${CAKE_BENCH_MIN_TIME:-2}
process=1
for arg in "$@"; do
    case $arg in
        --no-process) process=0 ;;
        *) echo "usage: bench/run.sh [--no-process]" >&2; exit 64 ;;
    esac
done

generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

targets=(cake_bench_layout cake_bench_present_probe cake_bench_memory cake-decorating desktop-test-scene)
google=(render drag save startup)
if grep -q '^benchmark_DIR:PATH=.*NOTFOUND' "$build/CMakeCache.txt"; then
    echo "Google Benchmark is not installed (libbenchmark-dev): the in-process figures are left out" >&2
    google=()
fi
for name in "${google[@]}"; do targets+=("cake_${name}_bench"); done
cmake --build "$build" --target "${targets[@]}"

results=$build/bench/results
rm -rf "$results"
mkdir -p "$results"
export CAKE_BENCH_PICTURES=$results  # the drawn screens and the picture, to look at

for name in "${google[@]}"; do
    echo "== ${name}_bench" >&2
    "$build/bench/cake_${name}_bench" --benchmark_min_time="$min_time" \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json >&2
done

echo "== memory survey" >&2
for budget in default 16; do
    "$build/bench/cake_bench_memory" "$budget" >"$results/memory-$budget.json"
done
for size in "1920 1080" "2560 1440" "3840 2160"; do
    "$build/bench/cake_bench_memory" default $size >"$results/memory-default-${size/ /x}.json"
done

if [ "$process" = 1 ]; then
    echo "== whole game under Xvfb" >&2
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
        python3 "$root/bench/process_bench.py" \
        --game "$build/game/cake-decorating" \
        --layout "$build/bench/cake_bench_layout" \
        --probe "$build/bench/libcake_bench_present_probe.so" \
        --scene "$build/tests/desktop/desktop-test-scene" \
        --work "$results/process-logs" --out "$results/process.json" >&2 || echo "the whole-game run failed" >&2
    # Larger windows, on a screen that holds them: memory and drag frames only.
    for size in 1920x1080 2560x1440 3840x2160; do
        echo "== whole game under Xvfb at $size" >&2
        xvfb-run -a -s "-screen 0 3840x2160x24 -nolisten tcp -noreset" \
            python3 "$root/bench/process_bench.py" \
            --game "$build/game/cake-decorating" \
            --layout "$build/bench/cake_bench_layout" \
            --probe "$build/bench/libcake_bench_present_probe.so" \
            --scene "$build/tests/desktop/desktop-test-scene" \
            --size "$size" --no-startup --idle-seconds 4 \
            --work "$results/process-logs-$size" --out "$results/process-$size.json" >&2 ||
            echo "the whole-game run at $size failed" >&2
    done
fi

echo
python3 "$root/bench/report.py" "$results"
