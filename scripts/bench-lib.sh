# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the bench scripts: the build to measure, a private X server, figures.
# Source it; it sets BUILD and DATA and defines the functions below.

BUILD=${BUILD:-build/release}
DATA=${DATA:-$BUILD/data}

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || die "needs $tool (scripts/install-deps.sh --bench)"
  done
}

# The program to measure must be built.
need_build() {
  [ -x "$BUILD/dravick2" ] || die "no $BUILD/dravick2; build it first (cmake --build --preset release)"
}

# One figure as one line: name value unit.
figure() {
  printf '%s %s %s\n' "$1" "$2" "$3"
}

# Starts Xvfb on a free display with the screen $XVFB_SCREEN (a common desktop by
# default), exports DISPLAY, and stops the server when the script ends.
start_xvfb() {
  need Xvfb xdotool
  local screen=${XVFB_SCREEN:-1920x1080x24} n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'stop_children' EXIT
  export DISPLAY=":$n"
  # The socket shows before the server answers; xdotool asks it something.
  for _ in $(seq 100); do
    if [ -e "/tmp/.X11-unix/X$n" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  die "Xvfb did not start on :$n"
}

# A machine without a sound card plays the music through SDL's dummy driver, which
# takes the synthesiser's blocks at the real rate and drops them: the work is the same.
sound_without_card() {
  if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -e /dev/snd/pcmC0D0p ]; then
    export SDL_AUDIODRIVER=dummy
  fi
}

CHILDREN=()
stop_children() {
  for pid in "${CHILDREN[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${CHILDREN[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# CPU time of a process and all its threads, in clock ticks.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

now() {
  date +%s.%N
}

# Percent of one core that process $1 used over the next $2 seconds of wall time.
cpu_percent_over() {
  local pid=$1 seconds=$2 ticks0 ticks1 wall0 wall1
  ticks0=$(cpu_ticks "$pid")
  wall0=$(now)
  sleep "$seconds"
  ticks1=$(cpu_ticks "$pid")
  wall1=$(now)
  awk -v t0="$ticks0" -v t1="$ticks1" -v w0="$wall0" -v w1="$wall1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", 100 * (t1 - t0) / hz / (w1 - w0) }'
}

# Where the numbers come from, for docs/performance.md.
describe_machine() {
  echo "# $(date -u +%Y-%m-%dT%H:%MZ) on $(nproc) CPUs:" \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
    "$(git -C "$(dirname "$0")/.." rev-parse --short HEAD 2>/dev/null || echo '?')"
}
