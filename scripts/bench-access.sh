#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU of each of the window's features for everyone against the plain window, under
# Xvfb: the whole-game replay from 9 s on (the bot plays level 1, then 2), the process's
# CPU time over MEASURE_SECONDS, for each of: the plain window, --speed 70, --colours
# deuteranopia, --speak (without speech-dispatcher running: the game's text is followed
# and its utterances built, then dropped), --timer, and all of them at once. The runs
# take turns ROUNDS times, so that a change of the machine's load falls on all alike.
# Prints one "name value unit" line per run and the mean of each.
#
#   scripts/bench-access.sh   # BUILD=build/release, MEASURE_SECONDS=15, ROUNDS=2, EXTRA=
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
need xdotool
need_build
seconds=${MEASURE_SECONDS:-15}
rounds=${ROUNDS:-2}
read -r -a extra <<<"${EXTRA:---midi none}"

describe_machine
start_xvfb
sound_without_card
echo "# each run: ${extra[*]} --replay bench/all_levels.replay, ${seconds} s from 9 s on"

declare -A runs=(
  [plain]=""
  [speed]="--speed 70"
  [colours]="--colours deuteranopia"
  [speak]="--speak"
  [timer]="--timer"
  [all]="--speed 70 --colours deuteranopia --speak --timer"
)
order=(plain speed colours speak timer all)
declare -A sums=()

measure() {
  local name=$1 args
  read -r -a args <<<"${runs[$name]}"
  "$BUILD/dravick2" --data "$DATA" --replay bench/all_levels.replay "${extra[@]}" "${args[@]}" \
    2>/dev/null &
  local game=$!
  CHILDREN+=("$game")
  xdotool search --sync --onlyvisible --name '^Dravick 2$' >/dev/null 2>&1
  sleep 9
  local cpu
  cpu=$(cpu_percent_over "$game" "$seconds")
  kill "$game"
  wait "$game" 2>/dev/null || true
  figure "cpu_replay_$name" "$cpu" "%"
  sums[$name]=$(awk -v a="${sums[$name]:-0}" -v b="$cpu" 'BEGIN { print a + b }')
}

for _ in $(seq "$rounds"); do
  for name in "${order[@]}"; do measure "$name"; done
done
for name in "${order[@]}"; do
  figure "cpu_replay_${name}_mean" "$(awk -v s="${sums[$name]}" -v n="$rounds" \
    'BEGIN { printf "%.2f", s / n }')" "%"
done
