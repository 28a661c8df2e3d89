#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# dravick2.exe from the zip under wine, as a player meets it from a console: --help,
# --version, bad options and damaged game folders give the native program's text (with
# Windows's own --midi) and status; it finds the game folder beside itself from any
# folder, and takes file names outside the ANSI code page; dravick2-tools.exe checks the
# shipped levels.
# Usage: program.sh ROOT NATIVE_GAME
set -euo pipefail
root=$1 native=$2
# shellcheck source=tests/windows/common.sh
. "$(dirname "$0")/common.sh"
windows_setup "$root"
exe="$folder/dravick2.exe"
run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"

# run SYSTEM ARGS...: the program's standard output, standard error and status in
# $E2E_WORK/SYSTEM.{out,err,status}, paths written as on Linux (wine's drive Z: is /).
run() {
  local system=$1 status=0
  shift
  if [ "$system" = native ]; then
    (cd "$run_dir" && "$native" "$@") >"$E2E_WORK/$system.out" 2>"$E2E_WORK/$system.err" ||
      status=$?
  else
    (cd "$run_dir" && wine "$exe" "$@") >"$E2E_WORK/$system.out" 2>"$E2E_WORK/$system.err" ||
      status=$?
  fi
  echo "$status" >"$E2E_WORK/$system.status"
  sed -i 's|\\|/|g; s|Z:/|/|g; s/\r$//' "$E2E_WORK/$system.out" "$E2E_WORK/$system.err"
}

# The help: status 0, Windows's --midi and the same options as the native program.
run windows --help
[ "$(cat "$E2E_WORK/windows.status")" = 0 ] || fail "--help ended with status $(cat "$E2E_WORK/windows.status")"
grep -q -- '--midi winmm\[:NAME\]|none' "$E2E_WORK/windows.out" || fail "--help does not offer --midi winmm"
options() { sed -n 's/^  \(--[^ ]*\).*/\1/p' "$1"; }
run native --help
diff <(options "$E2E_WORK/native.out") <(options "$E2E_WORK/windows.out") >&2 ||
  fail "dravick2.exe --help lists other options than the native program"
grep -q "The installed game folder is .*/data\." "$E2E_WORK/windows.out" ||
  fail "--help does not name the game folder beside the .exe"

# The release's version (what follows it names the commit, which the native build
# may have been made from before the last edit).
version=$(sed -n 's/^project(dravick2 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
run windows --version
grep -Eq "^dravick2 $version(\+.*)?$" "$E2E_WORK/windows.out" ||
  fail "dravick2.exe --version: $(cat "$E2E_WORK/windows.out")"

# The same text and status as the native program: good and bad options, and game folders
# that lack a file or are damaged (made below).
mkdir -p "$run_dir/empty"
cp -r "$folder/data" "$run_dir/nolevels"
rm "$run_dir/nolevels/levels/Levels.txt"
cp -r "$folder/data" "$run_dir/badlevels"
head -c 100 "$folder/data/levels/Levels.txt" >"$run_dir/badlevels/levels/Levels.txt"
while IFS='|' read -r name args; do
  read -ra words <<<"${args//@ROOT@/$root}"
  run native "${words[@]}"
  run windows "${words[@]}"
  for part in out err status; do
    diff "$E2E_WORK/native.$part" "$E2E_WORK/windows.$part" >&2 ||
      fail "$name: dravick2.exe's $part differs from the native program's"
  done
done <<'CASES'
an unknown option|--bogus
a bad level|--level 0
a bad scale|--scale huge
a missing shot file name|--shot 5:
a folder that is not there|--headless --data nothere --frames 10
an empty game folder|--headless --data empty --frames 10
a game folder without levels|--headless --data nolevels --replay @ROOT@/tests/fixtures/level1_run.replay --frames 2048
a damaged level file|--headless --data badlevels --replay @ROOT@/tests/fixtures/level1_run.replay --frames 2048
CASES

# Linux's outputs are not Windows's.
run windows --midi alsa
[ "$(cat "$E2E_WORK/windows.status")" = 2 ] || fail "--midi alsa was taken on Windows"
grep -qF -- "--midi takes winmm, winmm:NAME or none, not 'alsa'" "$E2E_WORK/windows.err" ||
  fail "--midi alsa: $(cat "$E2E_WORK/windows.err")"

# From another folder the game finds its folder beside the .exe; files with names
# outside any ANSI code page are read and written.
cp "$folder/data/music/windmill.mid" "$run_dir/песня.mid"
run windows --headless --frames 700 --shot "700:снимок-€.png" --midi-log "журнал.log" песня.mid
[ "$(cat "$E2E_WORK/windows.status")" = 0 ] ||
  fail "a run with non-ASCII file names failed: $(cat "$E2E_WORK/windows.err")"
[ -s "$run_dir/снимок-€.png" ] && [ -s "$run_dir/журнал.log" ] ||
  fail "the shot or the MIDI log with a non-ASCII name was not written"
# The modders' tools: the shipped levels pass the level checker.
(cd "$folder" && wine ./dravick2-tools.exe levels check data/levels/Levels.txt) \
  >"$E2E_WORK/tools.out" 2>&1 ||
  { cat "$E2E_WORK/tools.out" >&2; fail "dravick2-tools.exe does not pass the shipped levels"; }
echo "PASS: dravick2.exe answers as the native program does"
