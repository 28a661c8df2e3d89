#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the window adds for the player, in the build's own program (not installed) on a
# virtual X display: the hero as its icon, the pointer hiding after two seconds, F12's
# screenshot in the pictures folder (and never in the recording), the window's place and
# size kept for the next run, a 16:10 window with square pixels, the CRT look drawn
# alike by the CPU and by SDL's renderer, and the level reached kept.
# Usage: window_features.sh BUILD_DIR FRAME_MATCH
set -euo pipefail
build=$1
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"

for tool in Xvfb xdotool xprop import compare identify; do
  command -v "$tool" >/dev/null ||
    skip "$tool is missing (scripts/install-deps.sh --test installs xvfb, xdotool, x11-utils and imagemagick)"
done
game="$build/dravick2"
probe="$build/tests/e2e_pointer_probe"
{ [ -x "$game" ] && [ -x "$probe" ]; } || fail "build $build first"
e2e_make_work
home="$E2E_WORK/home"
mkdir -p "$home/.config"
# The file's own form, $HOME unexpanded, as xdg-user-dirs writes it.
# shellcheck disable=SC2016
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/state"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_PICTURES_DIR SDL_RENDER_DRIVER

XVFB_PID="" game_pid=""
# shellcheck disable=SC2034 # read by e2e_cleanup
E2E_CLEANUP_HOOK=e2e_stop_window_test
e2e_start_xvfb 1280x960

# Every X client runs with a time limit: on a loaded machine a stuck one fails the test
# with its name instead of running into CTest's limit.
x() { # x TOOL ARGS...: TOOL within 20 s
  local status=0
  timeout 20 "$@" || status=$?
  [ "$status" -ne 124 ] || fail "$1 hung: $*"
  return "$status"
}

window=""
start() { # start NAME ARGS...: the game in its window, its output in NAME.err
  local name=$1
  shift
  (cd "$E2E_WORK" && ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
    exec "$game" --data "$build/data" --midi none "$@") \
    >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" &
  game_pid=$!
  e2e_wait_window "$game_pid" "$E2E_WORK/$name.err"
  window=$WINDOW
}
stop() { # stop: ends the game by SIGTERM, which closes the window; status 128 + 15
  kill -TERM "$game_pid"
  e2e_wait_exit 15 "the game did not end within 15 s of SIGTERM"
  [ "$GAME_STATUS" -eq 143 ] || fail "the game ended with status $GAME_STATUS, not 143 for SIGTERM"
}
geometry() { # the window's place and size as "X Y W H"
  x xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
wait_for_line() { # wait_for_line FILE TEXT SECONDS
  for _ in $(seq $(($3 * 10))); do
    grep -q "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The first run: a 4:3 window, the largest multiple of 320x240 that fits the screen.
start first --record "$E2E_WORK/first.rec"
read -r x y w h < <(geometry)
[ "$w $h" = "1280 960" ] || fail "the first window is ${w}x$h, not 1280x960"

# The icon is the hero: 64x64 pixels in _NET_WM_ICON, not all of one colour.
# shellcheck disable=SC2016 # xprop's own format: $0 is the property's first value
icon=$(x xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | tr -d ' \n')
case "$icon" in
  "_NET_WM_ICON=64,64,"*) ;;
  *) fail "the window has no 64x64 icon: ${icon:0:80}" ;;
esac
colours=$(tr ',' '\n' <<<"${icon#*=64,64,}" | sort -u | wc -l)
[ "$colours" -ge 3 ] || fail "the icon has $colours colours"

# The pointer: shown after a move over the window, hidden two seconds later.
x xdotool mousemove --window "$window" 200 200
sleep 0.5
[ "$(x "$probe")" = shown ] || fail "the pointer is hidden right after a move"
sleep 2.5
[ "$(x "$probe")" = hidden ] || fail "the pointer still shows 2.5 s after the last move"
x xdotool mousemove --window "$window" 300 250
sleep 0.5
[ "$(x "$probe")" = shown ] || fail "the pointer did not come back with a move"

