#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file git tracks is as clang-format (the repository's
# .clang-format) writes it, and that the page's files (web/: scripts, styles, pages) are as
# prettier writes them and pass eslint (both pinned in web/package.json, configured in
# web/); names each file that is not. `--fix` formats them instead and applies eslint's
# fixes.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=false
[ "${1:-}" = "--fix" ] && fix=true
mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp')
status=0
if $fix; then
  clang-format -i "${files[@]}"
else
  unformatted=()
  for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "not as clang-format writes them (scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    status=1
  fi
fi

# The page's tools come with its npm packages.
scripts/web.sh deps >/dev/null
cd web
if $fix; then
  npx --no-install prettier --log-level=warn --write .
  npx --no-install eslint --fix .
else
  if ! npx --no-install prettier --log-level=warn --check .; then
    echo "not as prettier writes them (scripts/check-format.sh --fix)" >&2
    status=1
  fi
  npx --no-install eslint . || status=1
fi
exit $status
