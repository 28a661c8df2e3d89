#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a Windows icon file holding the given square PNG pictures as they are (the form
# Windows takes since Vista): a 6-byte header, a 16-byte entry per picture, the pictures.
# Usage: make_ico.sh OUT.ico PICTURE.png...
set -euo pipefail
out=$1
shift
byte() { printf '%b' "\\x$(printf %02x $(($1 & 255)))"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0
  le16 1
  le16 $#
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    # The PNG's width and height stand big-endian at bytes 16 to 23; 256 is written 0.
    read -r w1 w2 w3 w4 _ < <(od -An -tu1 -j16 -N8 "$picture")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    [ "$width" -ge 1 ] && [ "$width" -le 256 ] || { echo "make_ico.sh: $picture is ${width} wide" >&2; exit 1; }
    size=$(stat -c %s "$picture")
    byte "$width"
    byte "$width"
    byte 0
    byte 0
    le16 1
    le16 32
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
