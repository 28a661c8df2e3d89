#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's figures beside the desktop's, in one run (docs/performance.md):
#
#   web_replay_time / native_replay_time   the whole-game replay in the page, as fast as
#                                          it goes, against the native headless program
#   web_download_gzip                      what the page loads before the soundfont,
#                                          each file gzipped
#   web_first_picture_*                    from the first click to the game's first picture
#   web_playtest_start_*                   the editor's play-test: from its key to the
#                                          level's first frame (best, median, worst of 12)
#   web_cpu_play / desktop_cpu_play        CPU in play with sound: the whole headless
#                                          Chromium against the desktop build's window
#                                          under Xvfb, both the replay from 9 s on
#   web_cpu_play_vs_floor                  the same in the page against a floor page
#   web_cpu_standing_vs_floor              (web/tools/floor-page.html, never shipped)
#                                          that only draws a 320x200 picture each frame,
#                                          and the game in play with Dravick standing
#
#   scripts/bench-web.sh       # BUILD=build/release (cmake --build --preset release)
#   MEASURE_SECONDS=30 scripts/bench-web.sh
#   CPU_ROUNDS=5 scripts/bench-web.sh  # the page's CPU figures: medians of 5 rounds (3)
#   SCALING=nearest scripts/bench-web.sh  # the page's picture scaled so (sharp)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
need_build
seconds=${MEASURE_SECONDS:-20}
replay=bench/all_levels.replay
frames=$(awk '$1 == "frames" { print $2 }' bench/all_levels.expect)
site=build/web/site

describe_machine
scripts/web.sh build >/dev/null

# What a player downloads before the soundfont: the game's page, not the level editor's
# files and its solver's (editor*, bot*), which only the editor's page loads.
total=0
for f in "$site"/*.html "$site"/*.css "$site"/*.js "$site"/*.svg "$site"/*.wasm "$site"/*.data \
  "$site"/synth/*.js; do
  case "$(basename "$f")" in editor* | bot*) continue ;; esac
  total=$((total + $(gzip -9 -c "$f" | wc -c)))
done
figure web_download_gzip "$(awk -v b="$total" 'BEGIN { printf "%.3f", b / 1048576 }')" "MiB"
figure web_soundfont "$(awk -v b="$(stat -c %s "$site/TimGM6mb.sf2")" 'BEGIN { printf "%.3f", b / 1048576 }')" "MiB"

# The native headless replay, best of three.
best=""
for _ in 1 2 3; do
  t0=$(now)
  "$BUILD/dravick2" --headless --data "$DATA" --replay "$replay" --frames "$frames" >/dev/null
  t1=$(now)
  t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')
  if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
done
figure native_replay_time "$best" "s"
node_time=$(node --no-experimental-fetch build/web/web/replay_check.js --data build/web-native/data \
  --replay "$replay" --expect bench/all_levels.expect | awk '$1 == "replay_wall_time" { print $2 }')
figure node_wasm_replay_time "$node_time" "s"

# The fast runs are fingerprinted: the check site, the shipped page on the check build.
web=$(node web/tools/bench.mjs build/web/check-site "$replay" "$frames" "$seconds" "${CPU_ROUNDS:-3}" \
  "${SCALING:-}")
echo "$web"
web_time=$(awk '$1 == "web_replay_time" { print $2 }' <<<"$web")
figure web_replay_ratio "$(awk -v w="$web_time" -v n="$best" 'BEGIN { printf "%.2f", w / n }')" "x native"

# The first picture after a click, and the editor's play-test from its key to the level's
# first frame, twelve times each.
node web/tools/bench-start.mjs "$site" 12

# The desktop build playing the same replay in a window, sound on.
start_xvfb
sound_without_card
"$BUILD/dravick2" --data "$DATA" --replay "$replay" &
game=$!
CHILDREN+=("$game")
xdotool search --sync --onlyvisible --name '^Dravick 2$' >/dev/null 2>&1
sleep 9
figure desktop_cpu_play "$(cpu_percent_over "$game" "$seconds")" "%"
