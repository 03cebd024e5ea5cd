#!/bin/sh
# The long soak: the whole game played round after round in one process (bench_soak), on an Xvfb with its
# window manager and a PulseAudio null sink of its own, with a saved game and preferences of its own. Prints a
# line a round; it never fails on its figures.
#   bench/soak.sh [ROUNDS] [BENCH_SOAK]   (20 rounds, build/dev/bench/bench_soak, built if missing)
set -u

repo=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-20}
program=${2:-$repo/build/dev/bench/bench_soak}
if [ $# -lt 2 ] && [ ! -x "$program" ]; then
  [ -f "$repo/build/dev/CMakeCache.txt" ] || cmake --preset dev >&2
  cmake --build "$repo/build/dev" -j2 --target bench_soak recordings >&2
fi
[ -x "$program" ] || { echo "no bench_soak at $program" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  sh "$repo/testbed/xvfb.sh" stop "$work/x"
  sh "$repo/testbed/pulse.sh" stop "$work/pulse"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

sh "$repo/testbed/xvfb.sh" start "$work/x" || exit 1
sh "$repo/testbed/pulse.sh" start "$work/pulse" || exit 1
DISPLAY=$(cat "$work/x/display")
export DISPLAY PULSE_SERVER="unix:$work/pulse/pulse.sock"
export XDG_RUNTIME_DIR="$work/run"
unset QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$program" "$rounds"
