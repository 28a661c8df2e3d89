#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up, the median of 20 starts: headless from exec to the first frame the machine
# takes (written by --shot 1:FILE); in a window under Xvfb from exec to the first
# drawing in the game's window, as the X server reports it (its DAMAGE extension).
# Prints "name value unit".
#
#   scripts/bench-startup.sh           # BUILD=build/release, REPEAT=20
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
[ -x "$BUILD/bench/bench_startup" ] || die "build $BUILD first"
repeat=${REPEAT:-20}
describe_machine
"$BUILD/bench/bench_startup" --program "$BUILD/dravick2" --data "$DATA" --repeat "$repeat"
start_xvfb
sound_without_card
"$BUILD/bench/bench_startup" --program "$BUILD/dravick2" --data "$DATA" --repeat "$repeat" --window
