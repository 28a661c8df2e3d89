#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `dravick2 --version` shows for each answer of `git describe` (cmake/Version.cmake).
# Usage: version_text.sh SOURCE_DIR
set -euo pipefail
version_cmake=$1/cmake/Version.cmake
status=0
while read -r describe expected; do
  [ "$describe" = "-" ] && describe=""
  got=$(cmake -DPROJECT_VERSION=1.0.0 "-DDESCRIBE=$describe" -P "$version_cmake" 2>&1)
  if [ "$got" != "$expected" ]; then
    echo "FAIL: git describe '$describe' gave '$got', not '$expected'" >&2
    status=1
  fi
done <<'CASES'
-                              1.0.0
v1.0.0                         1.0.0
v1.0.0-dirty                   1.0.0+dirty
v1.0.0-12-g1a2b3c4             1.0.0+12.g1a2b3c4
v1.0.0-12-g1a2b3c4-dirty       1.0.0+12.g1a2b3c4.dirty
1a2b3c4                        1.0.0+g1a2b3c4
1a2b3c4-dirty                  1.0.0+g1a2b3c4.dirty
CASES
exit $status
