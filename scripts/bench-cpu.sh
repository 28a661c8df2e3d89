#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU use of the windowed game under Xvfb: the process's CPU time (all its threads) over
# 30 s of wall time, idle in the menu and in play. Prints one "name value unit" line per
# figure.
#
#   scripts/bench-cpu.sh            # BUILD=build/release, XVFB_SCREEN=1920x1080x24
#   MEASURE_SECONDS=30 EXTRA="--scale nearest" scripts/bench-cpu.sh
#
# Play is measured three times: the hero standing at the start of level 1 (xdotool types
# "1" in the menu; the monsters still move), the same paused (the Pause key), and the whole-game replay from 9 s on, where
# the bot plays level 1 and begins level 2. The window takes the largest multiple of
# 320x240 that the screen holds (1280x960 on 1920x1080). Xvfb has no GPU: the window
# draws without OpenGL (host/sdl/window_presenter.cpp).
#
# Sound is on: FluidSynth renders every audio block with the default soundfont. A
# machine without a sound card plays it through SDL's dummy driver, which asks for the
# blocks at the real rate and drops them (SDL_AUDIODRIVER=dummy unless set otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
need xdotool
need_build
seconds=${MEASURE_SECONDS:-30}
read -r -a extra <<<"${EXTRA:-}"

describe_machine
start_xvfb
sound_without_card
soundfont=none
for f in /usr/share/sounds/sf3/default-GM.sf3 /usr/share/sounds/sf2/default-GM.sf2 \
  /usr/share/sounds/sf2/TimGM6mb.sf2; do
  if [ -e "$f" ]; then soundfont=$(readlink -f "$f"); break; fi
done
echo "# sound: SDL audio driver ${SDL_AUDIODRIVER:-default}, soundfont $soundfont unless EXTRA says otherwise"

wait_for_window() {
  xdotool search --sync --onlyvisible --name '^Dravick 2$' 2>/dev/null | head -1
}

# The menu, then play with the hero standing.
"$BUILD/dravick2" --data "$DATA" --seed 1 "${extra[@]}" &
game=$!
CHILDREN+=("$game")
window=$(wait_for_window)
sleep 8  # the two intro pictures, then the menu fades in
figure cpu_menu_idle "$(cpu_percent_over "$game" "$seconds")" "%"
xdotool key --window "$window" 1
sleep 3  # the menu fades out, level 1 fades in
figure cpu_play_standing "$(cpu_percent_over "$game" "$seconds")" "%"
xdotool key --window "$window" Pause  # the clock stands, the sound holds
sleep 1
figure cpu_play_paused "$(cpu_percent_over "$game" "$seconds")" "%"
kill "$game"
wait "$game" 2>/dev/null || true

# Play as the replay bot plays it.
"$BUILD/dravick2" --data "$DATA" --replay bench/all_levels.replay "${extra[@]}" &
game=$!
CHILDREN+=("$game")
wait_for_window >/dev/null
sleep 9  # the intro, the menu, "1" and the level's fade-in
figure cpu_play_replay "$(cpu_percent_over "$game" "$seconds")" "%"
xvfb=$(cpu_percent_over "$XVFB_PID" 5)
figure cpu_xvfb_during_play "$xvfb" "%"
kill "$game"
wait "$game" 2>/dev/null || true
