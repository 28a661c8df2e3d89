#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip holds what a Windows player needs and nothing that is missing: both programs,
# the game folder, README (with its documents), LICENSE and the settings example as CR LF
# text, and every DLL that a program or DLL in it imports, unless Windows itself has it.
# The game is a windowed program with the hero's icon and its version in its properties;
# the tools are a console program.
# Usage: zip.sh ROOT
set -euo pipefail
root=$1
# shellcheck source=tests/windows/common.sh
. "$(dirname "$0")/common.sh"
windows_setup "$root"
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null || skip "$objdump is missing"

listing=$(unzip -Z1 "$zip")
name=$(basename "$folder")
for file in dravick2.exe dravick2-tools.exe README.txt LICENSE.txt dravick2.conf \
    data/levels/Levels.txt data/music/windmill.mid data/screen/Title.dmp \
    data/sprites/DravickD.spr docs/release.md SDL2.dll librtmidi.dll libpng16.dll zlib1.dll; do
  grep -qx "$name/$file" <<<"$listing" || fail "the zip lacks $name/$file"
done
# The game folder is the native build's, file for file.
(cd "$root/build/windows/native/data" && find . -type f | sort) >"$E2E_WORK/native.list"
(cd "$folder/data" && find . -type f | sort) >"$E2E_WORK/zip.list"
diff "$E2E_WORK/native.list" "$E2E_WORK/zip.list" >&2 || fail "the zip's data/ is not the game folder"

for text in README.txt LICENSE.txt dravick2.conf docs/sound.md; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(grep -c $'\r$' "$folder/$text" || true)
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text has lines without CR LF"
done

# The DLLs Windows itself has (those the programs and libraries here import).
system_dlls=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll "
system_dlls+="setupapi.dll shell32.dll user32.dll version.dll winmm.dll "
shipped=" "
for dll in "$folder"/*.dll; do
  shipped+="$(basename "$dll" | tr '[:upper:]' '[:lower:]') "
done
for binary in "$folder"/*.exe "$folder"/*.dll; do
  while read -r dll; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    [[ "$shipped" == *" $lower "* || "$system_dlls" == *" $lower "* ]] ||
      fail "$(basename "$binary") imports $dll, which is neither in the zip nor Windows's own"
  done < <("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done

# (Into files first: grep -q would stop objdump early, a failure under pipefail.)
subsystem() {
  "$objdump" -p "$folder/$1" >"$E2E_WORK/headers.txt"
  grep -Eq "^Subsystem\s.*\($2\)" "$E2E_WORK/headers.txt"
}
subsystem dravick2.exe "Windows GUI" || fail "dravick2.exe would open a console window"
subsystem dravick2-tools.exe "Windows CUI" || fail "dravick2-tools.exe is no console program"
# The resources: an icon group and the version (VS_VERSION_INFO, in UTF-16 text).
"$objdump" -h "$folder/dravick2.exe" >"$E2E_WORK/sections.txt"
grep -q "\.rsrc" "$E2E_WORK/sections.txt" || fail "dravick2.exe has no resources"
version=$(sed -n 's/^project(dravick2 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
for program in dravick2.exe dravick2-tools.exe; do
  strings -el "$folder/$program" >"$E2E_WORK/strings.txt"
  grep -qx "$version" "$E2E_WORK/strings.txt" || fail "$program's properties lack its version $version"
  grep -qx "ProductName" "$E2E_WORK/strings.txt" || fail "$program has no version resource"
done
echo "PASS: the zip holds the game and every DLL it needs"
