#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# dravick2.exe from the zip in a real window, under wine on a virtual X display: the
# window opens and shows the menu, a screenshot of the window shows the very frame the
# native program draws there (pixel for pixel at a whole scale), F12 puts its screenshot
# in the Pictures folder, and the game ends through its farewell screen, its window
# kept in %LOCALAPPDATA%\dravick2; its settings come from %APPDATA%\dravick2, and a
# Windows MIDI output that is not there costs one line.
# Usage: window.sh ROOT NATIVE_GAME FRAME_MATCH
set -euo pipefail
root=$1 native=$2 frame_match=$3
# shellcheck source=tests/windows/common.sh
. "$(dirname "$0")/common.sh"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh --test)"
done
windows_setup "$root"
work="$E2E_WORK/home" shots="$E2E_WORK/shots"
mkdir -p "$work" "$shots"
XVFB_PID="" game_pid=""
E2E_CLEANUP_HOOK=e2e_stop_window_test

# What the game keeps goes where Windows keeps such things (windows_setup cleared them).
user_folder=$wine_user
kept="$user_folder/AppData/Local/dravick2"
pictures="$user_folder/Pictures/Dravick 2"

# Each game pixel a whole block of window pixels: 960x720 on a 960x720 screen, the
# 320x200 menu 3x3 (as in the native window tests), from the settings in %APPDATA%.
layout=(--scale integer --square-pixels)
mkdir -p "$user_folder/AppData/Roaming/dravick2"
# The music to a Windows MIDI output that is not there: one line, and the game plays on.
printf 'scale = integer\r\nsquare-pixels = yes\r\nvsync = no\r\nmidi = winmm:no such 7f3a\r\n' \
  >"$user_folder/AppData/Roaming/dravick2/dravick2.conf"
printf 'seed 1\n700 down 5\n705 up 5\n' >"$E2E_WORK/farewell.replay"
(cd "$work" && "$native" --data "$folder/data" --headless --frames 700 \
  --shot "700:$E2E_WORK/menu.png" &&
  "$native" --data "$folder/data" --headless --replay "$E2E_WORK/farewell.replay" \
    --frames 900 --shot "900:$E2E_WORK/farewell.png") || fail "the native game did not run"

e2e_start_xvfb 960x720
# Wine's desktop belongs to its server, which keeps the display it started with: a server
# left from a headless run (no display) would open no window. The tests of the prefix
# never run at the same time (RESOURCE_LOCK), so this one starts its own and ends it.
wineserver -k 2>/dev/null || true
wineserver -w
E2E_CLEANUP_HOOK=windows_stop_window_test
windows_stop_window_test() {
  e2e_stop_window_test
  wineserver -k 2>/dev/null || true
  rm -rf "$user_folder/AppData/Roaming/dravick2"
}
(cd "$work" && exec wine "$folder/dravick2.exe") \
  >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
game_pid=$!
e2e_find_window "$game_pid" "$E2E_WORK/game.err"

wait_for menu "$E2E_WORK/menu.png" 60
press F12
for _ in $(seq 50); do
  compgen -G "$pictures/*.png" >/dev/null && break
  sleep 0.1
done
compgen -G "$pictures/*.png" >/dev/null || fail "F12 wrote no screenshot into Pictures\\Dravick 2"
quit_from_menu
settings_understood
[ "$(grep -c "MIDI output" "$E2E_WORK/game.err")" -eq 1 ] &&
  grep -q "^dravick2: cannot open the Windows MIDI output: .*; the game plays silent" \
    "$E2E_WORK/game.err" || { cat "$E2E_WORK/game.err" >&2; fail "no one line for the missing MIDI output"; }
[ -s "$kept/window" ] || fail "the window's place was not kept in %LOCALAPPDATA%\\dravick2"
echo "PASS: dravick2.exe's window shows the native program's frames"
