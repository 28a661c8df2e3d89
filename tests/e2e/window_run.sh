#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game in its real window on a virtual X display: real keys through the
# intro, the menu, a little of level 1, back to the menu and out through the farewell
# screen, recorded with --record. Screenshots of the window taken along the way must
# each show a frame that the headless replay of the recording draws between the key
# events around the screenshot, the MIDI bytes of both runs must agree, and the game
# must end with status 0.
# Usage: window_run.sh BUILD_DIR FRAME_MATCH (it installs into a temporary prefix of its own)
set -euo pipefail
build=$1 frame_match=$2
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

e2e_window_setup "$build"
frames="$E2E_WORK/frames"
mkdir -p "$frames"
cp "$prefix/share/dravick2/music/windmill.mid" "$work/tune.mid"

# The window's options from the settings file, chosen so that each game pixel is a whole
# block of window pixels: the window opens at 960x720 on a 960x720 screen, a 320x200
# frame fills 960x600 of it at 3x3 and a 640x480 one 640x480 at 1x1.
cat >"$E2E_WORK/config/dravick2/dravick2.conf" <<'EOF'
# Written by the end-to-end test.
scale = integer
square-pixels = yes
vsync = no
EOF
layout=(--scale integer --square-pixels)
# The window on the virtual X display even inside a desktop session; no sound device.
export XDG_CONFIG_HOME="$E2E_WORK/config" HOME="$work" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

# The frames the window must come to: the idle menu, and the farewell screen after "5".
printf 'seed 1\n700 down 5\n705 up 5\n' >"$E2E_WORK/farewell.replay"
(cd "$work" && "$game" --headless --frames 700 --shot "700:$E2E_WORK/menu.png" tune.mid &&
  "$game" --headless --replay "$E2E_WORK/farewell.replay" --frames 900 \
    --shot "900:$E2E_WORK/farewell.png" tune.mid) || fail "the headless game did not run"

e2e_start_xvfb 960x720

# (In a sanitizer build the leaks of the system's D-Bus and GL libraries would end the
# windowed run with status 1; the headless runs are checked for leaks as always.)
(cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  exec "$game" --seed 2024 --record "$E2E_WORK/run.replay" --midi-log "$E2E_WORK/window.midi" \
    tune.mid) \
  >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
game_pid=$!

e2e_find_window "$game_pid" "$E2E_WORK/game.err"


wait_for menu1 "$E2E_WORK/menu.png" 30
press 1
sleep 3 # the menu fades out, level 1 fades in
press Right
sleep 0.6
capture play1
press Down
sleep 0.6
capture play2
press Escape
wait_for menu2 "$E2E_WORK/menu.png" 15
quit_from_menu
settings_understood

# The recording holds the keys as the game took them, each at its retrace.
expected="down 1|up 1|down Right|up Right|down Down|up Down|down Escape|up Escape|down 5|up 5|down Space"
mapfile -t events < <(grep -E '^[0-9]+ (down|up) ' "$E2E_WORK/run.replay")
got=$(printf '%s\n' "${events[@]}" | cut -d' ' -f2- | paste -sd'|')
[ "$got" = "$expected" ] || fail "the recording holds other keys than were typed: $got"
retrace() { cut -d' ' -f1 <<<"${events[$1]}"; }

# Each screenshot was taken between two key events; its frame is among the replay's
# frames of those retraces. The waits for a still screen look back at most 100.
declare -A first last
bracket() { # bracket NAME AFTER_EVENT BEFORE_EVENT
  local from=1 to
  [ "$2" -lt 0 ] || from=$(retrace "$2")
  to=$(retrace "$3")
  [ $((to - from)) -le 100 ] || from=$((to - 100))
  first[$1]=$from last[$1]=$to
}
bracket menu1 -1 0
bracket play1 3 4
bracket play2 5 6
bracket menu2 7 8
bracket farewell 9 10

shot_options=()
for name in "${!first[@]}"; do
  for ((r = first[$name]; r <= last[$name]; ++r)); do
    shot_options+=(--shot "$r:$frames/$r.png")
  done
done
replay_status=0
(cd "$work" && "$game" --headless --replay "$E2E_WORK/run.replay" "${shot_options[@]}" \
   --midi-log "$E2E_WORK/replay.midi" tune.mid) \
  >"$E2E_WORK/replay.out" 2>"$E2E_WORK/replay.err" || replay_status=$?
[ "$replay_status" -eq 0 ] ||
  { cat "$E2E_WORK/replay.err" >&2; fail "the headless replay ended with status $replay_status"; }

# The song from the player's folder went to the MIDI port in play, byte for byte and
# retrace for retrace as in the replay.
grep -qE ' 9[0-9a-f]$' "$E2E_WORK/window.midi" || fail "the window run sent no notes"
cmp -s "$E2E_WORK/window.midi" "$E2E_WORK/replay.midi" ||
  fail "the window run sent other MIDI bytes than its replay (window.midi, replay.midi)"

for name in menu1 play1 play2 menu2 farewell; do
  candidates=()
  for ((r = first[$name]; r <= last[$name]; ++r)); do candidates+=("$frames/$r.png"); done
  if ! result=$("$frame_match" "${layout[@]}" --save-sampled "$shots/$name-sampled.png" \
                  "$shots/$name.png" "${candidates[@]}"); then
    fail "screenshot $name matches none of the replay's frames ${first[$name]}..${last[$name]}: best $result"
  fi
  echo "$name: retraces ${first[$name]}..${last[$name]}, $result"
done
echo "window run: the window showed the replay's frames and the game ended with status 0"
