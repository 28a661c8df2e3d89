#!/usr/bin/env bash
# The long soak: the headless game driven by random keys for RETRACES retraces (default
# a million) under ASan and UBSan (the `asan` preset), through the menu, the levels and
# every screen; no crash, no hang, and peak memory at the end within 10% of the peak
# after the first level.
#
#   scripts/soak.sh [RETRACES] [SEED]
#
# The keys follow from SEED (default 1), so a failure replays with the same arguments.
# The keys of the program running last are kept in build/asan/soak-last-run.rec, a
# --replay file; its first line gives the --data and --frames it was played with.
set -euo pipefail
cd "$(dirname "$0")/.."

retraces=${1:-1000000}
seed=${2:-1}

scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j4 --target test_soak game_data >/dev/null

# A small quarantine: ASan keeps freed blocks from reuse for a while, and its default of
# 256 MiB would read as growth in the peak-memory figure.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
D2_SOAK_RETRACES=$retraces D2_SOAK_SEED=$seed D2_SOAK_RECORD=build/asan/soak-last-run.rec \
  build/asan/tests/test_soak --gtest_brief=1
