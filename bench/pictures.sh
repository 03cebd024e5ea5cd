#!/bin/sh
# What the pictures cost at each ratio the game may be shown at: bench_pictures on an Xvfb the size of a
# 3840 × 2160 screen, with the tests' window manager, at QT_SCALE_FACTOR 1, 1.5, 2, 2.5, 3 and 4 (as the game's
# sizes times the desktop's); the start-up as the median of five runs. Then what the program and its package
# carry: the renderings by scale, the program, the SVGs they are drawn from, the .deb if `make package` made one.
# Prints; it never fails on its figures.
#   bench/pictures.sh [BUILD]     (default build/dev; about five minutes)
set -u

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/dev}
bench=$build/bench/bench_pictures
[ -x "$bench" ] || { echo "no bench_pictures in $build/bench (cmake --build $build --target bench_pictures)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
  sh "$repo/testbed/xvfb.sh" stop "$work/x"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
sh "$repo/testbed/xvfb.sh" start "$work/x" 3840x2160 || exit 1
DISPLAY=$(cat "$work/x/display")
# No sound server: the music plays silently, the same at every ratio.
export DISPLAY PULSE_SERVER="unix:$work/no-sound-server" LANGUAGE=${LANGUAGE:-ko}
unset QT_QPA_PLATFORM

for ratio in 1 1.5 2 2.5 3 4; do
  QT_SCALE_FACTOR=$ratio "$bench" --svg 2>>"$work/log"
  starts=
  for _ in 1 2 3 4 5; do
    starts="$starts $(QT_SCALE_FACTOR=$ratio "$bench" 2>>"$work/log" | sed -n 's/.*first shown \([0-9]*\) ms.*/\1/p')"
  done
  echo "  start-up over five more runs (ms):$starts; median $(echo "$starts" | tr ' ' '\n' | sed '/^$/d' | sort -n | sed -n 3p)"
done

size() { [ -e "$1" ] && du -b "$1" | awk '{ printf "%.2f MiB", $1 / 1048576 }' || echo "(none)"; }
echo "program ($build/morastory): $(size "$build/morastory")"
echo "renderings as built ($build/src/pictures): $(du -cb "$build"/src/pictures/*/ 2>/dev/null | tail -1 | awk '{ printf "%.2f MiB", $1 / 1048576 }')"
echo "SVG sources (assets/art): $(find "$repo/assets/art" -name '*.svg' -print0 | du -cb --files0-from=- | tail -1 | awk '{ printf "%.2f MiB", $1 / 1048576 }')"
for deb in "$repo"/build/package/*.deb; do
  [ -e "$deb" ] && echo "package $(basename "$deb"): $(size "$deb"), installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
done
