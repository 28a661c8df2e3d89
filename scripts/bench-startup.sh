#!/usr/bin/env bash
# Start-up: from exec to the first frame the machine takes (written by --shot 1:FILE),
# headless and in a window under Xvfb, the median of 20 starts. Prints "name value unit".
#
#   scripts/bench-startup.sh           # BUILD=build/release, REPEAT=20
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/bench-lib.sh
[ -x "$BUILD/bench/bench_startup" ] || die "build $BUILD first"
repeat=${REPEAT:-20}
describe_machine
"$BUILD/bench/bench_startup" --program "$BUILD/dravick2" --data "$DATA" --repeat "$repeat"
start_xvfb
"$BUILD/bench/bench_startup" --program "$BUILD/dravick2" --data "$DATA" --repeat "$repeat" --window
