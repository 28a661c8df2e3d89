#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's own controls, typed by xdotool into the installed game on a virtual X
# display, its sound written to a file by SDL's disk audio driver: a key mapped in the
# settings file plays as the PC key it stands for; Pause stops the game (two screenshots
# a second apart are the same, dimmed) and holds the music (a stretch of silence in the
# sound after the music began); Ctrl+minus keeps a lower volume in the state folder; no
# hotkey reaches the game; and the recording made across the pause replays headless with
# the window run's MIDI bytes, retrace for retrace.
# Usage: window_controls.sh BUILD_DIR FRAME_MATCH
set -euo pipefail
build=$1 frame_match=$2
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

e2e_window_setup "$build" convert compare od awk

cat >"$E2E_WORK/config/dravick2/dravick2.conf" <<'CONF'
# Written by the end-to-end test: D walks right.
scale = integer
square-pixels = yes
vsync = no
key-right = D
CONF
layout=(--scale integer --square-pixels)
export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_STATE_HOME="$E2E_WORK/state" HOME="$work" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_WORK/sound.raw"
unset WAYLAND_DISPLAY

printf 'seed 1\n700 down 5\n705 up 5\n' >"$E2E_WORK/farewell.replay"
(cd "$work" && "$game" --headless --frames 700 --shot "700:$E2E_WORK/menu.png" &&
  "$game" --headless --replay "$E2E_WORK/farewell.replay" --frames 900 \
    --shot "900:$E2E_WORK/farewell.png") || fail "the headless game did not run"

e2e_start_xvfb 960x720

now() { date +%s.%N; }
started=$(now)
(cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  exec "$game" --seed 2024 --record "$E2E_WORK/run.replay" --midi-log "$E2E_WORK/window.midi") \
  >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
game_pid=$!
e2e_find_window "$game_pid" "$E2E_WORK/game.err"

mean() { convert "$1" -format '%[fx:mean]' info:; }

wait_for menu "$E2E_WORK/menu.png" 30
press 1
sleep 3.5 # the menu fades out, level 1 fades in, the song begins
press d
sleep 0.5
capture playing
paused_at=$(now)
xdotool key Pause
sleep 0.3
capture paused1
sleep 1.5
capture paused2
resumed_at=$(now)
[ "$(compare -metric AE "$shots/paused1.png" "$shots/paused2.png" null: 2>&1)" = 0 ] ||
  fail "the window changed while paused (paused1.png, paused2.png)"
awk -v p="$(mean "$shots/paused1.png")" -v q="$(mean "$shots/playing.png")" \
  'BEGIN { exit !(p < 0.75 * q) }' || fail "the paused picture is not dimmed"
xdotool key Pause
sleep 0.5
capture resumed
[ "$(compare -metric AE "$shots/paused2.png" "$shots/resumed.png" null: 2>&1)" != 0 ] ||
  fail "the window still shows the paused picture"
xdotool key ctrl+minus
xdotool key ctrl+minus
xdotool key ctrl+m ctrl+m
sleep 0.3
press Escape
wait_for menu2 "$E2E_WORK/menu.png" 15
quit_from_menu

grep -qx 'volume = 80' "$E2E_WORK/state/dravick2/volume" ||
  fail "the volume was not kept: $(cat "$E2E_WORK/state/dravick2/volume" 2>&1)"

# The recording holds the PC keys: Right for D, and none of the hotkeys' keys.
mapfile -t events < <(grep -E '^[0-9]+ (down|up) ' "$E2E_WORK/run.replay")
got=$(printf '%s\n' "${events[@]}" | cut -d' ' -f2- | grep -v 'Ctrl$' | paste -sd'|')
expected="down 1|up 1|down Right|up Right|down Escape|up Escape|down 5|up 5|down Space"
[ "$got" = "$expected" ] || fail "the recording holds other keys than the game was given: $got"

replay_status=0
(cd "$work" && "$game" --headless --replay "$E2E_WORK/run.replay" \
   --midi-log "$E2E_WORK/replay.midi") >"$E2E_WORK/replay.out" 2>"$E2E_WORK/replay.err" ||
  replay_status=$?
[ "$replay_status" -eq 0 ] ||
  { cat "$E2E_WORK/replay.err" >&2; fail "the headless replay ended with status $replay_status"; }
grep -qE ' 9[0-9a-f]$' "$E2E_WORK/window.midi" || fail "the window run sent no notes"
cmp -s "$E2E_WORK/window.midi" "$E2E_WORK/replay.midi" ||
  fail "the replay of the run across the pause sent other MIDI bytes (window.midi, replay.midi)"

# The sound: 32-bit float stereo at 48 kHz from the moment the audio device opened, a
# little after the game started. Exact silence, from about when Pause was pressed, for
# about as long as the game stood (a few blocks either way), with sound after it.
read -r from to < <(awk -v s="$started" -v p="$paused_at" -v r="$resumed_at" \
  'BEGIN { printf "%.3f %.3f\n", p - s - 1.0, r - p - 0.3 }')
silence=$(od -An -v -f -w8 "$E2E_WORK/sound.raw" | awk -v from="$from" -v least="$to" '
  $1 != 0 || $2 != 0 {
    start = (NR - 1 - run) / 48000
    if (run / 48000 >= least && start >= from && start <= from + 1.3) found = run / 48000
    run = 0
    next
  }
  { ++run }
  END { printf "%.2f\n", found }')
awk -v s="$silence" 'BEGIN { exit !(s > 0) }' ||
  fail "the music did not hold while paused: no silence of ${to}s from ${from}s on in sound.raw"
echo "window controls: pause (silence ${silence}s), mapping, volume and the replay across the pause hold"
