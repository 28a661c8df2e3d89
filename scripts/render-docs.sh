#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pictures in docs/ from the built tools and game folder: every level
# as the game draws it (docs/levels/levelN.png) and the five full-screen pictures in
# the colours the game shows (docs/pictures/NAME.png).
# Usage: scripts/render-docs.sh [BUILD_DIR]   (default build/debug, configured)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
tools="$build/tools/dravick2-tools"
data="$build/data"
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "render-docs: $build is not a configured build; first: cmake --preset debug" >&2
  exit 1
fi
# Bring the tools and the game folder up to date with the sources first.
cmake --build "$build" --target dravick2-tools game_data >/dev/null

# The checker's summary names the number of levels ("8 levels, no faults").
levels=$("$tools" levels check "$data/levels/Levels.txt" |
         sed -n 's/.*: \([0-9][0-9]*\) levels*, no faults.*/\1/p')
if [ -z "$levels" ]; then
  echo "render-docs: the level file has faults; run: $tools levels check $data/levels/Levels.txt" >&2
  exit 1
fi

mkdir -p docs/levels docs/pictures
rm -f docs/levels/level*.png
for n in $(seq 1 "$levels"); do
  "$tools" levels show "$data/levels/Levels.txt" "$n" "docs/levels/level$n.png" --sprites "$data/sprites"
done
for picture in OPresent Title Story Gameover Complete; do
  "$tools" picture to-png --as-shown "$data/screen/$picture.dmp" "docs/pictures/$picture.png"
done
echo "render-docs: $levels levels and 5 pictures written to docs/levels and docs/pictures"
