# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the end-to-end tests (sourced, not run): messages, the fresh install and
# the folder each test works in. Exit status 77 tells CTest the test was skipped.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

# e2e_install BUILD PREFIX: installs BUILD into PREFIX afresh with `cmake --install`.
# An installed program finds its game folder beside itself, so any prefix will do; the
# tests use a fresh one of their own and never touch the system.
e2e_install() {
  local build=$1 prefix=$2
  rm -rf "$prefix"
  # A DESTDIR left in the environment would send the files elsewhere.
  if ! env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1; then
    cat "$E2E_WORK/install.log" >&2
    fail "cmake --install $build failed"
  fi
}

# A folder of the test's own, removed at the end unless E2E_KEEP is set (for a look at
# the screenshots and recordings of a failed run).
e2e_make_work() {
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/dravick2-e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local status=$?
  if [ -n "${E2E_CLEANUP_HOOK:-}" ]; then
    "$E2E_CLEANUP_HOOK"
  fi
  if [ -n "${E2E_KEEP:-}" ] || { [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; }; then
    echo "The test's files stay in $E2E_WORK"
  else
    rm -rf "$E2E_WORK"
  fi
}

# e2e_window_setup BUILD [TOOL...]: for a test of the game's window. Skips without Xvfb,
# xdotool, ImageMagick's import or the TOOLs; makes the test's folder and installs BUILD
# there. Sets prefix, game, work (the player's home and working folder) and shots, and
# stops the game (game_pid) and Xvfb (XVFB_PID) at the end.
# shellcheck disable=SC2034 # the variables are the caller's
e2e_window_setup() {
  local build=$1 tool
  shift
  for tool in Xvfb xdotool import "$@"; do
    command -v "$tool" >/dev/null ||
      skip "$tool is missing (scripts/install-deps.sh --test installs xvfb, xdotool and imagemagick)"
  done
  e2e_make_work
  prefix="$E2E_WORK/prefix"
  e2e_install "$build" "$prefix"
  game="$prefix/bin/dravick2"
  work="$E2E_WORK/home"
  shots="$E2E_WORK/shots"
  mkdir -p "$work" "$shots" "$E2E_WORK/config/dravick2"
  XVFB_PID="" game_pid=""
  E2E_CLEANUP_HOOK=e2e_stop_window_test
}

e2e_stop_window_test() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
}

# e2e_start_xvfb WIDTHxHEIGHT: a virtual X display of the test's own (Xvfb picks a free
# number and writes it to the descriptor); exports DISPLAY and sets XVFB_PID.
e2e_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset \
    3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$E2E_WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$E2E_WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$E2E_WORK/display" ] || fail "Xvfb gave no display number"
  DISPLAY=":$(head -n1 "$E2E_WORK/display")"
  export DISPLAY
}

# e2e_wait_window PID ERRFILE: waits for the game's window to show; sets WINDOW. A game
# that ends first has its ERRFILE shown. Every X client gets a time limit, so one stuck
# on a loaded machine fails with its name.
e2e_wait_window() {
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(timeout 20 xdotool search --onlyvisible --name '^Dravick 2$' 2>/dev/null | head -n1) || true
    [ -n "$WINDOW" ] && return 0
    kill -0 "$1" 2>/dev/null || { cat "$2" >&2; fail "the game ended before its window opened"; }
    sleep 0.1
  done
  fail "no window named Dravick 2 appeared"
}

# e2e_find_window PID ERRFILE: e2e_wait_window, then gives the window the focus.
e2e_find_window() {
  e2e_wait_window "$@"
  timeout 20 xdotool windowfocus "$WINDOW" 2>/dev/null || true
}

# The window's test helpers below use WINDOW and the caller's variables: shots (the
# screenshots' folder), frame_match, layout (its options) and game_pid.

capture() { # capture NAME: a screenshot of the window as NAME.png
  import -silent -window "$WINDOW" "$shots/$1.png" || fail "cannot take a screenshot"
}

# wait_for NAME REFERENCE SECONDS: screenshots until one shows REFERENCE
# shellcheck disable=SC2154 # frame_match and layout are the caller's
wait_for() {
  local name=$1 reference=$2 tries=$(($3 * 5))
  for _ in $(seq "$tries"); do
    capture "$name"
    "$frame_match" "${layout[@]}" "$shots/$name.png" "$reference" >/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
    sleep 0.2
  done
  "$frame_match" "${layout[@]}" --save-sampled "$shots/$name-sampled.png" \
    "$shots/$name.png" "$reference" || true
  fail "the window never showed $(basename "$reference")"
}

# A key held for a few frames, so that the game's reads of the keyboard port see it down.
press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
}

# e2e_wait_exit SECONDS MESSAGE: waits up to SECONDS for the game to end, its status then
# in GAME_STATUS; one that goes on is killed and the test fails with MESSAGE.
e2e_wait_exit() {
  local tries=$(($1 * 10))
  for _ in $(seq "$tries"); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid"
    fail "$2"
  fi
  GAME_STATUS=0
  wait "$game_pid" || GAME_STATUS=$?
  game_pid=""
}

# wait_end: the game ends by itself within ten seconds, with status 0.
wait_end() {
  e2e_wait_exit 10 "the game did not end after the farewell screen's key"
  [ "$GAME_STATUS" -eq 0 ] || {
    cat "$E2E_WORK/game.err" >&2
    fail "the game ended with status $GAME_STATUS"
  }
}

# quit_from_menu: from the menu, 5 and the farewell screen's key end the game, with
# status 0.
quit_from_menu() {
  press 5
  wait_for farewell "$E2E_WORK/farewell.png" 15
  press space
  wait_end
}

# settings_understood: the game said nothing about its settings file.
settings_understood() {
  if grep -q "dravick2.conf" "$E2E_WORK/game.err"; then
    cat "$E2E_WORK/game.err" >&2
    fail "the settings file was not understood"
  fi
}
