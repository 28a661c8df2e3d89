#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: cross-compiled on Debian with mingw-w64, tested under wine.
#
#   scripts/windows.sh deps     SDL2, RtMidi and libpng built for Windows from Debian's own
#                               source packages (apt's source command through a source list
#                               of this script's own; the system's apt set-up is not
#                               touched), kept in the cache below and not built again
#   scripts/windows.sh build    the zip, build/windows/dravick2-VERSION-win64.zip, and the
#                               unpacked folder beside it that the tests run
#
# Its tests (tests/windows/, label `windows`) run the zip under wine, in the prefix
# build/windows/wine that the build makes.
# The cross tools come from `scripts/install-deps.sh --windows`; where they are missing
# the build and its tests exit with status 77 (skipped). The built libraries are kept in
# ${XDG_CACHE_HOME:-~/.cache}/dravick2-windows, one folder per set of versions, so a
# clean clone on the same machine finds them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="$root/build/windows"
native="$out/native"
jobs="${JOBS:-8}"
mingw=x86_64-w64-mingw32

# The Debian source packages and the upstream versions they must carry.
sdl_package=libsdl2 sdl_version=2.26.5
rtmidi_package=rtmidi rtmidi_version=5.0.0
png_package=libpng1.6 png_version=1.6.39
debian_sources="deb-src http://deb.debian.org/debian bookworm main"

log() { echo "windows.sh: $*" >&2; }

tools_present() {
  command -v "$mingw-g++-posix" >/dev/null && command -v wine >/dev/null &&
    [ -f "/usr/$mingw/lib/libz.dll.a" ] && command -v dpkg-source >/dev/null &&
    command -v zip >/dev/null && command -v unzip >/dev/null
}

need_tools() {
  tools_present && return 0
  log "skipped: the cross tools are missing (scripts/install-deps.sh --windows installs them)"
  exit 77
}

# apt with a configuration of its own under build/windows/apt: our source list, our
# package lists and download cache; nothing of /etc/apt is read or changed.
apt_private() {
  local dir="$out/apt"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d" \
    "$dir/preferences.d"
  echo "$debian_sources" >"$dir/sources.list"
  local tool=$1
  shift
  "$tool" -q -o Dir::Etc::SourceList="$dir/sources.list" \
    -o Dir::Etc::SourceParts="$dir/sources.list.d" \
    -o Dir::Etc::Preferences="$dir/preferences" \
    -o Dir::Etc::PreferencesParts="$dir/preferences.d" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" \
    -o Debug::NoLocking=1 "$@"
}

# The Debian version of a source package whose upstream version is $2.
debian_version() {
  local version
  version=$(apt_private apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' |
    grep -E "^([0-9]+:)?$2([+~-]|$)" | head -1)
  [ -n "$version" ] || { log "Debian offers no $1 $2 source package"; exit 1; }
  echo "$version"
}

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/dravick2-windows"

# Fetches, builds and installs the three libraries into a folder named by their versions
# and the compiler's; build/windows/deps points at it.
deps() {
  need_tools
  mkdir -p "$out"
  local compiler
  compiler=$("$mingw-gcc-posix" -dumpversion)
  local key="sdl2-$sdl_version.rtmidi-$rtmidi_version.png-$png_version.gcc-$compiler"
  local prefix="$cache_root/$key"
  # One build of the libraries at a time: another checkout (CI's clone, say) may be
  # building the same folder.
  mkdir -p "$cache_root"
  exec 8>"$cache_root/.lock"
  flock 8
  if [ ! -f "$prefix/.complete" ]; then
    apt_private apt-get update >"$out/apt.log" 2>&1 || {
      cat "$out/apt.log" >&2
      log "apt could not read Debian's source lists"
      exit 1
    }
    local work="$cache_root/work-$key"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    local package version
    for package in "$sdl_package=$sdl_version" "$rtmidi_package=$rtmidi_version" \
      "$png_package=$png_version"; do
      version=$(debian_version "${package%=*}" "${package#*=}")
      log "fetching Debian's ${package%=*} $version"
      (cd "$work" && apt_private apt-get source "${package%=*}=$version") \
        >>"$out/apt.log" 2>&1 || {
        cat "$out/apt.log" >&2
        log "apt could not fetch ${package%=*} $version"
        exit 1
      }
    done
    local toolchain="$root/cmake/mingw-w64.cmake"
    local common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX="$prefix" -DD2_WINDOWS_DEPS="$prefix")
    log "building SDL2 $sdl_version for Windows"
    cmake -S "$work"/libsdl2-"$sdl_version"* -B "$work/build-sdl2" "${common[@]}" \
      -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF >"$work/sdl2.log" 2>&1 &&
      cmake --build "$work/build-sdl2" -j"$jobs" >>"$work/sdl2.log" 2>&1 &&
      cmake --install "$work/build-sdl2" >>"$work/sdl2.log" 2>&1 ||
      { tail -30 "$work/sdl2.log" >&2; log "SDL2 did not build"; exit 1; }
    log "building RtMidi $rtmidi_version (Windows MIDI) for Windows"
    cmake -S "$work"/rtmidi-"$rtmidi_version"* -B "$work/build-rtmidi" "${common[@]}" \
      -DBUILD_SHARED_LIBS=ON -DRTMIDI_BUILD_TESTING=OFF -DBUILD_TESTING=OFF \
      -DRTMIDI_API_WINMM=ON >"$work/rtmidi.log" 2>&1 &&
      cmake --build "$work/build-rtmidi" -j"$jobs" >>"$work/rtmidi.log" 2>&1 &&
      cmake --install "$work/build-rtmidi" >>"$work/rtmidi.log" 2>&1 ||
      { tail -30 "$work/rtmidi.log" >&2; log "RtMidi did not build"; exit 1; }
    log "building libpng $png_version for Windows (with Debian's mingw-w64 zlib)"
    cmake -S "$work"/libpng1.6-"$png_version"* -B "$work/build-png" "${common[@]}" \
      -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DSKIP_INSTALL_PROGRAMS=ON >"$work/png.log" 2>&1 &&
      cmake --build "$work/build-png" -j"$jobs" >>"$work/png.log" 2>&1 &&
      cmake --install "$work/build-png" >>"$work/png.log" 2>&1 ||
      { tail -30 "$work/png.log" >&2; log "libpng did not build"; exit 1; }
    rm -rf "$work"
    touch "$prefix/.complete"
  fi
  flock -u 8
  ln -sfn "$prefix" "$out/deps"
}

