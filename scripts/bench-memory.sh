#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident size, without a soundfont: the whole-game replay headless, and the
# windowed game under Xvfb playing the same replay for a minute, its synthesiser and
# audio device open but told of a soundfont that is not there (the music is silent);
# then the same with the default soundfont, for comparison. Prints "name value unit".
#
#   scripts/bench-memory.sh            # BUILD=build/release, XVFB_SCREEN=1920x1080x24
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
need /usr/bin/time
need_build
frames=$(awk '$1 == "frames" { print $2 }' bench/all_levels.expect)
read -r -a extra <<<"${EXTRA:-}"

# Peak resident size of a command, in MiB.
peak_mib() {
  local log
  log=$(mktemp)
  /usr/bin/time -f '%M' -o "$log" "$@" >/dev/null
  awk '{ printf "%.1f", $1 / 1024 }' "$log"
  rm -f "$log"
}

describe_machine
figure memory_peak_headless "$(peak_mib "$BUILD/dravick2" --headless --data "$DATA" \
  --replay bench/all_levels.replay --frames "$frames" "${extra[@]}")" MiB
start_xvfb
sound_without_card
figure memory_peak_window "$(peak_mib "$BUILD/dravick2" --data "$DATA" \
  --soundfont /nonexistent/no-soundfont.sf2 \
  --replay bench/all_levels.replay --frames 4205 "${extra[@]}" 2>/dev/null)" MiB
figure memory_peak_window_default_soundfont "$(peak_mib "$BUILD/dravick2" --data "$DATA" \
  --replay bench/all_levels.replay --frames 4205 "${extra[@]}")" MiB
