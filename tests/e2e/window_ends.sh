#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ways a run in the window ends from outside, each on a virtual X display of its
# own: no display at all, a display that does not answer, a signal (SIGTERM, SIGHUP),
# the window destroyed by another client and the X server going away mid-run. Each must
# end within seconds with its status (1 for the displays and the window, 128 + the
# signal; a signal also while the game is paused) and one line on stderr. A run that
# played leaves the MIDI capture, the MIDI log and the recording complete; one refused
# for want of a display writes none of them and leaves earlier files as they were. A
# replay played in the window keeps no progress.
# Usage: window_ends.sh BUILD_DIR
set -euo pipefail
build=$1
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

command -v Xvfb >/dev/null || skip "Xvfb is missing (scripts/install-deps.sh --test installs xvfb)"
e2e_make_work
game="$build/dravick2"
data="$build/data"
[ -x "$game" ] && [ -d "$data" ] || fail "no program or game folder in $build"
export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_STATE_HOME="$E2E_WORK/state" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

XVFB_PID="" game_pid=""
# shellcheck disable=SC2034 # read by e2e_cleanup
E2E_CLEANUP_HOOK=e2e_stop_window_test

# wait_end SECONDS: waits for the game to end; its status in $status
wait_end() {
  e2e_wait_exit "$1" "$name: the game did not end"
  status=$GAME_STATUS
}