version() {
  sed -n 's/^project(dravick2 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# The DLLs a Windows program imports that are not Windows's own: those of the libraries
# built here and of the compiler's run-time.
dll_search=()
imports() {
  "$mingw-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'
}
find_dll() {
  local dir
  for dir in "${dll_search[@]}"; do
    [ -f "$dir/$1" ] && { echo "$dir/$1"; return 0; }
  done
  return 1
}
copy_dlls() {
  local folder=$1 changed=1 file dll found
  while [ $changed -eq 1 ]; do
    changed=0
    for file in "$folder"/*.exe "$folder"/*.dll; do
      [ -f "$file" ] || continue
      while read -r dll; do
        [ -f "$folder/$dll" ] && continue
        found=$(find_dll "$dll") || continue  # a Windows DLL (checked by the zip's test)
        cp "$found" "$folder/$dll"
        changed=1
      done < <(imports "$file")
    done
  done
}

# A text file as Windows's editors want it: CR LF line ends.
crlf() {
  sed 's/\r\?$/\r/' "$1" >"$2"
}

build() {
  need_tools
  deps
  log "the native build's glyph tables, game folder and icons"
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DDRAVICK_BUILD_SDL=OFF \
    -DDRAVICK_BUILD_TESTS=OFF -DDRAVICK_BENCH=OFF -DDRAVICK_FUZZ=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target make_font_tables game_data desktop_icons >/dev/null
  log "cross-compiling for Windows"
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$jobs" >"$out/build.log" 2>&1 ||
    { grep -E "error|Error" "$out/build.log" | head -40 >&2; log "the Windows build failed"; exit 1; }
  local name
  name="dravick2-$(version)-win64"
  local folder="$out/$name" game="$out/game"
  rm -rf "$folder" "$out/$name.zip"
  mkdir -p "$folder"
  cp "$game/dravick2.exe" "$game/tools/dravick2-tools.exe" "$folder/"
  cp -r "$game/data" "$folder/data"
  dll_search=("$out/deps/bin" "$(dirname "$("$mingw-gcc-posix" -print-libgcc-file-name)")"
    "/usr/$mingw/lib")
  copy_dlls "$folder"
  "$mingw-strip" "$folder"/*.exe "$folder"/*.dll
  crlf README.md "$folder/README.txt"
  crlf LICENSE "$folder/LICENSE.txt"
  crlf dist/windows/dravick2.conf "$folder/dravick2.conf"
  # The documents beside the README, as in the source tree, so its links hold.
  cp -r docs "$folder/docs"
  local page
  for page in "$folder"/docs/*.md; do crlf "$page" "$page.crlf" && mv "$page.crlf" "$page"; done
  # The replay check stays beside the zip, for the tests; players never get it.
  cp "$game/tests/windows/replay_check.exe" "$out/replay_check.exe"
  (cd "$out" && zip -qr -X "$name.zip" "$name")
  log "the zip is ${out#"$root"/}/$name.zip"
  wine_prefix
}

# The tests' wine prefix, made once: no Mono or Gecko to offer, no sound card to look for
# (the virtual displays have none; the game then says so in one line).
wine_prefix() {
  export WINEPREFIX="$out/wine" WINEDEBUG=-all
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  log "making the tests' wine prefix"
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >"$out/wine.log" 2>&1 &&
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >>"$out/wine.log" 2>&1 &&
    wineserver -w || { cat "$out/wine.log" >&2; log "wine could not make its prefix"; exit 1; }
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  *) echo "usage: $0 deps|build" >&2; exit 2 ;;
esac
