#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the C++ formatting, builds everything (debug) and runs every test, the
# end-to-end ones in a virtual X display included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test --web
scripts/check-format.sh
scripts/check-includes.sh
scripts/check-shell.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)"
ctest --preset debug -j"$(nproc)"
