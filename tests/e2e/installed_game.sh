#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game, without a display: `cmake --install` puts every file in its place,
# the manual pages cover every option, and the installed program, started from another
# folder, finds its game folder, a song named from where it was started, and a modder's
# copy of its folder.
# Usage: installed_game.sh BUILD_DIR FRAME_MATCH (it installs into a temporary prefix of its own)
set -euo pipefail
build=$1 frame_match=$2
# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"
e2e_make_work
prefix="$E2E_WORK/prefix"
e2e_install "$build" "$prefix"

game="$prefix/bin/dravick2"
tools="$prefix/bin/dravick2-tools"
folder="$prefix/share/dravick2"

# Every file where a desktop and `man` look for it.
for program in "$game" "$tools"; do
  [ -x "$program" ] || fail "$program is not installed"
done
for file in \
    screen/OPresent.dmp screen/Title.dmp screen/Story.dmp screen/Gameover.dmp \
    screen/Complete.dmp levels/Levels.txt music/windmill.mid \
    sprites/Blank.spr sprites/Brick.spr sprites/Ice.spr sprites/Fire.spr \
    sprites/Boulder.spr sprites/Floor.spr sprites/DravickL.spr sprites/DravickR.spr \
    sprites/DravickU.spr sprites/DravickD.spr sprites/Growl.spr sprites/Growl2.spr \
    sprites/Growl3.spr sprites/Growl4.spr; do
  [ -s "$folder/$file" ] || fail "the game folder lacks $file"
done
for file in \
    share/applications/dravick2.desktop share/man/man6/dravick2.6 \
    share/man/man6/dravick2-tools.6 share/doc/dravick2/README.md \
    share/doc/dravick2/docs/formats.md share/doc/dravick2/docs/sound.md \
    share/doc/dravick2/examples/dravick2.conf; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done

# The icons: PNG files of the size their folder names (width and height stand
# big-endian at bytes 16 to 23).
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/dravick2.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  if [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) -ne "$size" ] ||
     [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) -ne "$size" ]; then
    fail "$icon is not ${size}x${size}"
  fi
done

# The desktop entry starts the installed program.
entry="$prefix/share/applications/dravick2.desktop"
grep -qx "Exec=$game" "$entry" || fail "$entry does not start $game"
grep -qx "Categories=Game;ArcadeGame;" "$entry" || fail "$entry is not in Game;ArcadeGame;"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
fi

# The software centres' metainfo names the desktop entry and passes AppStream's checks.
# (Its id is the desktop entry's, dravick2, not a reverse domain name: docs/release.md.)
metainfo="$prefix/share/metainfo/dravick2.metainfo.xml"
[ -s "$metainfo" ] || fail "share/metainfo/dravick2.metainfo.xml is not installed"
grep -q '<launchable type="desktop-id">dravick2.desktop</launchable>' "$metainfo" ||
  fail "$metainfo does not name dravick2.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --override=cid-desktopapp-is-not-rdns=info "$metainfo" \
    >"$E2E_WORK/appstream.log" 2>&1 || { cat "$E2E_WORK/appstream.log" >&2; fail "appstreamcli refuses $metainfo"; }
fi

# The manual pages: no roff warnings, and every option and command the programs list.
if command -v groff >/dev/null; then
  for page in "$prefix"/share/man/man6/*.6; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
  done
fi
as_text() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }
# The tags of the page's lists: the line after each .TP.
tags() { as_text "$1" | awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }'; }
page=$(tags "$prefix/share/man/man6/dravick2.6")
options=$("$game" --help | sed -n 's/^  \(--[^ ]*\).*/\1/p')
[ -n "$options" ] || fail "dravick2 --help lists no options"
for option in $options; do
  case "$option" in
    --\[no-\]*) names="--${option#--\[no-\]} --no-${option#--\[no-\]}" ;;
    *) names=$option ;;
  esac
  for name in $names; do
    grep -qe "$name\b" <<<"$page" || fail "dravick2.6 has no entry for $name"
  done
done
page=$(tags "$prefix/share/man/man6/dravick2-tools.6")
while read -r group verb; do
  grep -q "$group $verb" <<<"$page" || fail "dravick2-tools.6 has no entry for $group $verb"
done < <("$tools" --help | sed -n 's/^  \([a-z][a-z]*\) \([a-z][a-z-]*\).*/\1 \2/p')

# The program knows where it was installed.
"$game" --help | grep -F "The installed game folder is $folder." >/dev/null ||
  fail "dravick2 does not look for its game folder in $folder"

# Started from a folder of the player's, the game finds its own folder and the song
# named from there. Its menu is the one the build's own folder gives.
work="$E2E_WORK/home"
mkdir -p "$work"
cp "$folder/music/windmill.mid" "$work/tune.mid"
menu_retrace=700
(cd "$work" && "$game" --headless --frames $menu_retrace --shot "1:black.png" \
   --shot "$menu_retrace:menu.png" tune.mid) || fail "the installed game did not run from $work"
# (Retrace 1 comes before the first mode set: a black screen, unlike the menu.)
if "$frame_match" --scale nearest --square-pixels "$work/menu.png" "$work/black.png" >/dev/null; then
  fail "the installed game shows a black screen at retrace $menu_retrace"
fi
"$build/dravick2" --data "$build/data" --headless --frames $menu_retrace \
  --shot "$menu_retrace:$E2E_WORK/menu-built.png" >/dev/null ||
  fail "the built game did not run"
"$frame_match" --scale nearest --square-pixels "$work/menu.png" "$E2E_WORK/menu-built.png" ||
  fail "the installed game's menu differs from the built game's"

# A song that is not there is looked for in the player's folder: the game leaves the
# empty file there (as on DOS) and ends with its message.
status=0
(cd "$work" && "$game" --headless --frames $menu_retrace nosuch.mid >out.txt 2>err.txt) || status=$?
[ "$status" -eq 1 ] || fail "a missing song ended with status $status, not 1"
grep -q "Not a .MID file!" "$work/out.txt" || fail "a missing song gave no message"
find "$work" -maxdepth 1 -iname nosuch.mid | grep -q . || fail "a missing song was not looked for in $work"

# A modder's copy of the folder, checked with the tools and played with --data.
cp -r "$folder" "$work/mymod"
(cd "$work" && "$tools" levels check mymod/levels/Levels.txt >/dev/null) ||
  fail "levels check refuses the installed levels"
(cd "$work" && "$tools" midi dump mymod/music/windmill.mid >/dev/null) ||
  fail "midi dump refuses the installed song"
(cd "$work" && "$game" --data mymod --headless --frames $menu_retrace --shot "$menu_retrace:mod.png") ||
  fail "the game did not run on a copy of its folder"
"$frame_match" --scale nearest --square-pixels "$work/mod.png" "$work/menu.png" ||
  fail "the copied folder gives another menu"
echo "installed game: all checks passed"