# F12: a 960x720 PNG in the pictures folder's "Dravick 2", named on standard error.
sleep 2 # the opening pictures
x xdotool key F12
wait_for_line "$E2E_WORK/first.err" "^dravick2: screenshot " 10 || {
  cat "$E2E_WORK/first.err" >&2
  fail "F12 said nothing"
}
shot=$(sed -n 's/^dravick2: screenshot //p' "$E2E_WORK/first.err" | head -n1)
case "$shot" in
  "$home/Bilder/Dravick 2/dravick2-"*.png) ;;
  *) fail "the screenshot went to $shot" ;;
esac
[ "$(identify -format '%wx%h' "$shot")" = 960x720 ] || fail "the screenshot is not 960x720"

# The window moved and sized, then closed: the next run opens there.
x xdotool windowsize "$window" 800 600
x xdotool windowmove "$window" 100 80
sleep 0.5
stop
grep -q F12 "$E2E_WORK/first.rec" && fail "F12 reached the game: it is in the recording"
kept="$XDG_STATE_HOME/dravick2/window"
[ -f "$kept" ] || fail "the window's state was not kept"
start second
read -r x y w h < <(geometry)
[ "$x $y $w $h" = "100 80 800 600" ] ||
  { cat "$kept" >&2; fail "the second window stands at $x,$y ${w}x$h, not 100,80 800x600"; }
# Closed in full screen, it opens in full screen, and out of it where it stood before;
# --no-fullscreen wins over what was kept.
x xdotool key alt+Return
sleep 0.5
stop
grep -q "^fullscreen = yes" "$kept" || { cat "$kept" >&2; fail "full screen was not kept"; }
# (Without a window manager X has no full screen to start in: what the window took is
# seen in what it keeps again.)
start third
sleep 0.5
stop
grep -q "^fullscreen = yes" "$kept" || fail "the third window did not start in full screen"
start fourth --no-fullscreen
read -r x y w h < <(geometry)
[ "$x $y $w $h" = "100 80 800 600" ] ||
  fail "with --no-fullscreen the window stands at $x,$y ${w}x$h, not 100,80 800x600"
stop
grep -q "^fullscreen = no" "$kept" || fail "--no-fullscreen did not win over the kept full screen"

# Square pixels open a 16:10 window (with nothing kept).
rm "$kept"
start square --square-pixels
read -r x y w h < <(geometry)
[ "$w $h" = "1280 800" ] || fail "the square-pixel window is ${w}x$h, not 1280x800"
stop

# The CRT look: the menu through the software scaler and through SDL's renderer.
menu_shot() { # menu_shot NAME [KEY...]: a screenshot once the menu is up, then the keys
  local name=$1
  shift
  echo "crt: $name"
  start "$name" --scale crt --seed 3
  sleep 9
  x import -silent -window "$window" "$E2E_WORK/$name.png" || fail "cannot take a screenshot"
  for key in "$@"; do
    x xdotool key --delay 150 "$key"
  done
  [ $# -eq 0 ] || sleep 1.5
  stop
}
# A 640x480 window, so that SDL's software renderer has a quarter of the work.
printf 'x = 0\ny = 0\nwidth = 640\nheight = 480\nfullscreen = no\n' >"$kept"
# After the shot, the password of level 3: the level the window reached is kept.
menu_shot crt_cpu 2 l a n t e r n Return
progress="$XDG_STATE_HOME/dravick2/progress"
grep -qx "level = 3" "$progress" 2>/dev/null ||
  fail "the level reached in the window was not kept: $(cat "$progress" 2>&1)"
SDL_RENDER_DRIVER=software menu_shot crt_gpu
differing=$(compare -metric AE -fuzz 3% "$E2E_WORK/crt_cpu.png" "$E2E_WORK/crt_gpu.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the CRT look differs between the CPU and the renderer in $differing pixels"
# ... and it is a CRT look: rows of a flat colour alternate between lit and dark.
# 200 picture rows on 480: 2.4 window rows each, the second of each pair mostly gap.
lit=$(convert "$E2E_WORK/crt_cpu.png" -crop 1x1+320+0 -format '%[fx:int(255*r)]' info:)
dark=$(convert "$E2E_WORK/crt_cpu.png" -crop 1x1+320+1 -format '%[fx:int(255*r)]' info:)
echo "crt: row 0 red $lit, row 1 red $dark"
[ "$dark" -lt $((lit - 20)) ] || fail "no scanlines: row 0 red $lit, row 1 red $dark"
echo "window features: icon, pointer, F12, kept place, 16:10, the CRT look and the progress all work"
