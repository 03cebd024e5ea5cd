#!/bin/sh
# Our intro window next to the same intro in two story engines from Debian, Ren'Py 8 and ONScripter,
# measured the same way from outside through one X server (bench/peer/xprobe.c): first window drawn, first
# dialogue line drawn, peak resident memory, CPU while waiting for a click and during a 1.4 s pause (the
# program and the X server), and how long a click takes to show its step. Prints a table of medians.
#
#   bench/peers.sh [RUNS [PICTURE_DIR]]
#
# RUNS: measured runs of each program (default 5), after one warm-up run each that is not counted.
# PICTURE_DIR: where to keep pictures of each program's window from the first measured run.
# BUILD: the game's build folder (default build/dev); bench_intro and the recordings are built there if
# missing. Installs renpy, onscripter and what the probe needs from Debian when they are missing.
# Prints figures; it never fails on them.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$repo/build/dev}
runs=${1:-5}
pictures=${2:-}

work=$(mktemp -d)
xpid=
cleanup() {
  if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || true; fi
  sh "$repo/testbed/pulse.sh" stop "$work/pulse" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- what it needs ---------------------------------------------------------------------------------
missing=
for package in renpy onscripter gcc libx11-dev libxtst-dev x11-utils imagemagick xvfb pulseaudio patch; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' \
    || missing="$missing $package"
done
if [ -n "$missing" ]; then
  echo "installing:$missing" >&2
  # shellcheck disable=SC2086
  apt-get install -y --no-install-recommends $missing >&2 \
    || { apt-get update >&2 && apt-get install -y --no-install-recommends $missing >&2; }
fi

if [ ! -x "$build/bench/bench_intro" ] || [ ! -f "$build/res/music/Bangor.mp3" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake --preset dev >&2
  cmake --build "$build" -j2 --target bench_intro recordings >&2
fi
guide=$(find "$build" -path '*/pictures/speaknew/Image1.png' | head -n 1)
music=$build/res/music/Bangor.mp3
font=/usr/share/fonts/truetype/nanum/NanumGothic.ttf
bold=/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
for file in "$guide" "$music" "$font" "$bold"; do
  [ -f "$file" ] || { echo "missing: $file" >&2; exit 1; }
done

gcc -O2 -Wall -o "$work/xprobe" "$repo/bench/peer/xprobe.c" -lX11 -lXtst

# --- the X server and the sound server ---------------------------------------------------------------
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
# A black root: a window that is mapped but not drawn yet reads as black. No window manager, unlike the tests'
# X server: the probe finds each program's window among the root's own children and counts the X server's CPU,
# which a manager's frames would change, and it only clicks, wherever the keyboard is.
Xvfb ":$n" -screen 0 1280x1024x24 -br -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 </dev/null &
xpid=$!
export DISPLAY=":$n"
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not come up" >&2; cat "$work/xvfb.log" >&2; exit 1; }
sh "$repo/testbed/pulse.sh" start "$work/pulse"
export PULSE_SERVER="unix:$work/pulse/pulse.sock"
unset QT_QPA_PLATFORM SDL_AUDIODRIVER SDL_VIDEODRIVER
# Every program keeps its settings and saves in here, never in the player's own folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/pulse/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

# --- the peers' projects -----------------------------------------------------------------------------
# Ren'Py: a private copy of the engine with the fix for Python 3.11 (see bench/peer/renpy-python311.patch).
engine_dir=$(dirname "$(readlink -f /usr/games/renpy)")
[ -f "$engine_dir/renpy/python.py" ] || engine_dir=/usr/share/games/renpy
cp -r "$engine_dir" "$work/renpy-engine"
(cd "$work/renpy-engine" && patch -s -p1 <"$repo/bench/peer/renpy-python311.patch")
cp -r "$repo/bench/peer/renpy" "$work/renpy-game"
cp "$guide" "$work/renpy-game/game/guide.png"
cp "$music" "$font" "$bold" "$work/renpy-game/game/"
# Compiled once, as a shipped game is.
/usr/bin/python3 "$work/renpy-engine/renpy.py" "$work/renpy-game" compile >"$work/renpy-compile.log" 2>&1 \
  || { echo "Ren'Py could not compile the project:" >&2; tail -n 20 "$work/renpy-compile.log" >&2; exit 1; }

# ONScripter: the pictures it needs besides the guide's are drawn here.
mkdir -p "$work/onscripter-game"
cp "$repo/bench/peer/onscripter/0.txt" "$guide" "$music" "$work/onscripter-game/"
mv "$work/onscripter-game/$(basename "$guide")" "$work/onscripter-game/guide.png"
ln -s "$font" "$work/onscripter-game/default.ttf"
convert -size 444x318 xc:white -fill black -draw "rectangle 0,0 443,60" -draw "rectangle 0,253 443,317" \
  "$work/onscripter-game/ground.bmp"
convert -size 401x81 xc:white +antialias -fill none -stroke black -strokewidth 1 -draw "rectangle 0,0 400,80" \
  "$work/onscripter-game/panel.bmp"

# --- measuring ---------------------------------------------------------------------------------------
# The same window size, dialogue area (the panel's inside, speaker tag included) and click point for all.
probe() { # NAME RUN PAUSE_BY [xprobe options] -- COMMAND...
  name=$1 run=$2 pause=$3
  shift 3
  shots=
  if [ "$run" = 1 ] && [ -n "$pictures" ]; then
    shots="$work/shots-$name"
    mkdir -p "$shots"
  fi
  "$work/xprobe" -w 444x318 -r 26,226,397,77 -k dark -c 224,264 -x "$xpid" -p "$pause" \
    -l "$work/$name-$run.log" ${shots:+-s "$shots"} "$@" >"$work/$name-$run.txt" \
    || { echo "$name, run $run: the probe failed:" >&2; cat "$work/$name-$run.txt" "$work/$name-$run.log" >&2; }
}
ours() { probe ours "$1" stdin -- "$build/bench/bench_intro" "$build"; }
renpy() { probe renpy "$1" click -- /usr/bin/python3 "$work/renpy-engine/renpy.py" "$work/renpy-game"; }
onscripter() { probe onscripter "$1" click -- /usr/games/onscripter-1byte -r "$work/onscripter-game"; }

for program in ours renpy onscripter; do
  echo "warming up: $program" >&2
  "$program" 0
done
run=1
while [ "$run" -le "$runs" ]; do
  for program in ours renpy onscripter; do
    echo "run $run of $runs: $program" >&2
    "$program" "$run"
  done
  run=$((run + 1))
done

if [ -n "$pictures" ]; then
  mkdir -p "$pictures"
  for dir in "$work"/shots-*; do
    [ -d "$dir" ] || continue
    for ppm in "$dir"/*.ppm; do
      convert "$ppm" "$pictures/$(basename "$dir" | sed 's/^shots-//')-$(basename "$ppm" .ppm).png"
    done
  done
fi

# --- the table ---------------------------------------------------------------------------------------
# The median of a key over the measured runs of a program; for "step", each run's median over its steps.
median() { # PROGRAM KEY SCALE
  for run in $(seq "$runs"); do
    file="$work/$1-$run.txt"
    [ -f "$file" ] || continue
    if [ "$2" = step ]; then
      awk '$1 == "step" { print $3 }' "$file" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
    else
      awk -v key="$2" '$1 == key { print $2 }' "$file"
    fi
  done | sort -g | awk -v scale="$3" '{ v[NR] = $1 * scale }
    END { if (!NR) print "-"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

rows="window_ms:1:first window drawn (ms after process start)
text_ms:1:first dialogue line drawn (ms after process start)
hwm_kb:0.0009765625:peak resident memory (MiB)
idle_cpu:100:CPU waiting for a click, program (% of a core)
idle_xcpu:100:CPU waiting for a click, X server (% of a core)
pause_cpu:100:CPU in the 1.4 s pause, program (% of a core)
pause_xcpu:100:CPU in the 1.4 s pause, X server (% of a core)
step:1:click to its step shown (ms, median of the steps)"

echo
echo "Medians of $runs runs each, on one Xvfb; ours: bench_intro, Ren'Py $(dpkg-query -W -f='${Version}' renpy), ONScripter $(dpkg-query -W -f='${Version}' onscripter)"
printf '%-52s %10s %10s %11s %12s %12s\n' "figure" "ours" "Ren'Py" "ONScripter" "ours/Ren'Py" "ours/ONS"
echo "$rows" | while IFS=: read -r key scale label; do
  a=$(median ours "$key" "$scale")
  b=$(median renpy "$key" "$scale")
  c=$(median onscripter "$key" "$scale")
  awk -v label="$label" -v a="$a" -v b="$b" -v c="$c" 'function num(x) { return x != "-" }
    function ratio(x, y) { return num(x) && num(y) && y + 0 != 0 ? sprintf("%.2f", x / y) : "n/a" }
    function show(x) { return num(x) ? sprintf(x >= 100 ? "%.0f" : x >= 1 ? "%.1f" : "%.3f", x) : "-" }
    BEGIN { printf "%-52s %10s %10s %11s %12s %12s\n", label, show(a), show(b), show(c), ratio(a, b), ratio(a, c) }'
done

echo "  (ours: each step comes after the intro's own acknowledgement of the click, 0.2 s + 0.8 s of pauses)"

echo
echo "Each run (first window ms, first line ms, peak MiB, idle CPU % program/X, pause CPU % program/X, click ms):"
for program in ours renpy onscripter; do
  for run in $(seq "$runs"); do
    file="$work/$program-$run.txt"
    [ -f "$file" ] || continue
    awk -v name="$program" -v run="$run" '
      $1 == "step" { steps[++n] = $3 }
      $1 != "step" { v[$1] = $2 }
      END {
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (steps[j] < steps[i]) { t = steps[i]; steps[i] = steps[j]; steps[j] = t }
        click = n ? (n % 2 ? steps[(n + 1) / 2] : (steps[n / 2] + steps[n / 2 + 1]) / 2) : -1
        printf "  %-10s %d: %7.1f %7.1f %6.1f %6.2f/%.3f %6.2f/%.3f %7.1f\n", name, run, v["window_ms"], v["text_ms"],
          v["hwm_kb"] / 1024, v["idle_cpu"] * 100, v["idle_xcpu"] * 100, v["pause_cpu"] * 100, v["pause_xcpu"] * 100, click
      }' "$file"
  done
done

echo
echo "Goals:"
a=$(median ours window_ms 1) b=$(median renpy window_ms 1) c=$(median onscripter window_ms 1)
awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN { printf "  first window sooner than both: %s (ours %.0f ms, Ren'"'"'Py %.0f ms, ONScripter %.0f ms)\n",
  (a < b && a < c) ? "met" : "missed", a, b, c }'
a=$(median ours hwm_kb 1) b=$(median renpy hwm_kb 1) c=$(median onscripter hwm_kb 1)
awk -v a="$a" -v b="$b" -v c="$c" 'BEGIN {
  printf "  peak memory at most a third of Ren'"'"'Py'"'"'s: %s (%.2f of it)\n", a * 3 <= b ? "met" : "missed", a / b
  printf "  peak memory within 1.5 times ONScripter'"'"'s: %s (%.2f times it)\n", a <= 1.5 * c ? "met" : "missed", a / c }'
a=$(median ours idle_cpu 100)
awk -v a="$a" 'BEGIN { printf "  CPU waiting for a click under 0.5 %% of a core: %s (%.2f %%)\n", a < 0.5 ? "met" : "missed", a }'
