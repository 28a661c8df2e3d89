#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built package the way a player does, in a clean Debian 12 system: a
# debootstrap chroot made on the first run and reused after (build/install-test/chroot,
# a few minutes the first time, seconds after). There it installs the .deb with apt,
# starts the installed game headless from another folder, compares its menu with the
# build's, then purges it and shows that nothing of it is left.
#
#   scripts/package.sh && scripts/install-test.sh [build/package/dravick2_*.deb]
#
# Needs root (or sudo) for debootstrap and chroot; reaches only the Debian mirror this
# machine's apt sources name.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
say() { echo "install-test: $*"; }
die() { echo "install-test: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=PATH "$0" "$@"
fi

deb=${1:-}
if [ -z "$deb" ]; then
  deb=$(ls -t build/package/dravick2_*.deb 2>/dev/null | head -n1 || true)
  [ -n "$deb" ] || die "no build/package/dravick2_*.deb: run scripts/package.sh first"
fi
[ -f "$deb" ] || die "$deb is not a file"
deb=$(realpath "$deb")

missing=()
for tool in debootstrap; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Debian mirror that this machine's own apt uses (deb822 or one-line sources).
mirror() {
  local uri
  uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources \
          2>/dev/null | grep -v -e security -e '^$' | head -n1 || true)
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' \
            /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

work=$top/build/install-test
root=$work/chroot
mkdir -p "$work"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
              HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_into_root() {
  mount -t proc proc "$root/proc"; mounted+=("$root/proc")
}

if [ ! -f "$root/.dravick2-ready" ]; then
  url=$(mirror)
  say "making a Debian 12 system in $root from $url (once)"
  rm -rf "$root"
  start=$(date +%s)
  debootstrap --variant=minbase bookworm "$root" "$url" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; die "debootstrap failed (log: $work/debootstrap.log)"; }
  cat >"$root/etc/apt/sources.list" <<SOURCES
deb $url bookworm main
deb $url bookworm-updates main
SOURCES
  # A chroot starts no services.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
  touch "$root/.dravick2-ready"
  say "made in $(( $(date +%s) - start )) s"
fi
mount_into_root
