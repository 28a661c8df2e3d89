#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Headless speed: the whole-game replay (bench/all_levels.replay, all eight levels) run
# by the program as `dravick2 --headless --replay ... --frames N`, on one core. Checks
# first that the replay still plays the game it was recorded from (bench_replay, which
# also times the same run inside one process). Prints "name value unit" lines.
#
#   scripts/bench-headless.sh          # BUILD=build/release, CORE=2, RUNS=5
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
[ -x "$BUILD/dravick2" ] && [ -x "$BUILD/bench/bench_replay" ] ||
  die "build $BUILD first (cmake --preset release && cmake --build --preset release)"
core=${CORE:-2}
runs=${RUNS:-5}
frames=$(awk '$1 == "frames" { print $2 }' bench/all_levels.expect)

describe_machine
taskset -c "$core" "$BUILD/bench/bench_replay" --data "$DATA"

seconds=()
for _ in $(seq "$runs"); do
  start=$(now)
  taskset -c "$core" "$BUILD/dravick2" --headless --data "$DATA" \
    --replay bench/all_levels.replay --frames "$frames"
  end=$(now)
  seconds+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
done
sorted=$(printf '%s\n' "${seconds[@]}" | sort -n)
best=$(echo "$sorted" | head -1)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
figure headless_program_retraces "$frames" retraces
figure headless_program_best_time "$best" s
figure headless_program_speed "$(awk -v n="$frames" -v t="$best" 'BEGIN { printf "%.0f", n / t }')" retraces/s
figure headless_program_median_speed "$(awk -v n="$frames" -v t="$median" 'BEGIN { printf "%.0f", n / t }')" retraces/s