# check_files NAME [played]: the capture's track length is what follows it, it ends with
# End of Track, the log's last line is whole (and there is one when the game played) and
# the recording names its seed.
check_files() {
  local size length
  size=$(stat -c %s "$E2E_WORK/$1.mid")
  [ "$size" -ge 25 ] || fail "$1: the capture holds $size bytes"
  length=$((16#$(od -An -tx1 -j18 -N4 "$E2E_WORK/$1.mid" | tr -d ' \n')))
  [ "$length" -eq $((size - 22)) ] || fail "$1: the capture's track length says $length of $((size - 22))"
  [ "$(od -An -tx1 -j$((size - 3)) -N3 "$E2E_WORK/$1.mid" | tr -d ' \n')" = ff2f00 ] ||
    fail "$1: the capture does not end with End of Track"
  [ -z "${2:-}" ] || [ -s "$E2E_WORK/$1.log" ] || fail "$1: the MIDI log is empty"
  [ -z "$(tail -c1 "$E2E_WORK/$1.log")" ] || fail "$1: the MIDI log's last line is cut"
  head -n1 "$E2E_WORK/$1.rec" | grep -q '^seed 7$' || fail "$1: the recording has no seed line"
}

# run NAME: starts the game in the background with every output file
run() {
  name=$1
  "$game" --data "$data" --seed 7 --midi-capture "$E2E_WORK/$name.mid" \
    --midi-log "$E2E_WORK/$name.log" --record "$E2E_WORK/$name.rec" \
    >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" &
  game_pid=$!
}

# expect_one_line NAME PATTERN: stderr is one line, matching PATTERN
expect_one_line() {
  local lines
  lines=$(wc -l <"$E2E_WORK/$1.err")
  [ "$lines" -eq 1 ] && grep -qE "$2" "$E2E_WORK/$1.err" ||
    { cat "$E2E_WORK/$1.err" >&2; fail "$1: stderr is not the one line /$2/"; }
}

# check_untouched NAME: a refused run made no capture and no log, and the recording of
# an earlier run is as it was.
check_untouched() {
  [ ! -e "$E2E_WORK/$1.mid" ] && [ ! -e "$E2E_WORK/$1.log" ] || fail "$1: a MIDI file was made"
  [ "$(cat "$E2E_WORK/$1.rec")" = "seed 5" ] || fail "$1: the earlier recording was replaced"
  [ -z "$(find "$E2E_WORK" -maxdepth 1 -name '.*.part')" ] || fail "$1: a temporary file was left"
}

# No display: one line, status 1, at once, before any file is opened.
(unset DISPLAY; echo "seed 5" >"$E2E_WORK/no-display.rec"; run no-display; wait_end 10
 [ "$status" -eq 1 ] || fail "no-display: status $status"
 expect_one_line no-display 'no display to open the window on' && check_untouched no-display) || exit 1
# A display that does not answer: the same (a number no X server here has taken).
missing=99
while [ -e "/tmp/.X11-unix/X$missing" ] || [ -e "/tmp/.X$missing-lock" ]; do missing=$((missing + 1)); done
(export DISPLAY=":$missing"; echo "seed 5" >"$E2E_WORK/missing-display.rec"; run missing-display
 wait_end 10
 [ "$status" -eq 1 ] || fail "missing-display: status $status"
 expect_one_line missing-display 'does not answer' && check_untouched missing-display) || exit 1

e2e_start_xvfb 640x480
for signal in TERM HUP; do
  run "sig$signal"
  sleep 3 # the window is up, the intro plays
  kill -"$signal" "$game_pid"
  wait_end 10
  number=$(kill -l "$signal")
  [ "$status" -eq $((128 + number)) ] || { cat "$E2E_WORK/$name.err" >&2; fail "$name: status $status"; }
  [ ! -s "$E2E_WORK/$name.err" ] || { cat "$E2E_WORK/$name.err" >&2; fail "$name: said something"; }
  check_files "$name" played
done

# A signal while the game is paused (its clock stands, no retrace passes): the window's
# thread ends it.
if command -v xdotool >/dev/null; then
  run sigINT-paused
  e2e_wait_window "$game_pid" "$E2E_WORK/sigINT-paused.err"
  sleep 2
  xdotool windowfocus "$WINDOW" 2>/dev/null || true
  xdotool key Pause
  sleep 1
  kill -INT "$game_pid"
  wait_end 10
  [ "$status" -eq 130 ] || { cat "$E2E_WORK/$name.err" >&2; fail "$name: status $status"; }
  check_files "$name" played
else
  echo "xdotool is missing: the signal while paused is not tried"
fi

if command -v xdotool >/dev/null; then
  # The window destroyed under the game by another client: an X protocol error, which
  # ends the run through its own end, the window's state kept.
  rm -rf "$E2E_WORK/state"
  run window-closed
  e2e_wait_window "$game_pid" "$E2E_WORK/window-closed.err"
  sleep 2
  xdotool windowclose "$WINDOW"
  wait_end 10
  [ "$status" -eq 1 ] || { cat "$E2E_WORK/$name.err" >&2; fail "$name: status $status"; }
  expect_one_line window-closed 'the display refused a request for the window \(Bad'
  check_files window-closed played
  [ -s "$E2E_WORK/state/dravick2/window" ] || fail "$name: the window's state was not kept"

  # A replay that starts a level in the window keeps no progress: --continue would
  # otherwise unlock levels from someone else's recording.
  rm -rf "$E2E_WORK/state"
  printf 'seed 1\nlevel 3\n418 down 1\n419 up 1\n' >"$E2E_WORK/level3.rec"
  name=replay
  "$game" --data "$data" --replay "$E2E_WORK/level3.rec" --frames 600 \
    >"$E2E_WORK/replay.out" 2>"$E2E_WORK/replay.err" &
  game_pid=$!
  wait_end 30
  [ "$status" -eq 0 ] || { cat "$E2E_WORK/replay.err" >&2; fail "replay: status $status"; }
  [ ! -e "$E2E_WORK/state/dravick2/progress" ] || fail "replay: the progress file was written"
else
  echo "xdotool is missing: the destroyed window is not tried"
fi

# The X server goes away mid-run.
run lost-display
sleep 3
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_end 10
[ "$status" -eq 1 ] || { cat "$E2E_WORK/$name.err" >&2; fail "lost-display: status $status"; }
expect_one_line lost-display 'the display went away'
check_files lost-display played
echo "window ends: no display, a silent display, SIGTERM, SIGHUP, a destroyed window and a lost display all ended in order"
