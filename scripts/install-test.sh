#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built package the way a player does, in a clean Debian 12 system: a
# debootstrap chroot made on the first run and reused after (build/install-test/chroot,
# a minute or two the first time, seconds after). There it installs the .deb with apt,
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
  # The newest package the build left; its name holds no odd characters.
  # shellcheck disable=SC2012
  deb=$(ls -t build/package/dravick2_*.deb 2>/dev/null | head -n1 || true)
  [ -n "$deb" ] || die "no build/package/dravick2_*.deb: run scripts/package.sh first"
fi
[ -f "$deb" ] || die "$deb is not a file"
deb=$(realpath "$deb")

missing=()
command -v debootstrap >/dev/null || missing+=(debootstrap)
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

# What a file list of the system leaves out: the kernel's and the moment's file
# systems, and apt's and dpkg's own records and downloads.
tree() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
      -o -path ./run -o -path ./var/cache/apt -o -path ./var/lib/apt/lists \) -prune -o -print) |
    sort
}

if [ ! -f "$root/.dravick2-ready" ]; then
  url=$(mirror)
  say "making a Debian 12 system in $root from $url (once)"
  # What a run that was killed left mounted inside goes first.
  awk -v root="$root" 'index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r m; do umount -l "$m"; done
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
  # Keep the downloaded packages, so that a second run installs without the network.
  echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep"
  chroot "$root" useradd --create-home --shell /bin/sh player
  mount_into_root
  in_root apt-get update -qq >>"$work/debootstrap.log" 2>&1 || die "apt-get update failed in $root"
  touch "$root/.dravick2-ready"
  say "made in $(( $(date +%s) - start )) s"
fi
[ -e "$root/proc/self" ] || mount_into_root
# man, to read the manual pages as a player would (part of the clean system).
if [ ! -x "$root/usr/bin/man" ]; then
  in_root apt-get install -y -q --no-install-recommends man-db >>"$work/debootstrap.log" 2>&1 ||
    die "man-db did not install in $root"
fi

# A run that was stopped halfway may have left the package installed: the clean
# system comes first.
if in_root dpkg-query -W -f='${db:Status-Abbrev}' dravick2 2>/dev/null | grep -q '^[ir]'; then
  say "removing the dravick2 a stopped run left"
  in_root apt-get purge --autoremove -y -q dravick2 >"$work/apt-cleanup.log" 2>&1 ||
    die "apt could not remove the dravick2 a stopped run left"
fi

# The build's own menu to compare with (the game alone, as scripts/play.sh builds it).
reference=$work/menu-built.png
seed=1 menu_retrace=700
if [ -z "${SUDO_USER:-}" ]; then as_builder=(); else as_builder=(sudo -u "$SUDO_USER"); fi
"${as_builder[@]}" cmake --preset game >"$work/reference-build.log" 2>&1 &&
  "${as_builder[@]}" cmake --build --preset game -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" \
    >>"$work/reference-build.log" 2>&1 ||
  { tail -n 30 "$work/reference-build.log" >&2; die "the game did not build"; }
build/game/dravick2 --data build/game/data --headless --seed $seed --frames $menu_retrace \
  --shot "$menu_retrace:$reference" >/dev/null || die "the built game did not run"

tree >"$work/before.txt"
cp "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")

say "apt-get install $package"
in_root apt-get install -y -q "$package" >"$work/apt-install.log" 2>&1 ||
  { tail -n 30 "$work/apt-install.log" >&2; die "apt could not install the package"; }
