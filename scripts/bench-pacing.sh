#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Frame pacing of the players' host: the game in a real window (under Xvfb unless
# DISPLAY is set and USE_DISPLAY=1) for 60 s, the whole-game replay playing; when the
# machine takes each frame, against the 14.268 ms its clock gives. Prints "name value unit".
#
#   scripts/bench-pacing.sh            # BUILD=build/release, SECONDS_PACED=60
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
[ -x "$BUILD/bench/bench_pacing" ] || die "no $BUILD/bench/bench_pacing (an SDL build is needed)"
describe_machine
# What a bare sleeping thread gets from this machine: the bound for the game's figures.
"$BUILD/bench/bench_sleep"
[ "${USE_DISPLAY:-0}" = 1 ] || start_xvfb
"$BUILD/bench/bench_pacing" --data "$DATA" --seconds "${SECONDS_PACED:-60}" ${CSV:+--csv "$CSV"}
