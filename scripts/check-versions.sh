#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's version stands in four places that must agree: the CMake project
# (CMakeLists.txt), the Debian changelog, CHANGELOG.md's first entry and the
# metainfo's newest release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake_version=$(sed -n 's/^project(dravick2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(sed -n '1s/^dravick2 (\([^)]*\)).*/\1/p' debian/changelog)
changelog_version=$(sed -n 's/^## \([0-9][0-9.]*\).*/\1/p' CHANGELOG.md | head -n1)
metainfo_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' dist/dravick2.metainfo.xml.in |
                   head -n1)
if [ -z "$cmake_version" ] || [ "$cmake_version" != "$debian_version" ] ||
   [ "$cmake_version" != "$changelog_version" ] || [ "$cmake_version" != "$metainfo_version" ]; then
  echo "versions disagree: CMakeLists.txt '$cmake_version', debian/changelog" \
       "'$debian_version', CHANGELOG.md '$changelog_version'," \
       "dist/dravick2.metainfo.xml.in '$metainfo_version'" >&2
  exit 1
fi
echo "version $cmake_version everywhere"
