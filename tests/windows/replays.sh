#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build under wine plays as the native one does: the replay check (the game
# built for Windows, with the rig's fingerprints) gives the level-1 run's and the whole
# game's native fingerprints, and the zip's dravick2.exe itself, headless, sends the very
# MIDI bytes and draws the very pictures the native program does.
# Usage: replays.sh ROOT NATIVE_GAME
set -euo pipefail
root=$1 native=$2
# shellcheck source=tests/windows/common.sh
. "$(dirname "$0")/common.sh"
windows_setup "$root"

# The replay check needs the zip's DLLs: it runs from the unpacked folder.
cp "$root/build/windows/replay_check.exe" "$folder/"
for run in tests/fixtures/level1_run bench/all_levels; do
  (cd "$folder" && wine ./replay_check.exe --data data --replay "$root/$run.replay" \
    --expect "$root/$run.expect") >"$E2E_WORK/check.out" 2>&1 ||
    { cat "$E2E_WORK/check.out" >&2; fail "$run.replay under wine differs from the native build"; }
done

# The shipped program: the level-1 run's MIDI bytes and three of its pictures.
replay="$root/tests/fixtures/level1_run.replay"
shots=(--shot 700:menu.png --shot 1500:play.png --shot 2048:last.png)
mkdir -p "$E2E_WORK/native" "$E2E_WORK/windows"
(cd "$E2E_WORK/native" && "$native" --data "$folder/data" --headless --replay "$replay" \
  --frames 2048 \
  --midi-log midi.log "${shots[@]}") || fail "the native program did not replay the run"
(cd "$E2E_WORK/windows" && wine "$folder/dravick2.exe" --data "$folder/data" --headless \
  --replay "$replay" --frames 2048 --midi-log midi.log "${shots[@]}") >"$E2E_WORK/game.out" 2>&1 ||
  { cat "$E2E_WORK/game.out" >&2; fail "dravick2.exe did not replay the run"; }
for file in midi.log menu.png play.png last.png; do
  cmp -s "$E2E_WORK/native/$file" "$E2E_WORK/windows/$file" ||
    fail "dravick2.exe's $file differs from the native program's"
done
echo "PASS: the Windows build replays to the native fingerprints"
