# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the Windows build's tests (sourced, not run): the end-to-end helpers, the
# zip unpacked into the test's own folder and wine set up to run what it holds.
# shellcheck source=tests/e2e/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"

# windows_setup ROOT: skips without the zip or wine; unpacks the zip into the test's
# folder. Sets zip, folder (the unpacked game: dravick2.exe and the rest), WINEPREFIX and
# wine_user (the Windows user's folder in it).
# shellcheck disable=SC2034 # the variables are the caller's
windows_setup() {
  local root=$1
  command -v wine >/dev/null || skip "wine is missing (scripts/install-deps.sh --windows)"
  local zips=("$root"/build/windows/dravick2-*-win64.zip)
  zip=${zips[0]}
  [ -f "$zip" ] || skip "no zip in build/windows (scripts/windows.sh build)"
  e2e_make_work
  unzip -q "$zip" -d "$E2E_WORK" || fail "cannot unpack $zip"
  folder="$E2E_WORK/$(basename "$zip" .zip)"
  [ -d "$folder" ] || fail "$zip holds no folder $(basename "$zip" .zip)"
  # The prefix scripts/windows.sh build made; wine's own messages are not the game's.
  export WINEPREFIX="$root/build/windows/wine" WINEDEBUG=-all
  [ -f "$WINEPREFIX/system.reg" ] || skip "no wine prefix (scripts/windows.sh build makes it)"
  # Both programs start without settings or kept state: the native one's go to the test's
  # folder, the Windows one's are cleared in the prefix (its tests never run at once).
  export XDG_CONFIG_HOME="$E2E_WORK/config" XDG_STATE_HOME="$E2E_WORK/state"
  wine_user="$WINEPREFIX/drive_c/users/$(id -un)"
  rm -rf "$wine_user/AppData/Roaming/dravick2" "$wine_user/AppData/Local/dravick2" \
    "$wine_user/Pictures/Dravick 2"
}

# Under wine a path of the build machine is a path on drive Z:.
windows_path() {
  echo "Z:${1//\//\\}"
}
