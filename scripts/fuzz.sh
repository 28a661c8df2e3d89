#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses (clang, the `fuzz` preset) and runs each one for
# SECONDS (default 60), all at the same time, one process each:
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# The game's readers: level sprite picture song keys command_line replay link (the default
# set); the modders' tools held to what the game does: tool_levels tool_song tool_sprite
# tool_picture tool_png; "all" for every one.
#
# Prints one line per harness: executions, coverage and findings. The corpora grow from
# run to run in build/fuzz/corpus/HARNESS, seeded from the shipped content, the fixtures
# in tests/fixtures/bad/ and fuzz/seeds/HARNESS; crashes, timeouts and out-of-memory
# inputs land in build/fuzz/findings/HARNESS, logs in build/fuzz/logs. FUZZ_JOBS=N runs
# N processes per harness (default 1). Exit status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
harnesses=("$@")
game=(level sprite picture song keys command_line replay link)
tools=(tool_levels tool_song tool_sprite tool_picture tool_png)
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${game[@]}")
[ "${harnesses[*]}" = all ] && harnesses=("${game[@]}" "${tools[@]}")
jobs=${FUZZ_JOBS:-1}

scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target game_data "${harnesses[@]/#/fuzz_}" >/dev/null

build=build/fuzz
data=$build/data
mkdir -p "$build/tmp" "$build/logs"

# The longest input each harness is given: a little more than its biggest real file.
max_len() {
  case "$1" in
    level | tool_levels) echo 16384 ;;
    sprite | tool_sprite) echo 2048 ;;
    picture | tool_picture) echo 70000 ;;
    song | tool_song) echo 32768 ;;
    tool_png) echo 65536 ;;
    keys) echo 4096 ;;
    command_line | replay) echo 1024 ;;
    link) echo 8192 ;;
  esac
}

# The fixtures and the dictionary of a harness's format. The game's level fixtures begin
# with the level harness's two bytes, so the level checker starts from the shipped file.
fixtures_of() {
  case "$1" in
    tool_levels) ;;
    tool_*) echo "tests/fixtures/bad/${1#tool_}" ;;
    *) echo "tests/fixtures/bad/$1" ;;
  esac
}
dict_of() {
  case "$1" in
    tool_levels) echo fuzz/dict/level.dict ;;
    tool_*) echo "fuzz/dict/${1#tool_}.dict" ;;
    *) echo "fuzz/dict/$1.dict" ;;
  esac
}

# Seeds: the shipped files of the harness's kind. A level input of the game's harness
# starts with the level number (less one) and the seed of its arrow keys.
seed_corpus() {
  local harness=$1 corpus=$2
  case "$harness" in
    level)
      for level in 0 1 2 3 4 5 6 7; do
        { printf '%b%b' "\\x0$level" "\\x0$level"; cat "$data/levels/Levels.txt"; } >"$corpus/shipped-$level"
      done ;;
    tool_levels) cp "$data/levels/Levels.txt" "$corpus/" ;;
    sprite | tool_sprite) cp "$data"/sprites/*.spr "$corpus/" ;;
    picture | tool_picture) cp "$data"/screen/*.dmp "$corpus/" ;;
    song | tool_song) cp "$data"/music/*.mid "$corpus/" ;;
    tool_png) cp content/sprites/*.png content/screen/*.png "$corpus/" ;;
  esac
}

stamp=$build/tmp/fuzz-start
touch "$stamp"
pids=()
for harness in "${harnesses[@]}"; do
  corpus=$build/corpus/$harness findings=$build/findings/$harness
  mkdir -p "$corpus" "$findings"
  [ -n "$(ls -A "$corpus")" ] || seed_corpus "$harness" "$corpus"
  extra=()
  for dir in $(fixtures_of "$harness") "fuzz/seeds/$harness"; do
    [ -d "$dir" ] && extra+=("$dir")
  done
  dict=()
  [ -f "$(dict_of "$harness")" ] && dict=("-dict=$(dict_of "$harness")")
  # fork mode goes on after a finding, so one run reports all of them.
  TMPDIR=$build/tmp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    "$build/fuzz/fuzz_$harness" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len="$(max_len "$harness")" -artifact_prefix="$findings/" "${dict[@]}" \
    "$corpus" "${extra[@]}" >"$build/logs/$harness.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
for harness in "${harnesses[@]}"; do
  log=$build/logs/$harness.log
  last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  executions=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  coverage=$(sed -E 's/.* cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, \3 corpus inputs/' <<<"$last")
  counts=$(sed -E 's#.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*#\3 crashes, \2 timeouts, \1 out-of-memory#' <<<"$last")
  new=$(find "$build/findings/$harness" -type f -newer "$stamp" | wc -l)
  [ "$new" -gt 0 ] && found=1
  printf '%-12s %10s executions in %ss; %s; findings: %s (%s new files in %s)\n' \
    "$harness" "${executions:-0}" "$seconds" "${coverage:-no coverage line}" \
    "${counts:-none reported}" "$new" "$build/findings/$harness"
done
exit $found
