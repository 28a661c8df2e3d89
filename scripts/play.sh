#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game alone (the `game` preset: release, without the tests, benchmarks and
# fuzz targets) and starts it; extra arguments go to the game. Installs only the
# packages that building and playing the game need. Once built, a start prints nothing
# of the build unless it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
build=build/game
mkdir -p "$build"
log=$build/play-build.log
[ -x "$build/dravick2" ] || echo "Building Dravick 2 (once; about a minute on a fast machine)..."
if ! { cmake --preset game && cmake --build --preset game -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "play.sh: the build failed (the log above is in $log)" >&2
  exit 1
fi
exec "$build/dravick2" --data "$build/data" "$@"
