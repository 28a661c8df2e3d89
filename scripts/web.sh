#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build.
#
#   scripts/web.sh deps     installs what is missing: Debian's packages (emscripten, node,
#                           Chromium, the TimGM6mb soundfont) and the npm packages that
#                           web/package-lock.json pins
#   scripts/web.sh build    writes the site, a folder of plain static files, to
#                           build/web/site/ (index.html and what it loads)
#   scripts/web.sh serve    serves build/web/site/ on 127.0.0.1 at a free port and prints
#                           the address (PORT=N for a port of your own)
#   scripts/web.sh test [NAME]  the browser build's tests (web/tests/NAME.test.mjs): its
#                           replays in node against the native fingerprints, the page
#                           in headless Chromium
#
# build and serve install and build what they need first. A tool that cannot be had, or
# a build that fails, fails the command (and so the test run): the browser build is part
# of the product, not an extra.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/apt-lib.sh
. scripts/apt-lib.sh
native="$root/build/web-native"
web="$root/build/web"
site="$web/site"
check_site="$web/check-site"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
jobs="${JOBS:-8}"

deps() {
  if ! scripts/install-deps.sh --web; then
    echo "web.sh: the Debian packages could not be installed" >&2
    exit 1
  fi
  # npm ci only when the lockfile changed since the last install.
  local stamp=web/node_modules/.installed-lock
  if ! cmp -s web/package-lock.json "$stamp" 2>/dev/null; then
    if ! (cd web && npm ci --no-audit --no-fund --loglevel=error); then
      echo "web.sh: the npm packages could not be installed" >&2
      exit 1
    fi
    cp web/package-lock.json "$stamp"
  fi
}

build() {
  deps
  # What runs at build time comes from a small native build: the glyph-table generator
  # and the game folder made by the content tools.
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DDRAVICK_BUILD_SDL=OFF \
    -DDRAVICK_BUILD_TESTS=OFF -DDRAVICK_BENCH=OFF -DDRAVICK_FUZZ=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target make_font_tables game_data dravick2-tools >/dev/null
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$jobs"
  assemble
}

# The site: the page, its scripts, the game (wasm and its preloaded game folder), the
# synthesiser and, beside them, the soundfont.
assemble() {
  rm -rf "$site"
  mkdir -p "$site/synth"
  cp web/page/* "$site/"
  cp "$web"/web/dravick2.{js,wasm,data} "$web"/web/music-core.wasm "$site/"
  # The level editor: its C++ and the shipped levels it opens first.
  cp "$web"/web/editor_core.{js,wasm} "$site/"
  cp "$web"/web/bot_core.{js,wasm,data} "$site/"
  mkdir -p "$site/sprites"
  cp "$native"/data/sprites/*.spr "$site/sprites/"
  cp "$native/data/levels/Levels.txt" "$site/Levels.txt"
  cp web/node_modules/js-synthesizer/externals/libfluidsynth-2.4.6.js "$site/synth/"
  cp web/node_modules/js-synthesizer/dist/js-synthesizer.worklet.min.js "$site/synth/"
  cp web/node_modules/js-synthesizer/externals/LICENSE.fluidsynth.txt "$site/synth/"
  cp "$soundfont" "$site/TimGM6mb.sf2"
  # Where the page's "desktop version" link goes: D2_DESKTOP_URL, else the README beside.
  cp README.md "$site/README.md"
  local url="${D2_DESKTOP_URL:-README.md}"
  url="${url//&/&amp;}"
  url="${url//\"/&quot;}"
  sed -i "s|@DESKTOP_URL@|${url//|/%7C}|" "$site/index.html"
  # The home screen's icons: the hero facing the player, each of his pixels a block.
  "$native/tools/dravick2-tools" sprite to-png --scale 24 "$native/data/sprites/DravickD.spr" \
    "$site/icon-192.png" >/dev/null
  "$native/tools/dravick2-tools" sprite to-png --scale 64 "$native/data/sprites/DravickD.spr" \
    "$site/icon-512.png" >/dev/null
  # Last: the service worker names every file of the site and the version they make.
  node web/tools/precache.mjs "$site"
  # The check site, for the tests and the benchmark only: the same page on the check
  # build of the game, which fingerprints a fast run with the rig's recipe.
  rm -rf "$check_site"
  cp -r "$site" "$check_site"
  cp "$web"/web/check/dravick2.{js,wasm,data} "$check_site/"
  echo "web.sh: the site is in ${site#"$root"/}/"
}

serve() {
  [ -f "$site/index.html" ] || build
  exec node web/tools/serve.mjs "$site" "${PORT:-0}"
}

# All the tests, or those of web/tests/NAME.test.mjs.
run_tests() {
  [ -f "$site/index.html" ] || build
  local files=(web/tests/*.test.mjs)
  [ -n "${1:-}" ] && files=("web/tests/$1.test.mjs")
  node --test --test-concurrency=1 "${files[@]}"
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  serve) serve ;;
  test) run_tests "${2:-}" ;;
  *) echo "usage: $0 deps|build|serve|test" >&2; exit 2 ;;
esac