soundfont=$(in_root dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' timgm6mb-soundfont \
               fluid-soundfont-gm musescore-general-soundfont 2>/dev/null | awk '$1 == "ii" { print $2 }')
say "$(grep -c '^Setting up' "$work/apt-install.log") packages set up, the soundfont from ${soundfont:-none}"
in_root dpkg-query -L dravick2 >"$work/files.txt"

# Where the Debian games layout and a desktop look for each part.
for file in /usr/games/dravick2 /usr/games/dravick2-tools \
    /usr/share/games/dravick2/levels/Levels.txt /usr/share/games/dravick2/music/windmill.mid \
    /usr/share/applications/dravick2.desktop /usr/share/metainfo/dravick2.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/dravick2.png /usr/share/man/man6/dravick2.6.gz \
    /usr/share/man/man6/dravick2-tools.6.gz /usr/share/doc/dravick2/copyright; do
  grep -qx "$file" "$work/files.txt" || die "the package does not install $file"
done
grep -qx 'Exec=/usr/games/dravick2' "$root/usr/share/applications/dravick2.desktop" ||
  die "the desktop entry does not start /usr/games/dravick2"
grep -qx 'Categories=Game;ArcadeGame;' "$root/usr/share/applications/dravick2.desktop" ||
  die "the desktop entry is not in the Games menu"
as_player() { chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player \
                PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 "$@"; }
for page in dravick2 dravick2-tools; do
  as_player man -P cat 6 "$page" 2>/dev/null | grep "^NAME" >/dev/null || die "man 6 $page shows no page"
done
as_player dravick2 --help | grep -F "The installed game folder is /usr/share/games/dravick2." >/dev/null ||
  die "the installed game does not look for its folder in /usr/share/games/dravick2"
version=$(as_player dravick2 --version) || die "dravick2 --version failed"
say "$version"
[ "$version" = "dravick2 $(dpkg-deb -f "$deb" Version)" ] ||
  die "dravick2 --version does not print the package's version"

# A player starts the game from a folder of their own, by name from PATH.
mkdir -p "$root/home/player/somewhere"
chroot "$root" chown player:player /home/player/somewhere
as_player sh -c "cd /home/player/somewhere && dravick2 --headless --seed $seed \
    --frames $menu_retrace --shot $menu_retrace:menu.png" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; die "the installed game did not run"; }
cp "$root/home/player/somewhere/menu.png" "$work/menu-installed.png"
cmp -s "$work/menu-installed.png" "$reference" ||
  die "the installed game's menu differs from the build's ($work/menu-installed.png, $reference)"
say "the installed game's menu at retrace $menu_retrace is the build's, byte for byte"
rm -rf "$root/home/player/somewhere"

say "apt-get remove dravick2"
in_root apt-get remove -y -q dravick2 >"$work/apt-remove.log" 2>&1 ||
  { tail -n 30 "$work/apt-remove.log" >&2; die "apt could not remove the package"; }
if in_root dpkg-query -W -f='${Status}\n' dravick2 2>/dev/null | grep -qv '^unknown\|not-installed'; then
  die "dpkg still knows dravick2 after apt-get remove: $(in_root dpkg-query -W -f='${Status}' dravick2)"
fi
left=0
while IFS= read -r file; do
  [ -d "$root$file" ] && continue
  if [ -e "$root$file" ] || [ -L "$root$file" ]; then
    echo "  left behind: $file" >&2
    left=1
  fi
done <"$work/files.txt"
[ "$left" -eq 0 ] || die "apt-get remove left files of the package"
say "none of the package's $(wc -l <"$work/files.txt") paths is left"

say "apt-get autoremove --purge (what came with it)"
in_root apt-get autoremove --purge -y -q >"$work/apt-autoremove.log" 2>&1 ||
  { tail -n 30 "$work/apt-autoremove.log" >&2; die "apt could not remove the packages that came with it"; }
tree >"$work/after.txt"
# Besides the records of apt and dpkg, the system is as it was before.
diff "$work/before.txt" "$work/after.txt" |
  grep -E '^[<>]' |
  grep -v -E '^[<>] \./var/(lib/dpkg|lib/apt|log|cache)(/|$)' >"$work/difference.txt" || true
if [ -s "$work/difference.txt" ]; then
  sed 's/^/  /' "$work/difference.txt" >&2
  die "the system differs from before the install ($work/difference.txt)"
fi
rm -f "$root$package"
say "the system is as before the install: all checks passed"
