#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the `tsan` preset (ThreadSanitizer) and runs the windowed end-to-end tests
# under it ROUNDS times (default 4): the game's thread, the window's, F12's and the
# audio device's meet there, and a race at start-up showed in about half the runs. Any report
# fails the run. Not part of scripts/test.sh: the build and the slowed runs take minutes.
# Usage: scripts/tsan.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-4}
scripts/install-deps.sh --test
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"${JOBS:-8}"
# Reports end the program with status 66, which fails the test; the libraries that are
# not built with the sanitizer are named in the suppressions.
export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/tests/sanitizers/tsan.supp"
ctest --preset tsan -R '^e2e\.window_(run|ends|features)$' --repeat until-fail:"$rounds"
echo "tsan: the windowed runs passed $rounds rounds without a report"
