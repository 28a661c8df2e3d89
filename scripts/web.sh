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
#   scripts/web.sh test     the browser build's tests: its replays in node against the
#                           native fingerprints, then the page in headless Chromium
#
# build and serve install and build what they need first. Exit status 77 means a tool
# could not be had here (the tests then count as skipped).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
native="$root/build/web-native"
web="$root/build/web"
site="$web/site"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
jobs="${JOBS:-8}"

deps() {
  if ! scripts/install-deps.sh --web; then
    echo "web.sh: the Debian packages could not be installed" >&2
    exit 77
  fi
  if ! command -v npm >/dev/null; then
    apt_install npm
  fi
  # npm ci only when the lockfile changed since the last install.
  if [ ! -f web/node_modules/.package-lock.json ] ||
     ! cmp -s <(sed -n '/"packages"/,$p' web/package-lock.json | tail -n +3) \
              <(sed -n '/"packages"/,$p' web/node_modules/.package-lock.json | tail -n +2); then
    if ! (cd web && npm ci --no-audit --no-fund --loglevel=error); then
      echo "web.sh: the npm packages could not be installed" >&2
      exit 77
    fi
  fi
}

apt_install() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "$@" || { echo "web.sh: cannot install $*" >&2; exit 77; }
}

build() {
  deps
  # What runs at build time comes from a small native build: the glyph-table generator
  # and the game folder made by the content tools.
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DDRAVICK_BUILD_SDL=OFF \
    -DDRAVICK_BUILD_TESTS=OFF -DDRAVICK_BENCH=OFF -DDRAVICK_FUZZ=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target make_font_tables game_data >/dev/null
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
  cp "$web"/web/dravick2.{js,wasm,data} "$site/"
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
  echo "web.sh: the site is in ${site#"$root"/}/"
}

serve() {
  [ -f "$site/index.html" ] || build
  exec node web/tools/serve.mjs "$site" "${PORT:-0}"
}

run_tests() {
  [ -f "$site/index.html" ] || build
  node --test --test-concurrency=1 web/tests/
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  serve) serve ;;
  test) run_tests ;;
  *) echo "usage: $0 deps|build|serve|test" >&2; exit 2 ;;
esac
