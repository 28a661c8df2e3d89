# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the end-to-end tests (sourced, not run): messages, the fresh install and
# the folder each test works in. Exit status 77 tells CTest the test was skipped.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

# e2e_install BUILD PREFIX: installs BUILD into PREFIX afresh with `cmake --install`.
# An installed program finds its game folder beside itself, so any prefix will do; the
# tests use a fresh one of their own and never touch the system.
e2e_install() {
  local build=$1 prefix=$2
  rm -rf "$prefix"
  # A DESTDIR left in the environment would send the files elsewhere.
  if ! env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1; then
    cat "$E2E_WORK/install.log" >&2
    fail "cmake --install $build failed"
  fi
}

# A folder of the test's own, removed at the end unless E2E_KEEP is set (for a look at
# the screenshots and recordings of a failed run).
e2e_make_work() {
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/dravick2-e2e.XXXXXX")
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local status=$?
  if [ -n "${E2E_CLEANUP_HOOK:-}" ]; then
    "$E2E_CLEANUP_HOOK"
  fi
  if [ -n "${E2E_KEEP:-}" ] || { [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; }; then
    echo "The test's files stay in $E2E_WORK"
  else
    rm -rf "$E2E_WORK"
  fi
}
