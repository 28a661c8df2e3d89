#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and playing need, and only those that
# are missing, so a second run costs nothing. Uses sudo when not run as root.
# --play only what building the game alone and playing it need (scripts/play.sh);
# --test adds what the end-to-end tests need (a virtual X display, typed keys,
# screenshots, the window's icon and pointer, the checks of the manual pages and the
# desktop entry), clang-format for the formatting check and shellcheck for the scripts; --art what the art generator
# (content/art/make_art.py) needs; --fuzz clang and libFuzzer for the fuzz harnesses
# (scripts/fuzz.sh); --bench what the performance scripts (scripts/bench*.sh) need;
# --web the browser build's (scripts/web.sh): emscripten and binaryen (wasm-dis for the
# Asyncify check), node, Chromium for its tests
# and the soundfont the page serves, and npm (Debian's, unless node came with its own);
# --windows the cross build for Windows (scripts/windows.sh): mingw-w64 with posix
# threads, its zlib, wine to run the tests.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  console-setup-linux
  libfluidsynth-dev librtmidi-dev libasound2-dev timgm6mb-soundfont libspeechd-dev
)
# The tests' and benchmarks' libraries, for every build but the game alone.
developer=(libgtest-dev libgmock-dev libbenchmark-dev)
for arg in "$@"; do
  case "$arg" in
    --play) developer=() ;;
    --test) packages+=(xvfb xdotool imagemagick groff-base desktop-file-utils appstream clang-format
      x11-utils libxfixes-dev shellcheck) ;;
    --art) packages+=(python3 python3-pil fonts-urw-base35) ;;
    --fuzz) packages+=(clang clang-14 libclang-rt-14-dev llvm-14) ;;
    --bench) packages+=(xvfb xdotool time libxdamage-dev) ;;
    --web) packages+=(emscripten binaryen nodejs chromium timgm6mb-soundfont)
      command -v npm >/dev/null || packages+=(npm) ;;
    --windows) packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
      binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 dpkg-dev zip unzip) ;;
    *) echo "usage: $0 [--play] [--test] [--art] [--fuzz] [--bench] [--web] [--windows]" >&2; exit 2 ;;
  esac
done
packages+=("${developer[@]}")

# shellcheck source=scripts/apt-lib.sh
. "$(dirname "$0")/apt-lib.sh"
install_missing "${packages[@]}"
