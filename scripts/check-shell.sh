#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs shellcheck (the repository's .shellcheckrc) over every shell script git tracks:
# scripts/, the end-to-end tests and CI's own.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.sh' .ci/run)
shellcheck -x "${files[@]}"
