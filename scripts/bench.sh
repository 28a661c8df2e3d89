#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every performance figure of docs/performance.md, one "name value unit" line each.
# Takes about eight minutes; needs an SDL release build, Xvfb, xdotool and GNU time
# (scripts/install-deps.sh --bench).
#
#   cmake --preset release && cmake --build --preset release -j4 && scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
scripts/bench-headless.sh
scripts/bench-memory.sh | grep -v '^#'
scripts/bench-startup.sh | grep -v '^#'
"$BUILD/bench/bench_latency" --data "$DATA"
"$BUILD/bench/bench_audio"
scripts/bench-pacing.sh | grep -v '^#'
scripts/bench-cpu.sh | grep -v '^#'
