#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: the headless game driven by random keys for RETRACES retraces (default
# a million) under ASan and UBSan (the `asan` preset), through the menu, the levels and
# every screen, twice:
#
#   1. with ASan at full strength (its quarantine of freed blocks and the allocation
#      stacks on): no crash, no undefined behaviour, no leak, no hang;
#   2. with those two off, as test_soak sets them: the same, and the peak resident memory
#      at the end within 10% of the peak after the first level (ASan's quarantine and
#      stack store grow by themselves and would hide the game's own figure).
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

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export D2_SOAK_RETRACES=$retraces D2_SOAK_SEED=$seed D2_SOAK_RECORD=build/asan/soak-last-run.rec

# ASAN_OPTIONS goes on top of test_soak's own defaults, so pass 1 names ASan's defaults.
echo "soak 1 of 2: full ASan"
ASAN_OPTIONS=quarantine_size_mb=256:malloc_context_size=30:detect_leaks=1:abort_on_error=1 \
  D2_SOAK_MEMORY=0 \
  build/asan/tests/test_soak --gtest_brief=1
echo "soak 2 of 2: peak memory"
ASAN_OPTIONS=quarantine_size_mb=0:malloc_context_size=0:detect_leaks=1:abort_on_error=1 \
  build/asan/tests/test_soak --gtest_brief=1
