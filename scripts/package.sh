#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a clean copy of the tree (the files git tracks or
# would track, as they are now: no build folders, no leftovers) into build/package/,
# then runs lintian on it: it must report no error and no warning (debian/*lintian-
# overrides gives the reason for each one overridden). Installs what is missing first.
#
#   scripts/package.sh            # build/package/dravick2_VERSION_ARCH.deb, lintian.log
#
# Then scripts/install-test.sh installs it in a clean Debian 12 system.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out=$top/build/package

tools=(devscripts debhelper lintian dpkg-dev fakeroot git)
# The Build-Depends, read from debian/control (alternatives and versions dropped).
mapfile -t build_depends < <(
  sed -n '/^Build-Depends:/,/^[^ ]/p' debian/control | sed 's/^Build-Depends://' |
    tr ',' '\n' | sed 's/[|(].*//; s/^[[:space:]]*//; s/[[:space:]]*$//' |
    grep -v -e '^$' -e '^[A-Z]' -e '^debhelper-compat$')
# shellcheck source=scripts/apt-lib.sh
. scripts/apt-lib.sh
install_missing "${tools[@]}" "${build_depends[@]}"

# The versions must agree: CMake's, the Debian changelog's, CHANGELOG.md's first entry.
scripts/check-versions.sh

version=$(dpkg-parsechangelog -S Version)
source_dir=$out/dravick2-$version
rm -rf "$out"
mkdir -p "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
  # A tree without git (an unpacked source tarball): all of it but the build folders.
  tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$source_dir"
fi

echo "Building dravick2 $version in $source_dir (log: $out/build.log)"
start=$(date +%s)
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
if ! (cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package.sh: the package build failed (log: $out/build.log)" >&2
  exit 1
fi
echo "Built in $(( $(date +%s) - start )) s:"
(cd "$out" && ls -1 ./*.deb ./*.dsc ./*.changes)

changes=$(ls "$out"/dravick2_"${version}"_*.changes)
echo "lintian $(lintian --version | awk '{print $2}'):"
# lintian reads untrusted packages and would rather not do it as root: then as nobody, on
# a copy of what it reads in a folder of its own, since nobody may not be able to enter
# this tree (a 0700 temporary folder, /root).
as_reader=()
lint_dir=$out
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  as_reader=(runuser -u nobody --)
  lint_dir=$(mktemp -d /tmp/dravick2-lintian.XXXXXX)
  trap 'rm -rf "$lint_dir"' EXIT
  find "$out" -maxdepth 1 -type f ! -name '*.log' -exec cp {} "$lint_dir" \;
  chmod 755 "$lint_dir"
  chmod 644 "$lint_dir"/*
  changes=$lint_dir/$(basename "$changes")
fi
status=0
(cd "$lint_dir" && "${as_reader[@]}" lintian --info --display-info --pedantic \
  --fail-on error,warning "$changes") >"$out/lintian.log" 2>&1 || status=$?
cat "$out/lintian.log"
if [ "$status" -ne 0 ]; then
  echo "package.sh: lintian reports errors or warnings (log: $out/lintian.log)" >&2
  exit 1
fi
echo "lintian: no errors, no warnings"
