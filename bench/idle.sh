#!/bin/sh
# What the game costs while the player reads: the real program on an Xvfb with the tests' window manager and a
# PulseAudio null sink of its own, driven from outside with xdotool as a player would (as
# tests/system/run_endtoend.sh does). Prints; it never fails on its figures.
#   bench/idle.sh [PROGRAM]      (default build/dev/morastory, built if missing; about six minutes)
#   VOICE=1 bench/idle.sh [PROGRAM]   the same with self-voicing on, each window measured once nothing is being
#                                     said any more (12 s after it appeared); the speech server the game started
#                                     (speech-dispatcher and its voice modules) reported beside it
#
# - CPU at rest, 20 s from 5 s after the window's music started (the window's appearance): the whole process
#   (/proc/PID/stat) and each thread (/proc/PID/task/*/stat, utime + stime), in the title, the new-game
#   window, the intro between two steps, the city with year.mid, the city with sp.mid and the city with the
#   spell window open; once more in the title and the city over 20 s from 10 s before the piece's first end,
#   so that the loop's restart falls inside, with the null sink recorded meanwhile: the longest silence heard
#   there is noted beside the music. The loading window (held open by a saved record whose story is
#   "3"; it runs 1 ms timers by design) is measured the same way in a run of its own.
# - Peak resident memory (VmHWM) of the play-through: title, new game, loading, intro (8 clicks), city
#   (25 clicks), spell window.
# - The first sound and the volume's lag, from bench_sound beside the program (see bench/bench_sound.cpp).
set -u

repo=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$repo/build/dev/morastory}
if [ $# -eq 0 ] && [ ! -x "$program" ]; then
  [ -f "$repo/build/dev/CMakeCache.txt" ] || cmake --preset dev >&2
  cmake --build "$repo/build/dev" -j2 --target morastory bench_sound >&2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
build=$(dirname "$program")
res=$build/res
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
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
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
# The Korean game, whatever this machine's languages.
export LANGUAGE=ko
unset QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME/morastory" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
record=$XDG_CONFIG_HOME/morastory/morastory.conf
hz=$(getconf CLK_TCK)

voice=${VOICE:-0}
# How long after a window appeared it is measured: with self-voicing, what it says as it opens is said first.
rest=5
[ "$voice" = 1 ] && rest=12

say() { echo "$*" >&2; }
now() { date +%s.%N; }
# Sleeps until that moment (from now()), if it is still ahead.
until_time() {
  left=$(echo "$1 - $(now)" | bc)
  [ "$(echo "$left > 0" | bc)" = 1 ] && sleep "$left"
  true
}
after() { echo "$1 + $2" | bc; }

# --- the window, as a player finds it --------------------------------------------------------------------
. "$repo/testbed/xwindows.sh"
# Finds the window; its place becomes X Y, and the moment it was found `shown`.
locate() {
  win=$(window_named "$1" 150) || { say "no window \"$1\""; return 1; }
  shown=$(now)
  eval "$(client_area "$win")"
}
click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; }
next() {
  click 200 280
  sleep "${1:-2.5}"
}
# The sound server's number for the stream of that file, if it plays one (the game names its streams after
# their files).
stream_of() {
  LC_ALL=C pactl list sink-inputs 2>/dev/null |
    awk -v name="media.name = \"$1\"" '/^Sink Input #/ { id = substr($3, 2) } index($0, name) { print id; exit }'
}
playing() { [ -n "$(stream_of "$1")" ]; }

start_game() {
  if [ "$voice" = 1 ]; then
    grep -q '^\[preferences\]' "$record" 2>/dev/null || printf '[preferences]\n' >>"$record"
    sed -i '/^selfVoicing=/d; s/^\[preferences\]$/[preferences]\nselfVoicing=1/' "$record"
  fi
  "$program" >>"$work/game.log" 2>&1 &
  pid=$!
}
# The speech server the game started for this run (it has the run's XDG_RUNTIME_DIR), and its voice modules.
speech_pids() {
  for e in /proc/[0-9]*/environ; do
    p=${e#/proc/}
    p=${p%/environ}
    [ "$p" = "$pid" ] && continue
    { tr '\0' '\n' <"$e"; } 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" || continue
    case "$(cat "/proc/$p/comm" 2>/dev/null)" in speech-dispatch* | sd_*) echo "$p" ;; esac
  done
}
speech_ticks() {
  for p in $(speech_pids); do sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | awk '{ print $12 + $13 }'; done |
    awk '{ t += $1 } END { print t + 0 }'
}
speech_rss() {
  for p in $(speech_pids); do awk '/^VmRSS/ { print $2 }' "/proc/$p/status" 2>/dev/null; done |
    awk '{ t += $1 } END { printf "%.1f", t / 1024 }'
}
stop_game() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# --- the figures ----------------------------------------------------------------------------------------
# The process's CPU ticks ("total"), then each thread's: TID, ticks, name (the main thread as "main").
ticks() {
  sed 's/.*) //' "/proc/$1/stat" | awk '{ printf "total\t%d\n", $12 + $13 }'
  for task in /proc/"$1"/task/*; do
    tid=${task##*/}
    name=$(cat "$task/comm" 2>/dev/null) || continue
    [ "$tid" = "$1" ] && name=main
    t=$(sed 's/.*) //' "$task/stat" 2>/dev/null | awk '{ print $12 + $13 }')
    [ -n "$t" ] && printf '%s\t%s\t%s\n' "$tid" "$t" "$name"
  done
}
rows=$work/rows
: >"$rows"
# Measures 20 s from the moment given: the process's share of a core and its three busiest threads (threads
# of one name together; a thread that started meanwhile counts from 0, those that ended meanwhile together).
# With a fourth argument, a file that should restart meanwhile: the null sink is recorded, and the longest silence
# from its first sound on is noted beside the music (a piece that did not restart shows seconds of it).
measure() { # WINDOW MUSIC FROM [FILE]
  until_time "$3"
  say "measuring: $1"
  ticks "$pid" >"$work/a"
  s0=$(speech_ticks)
  t0=$(now)
  recorder=
  if [ -n "${4:-}" ]; then
    parec --raw --format=s16le --rate=44100 --channels=2 -d nullsink.monitor >"$work/loop.raw" 2>/dev/null &
    recorder=$!
  fi
  sleep 20
  ticks "$pid" >"$work/b"
  s1=$(speech_ticks)
  t1=$(now)
  music=$2
  if [ -n "$recorder" ]; then
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    music="$music (longest silence $(longest_silence "$work/loop.raw") ms)"
  fi
  awk -F'\t' -v hz="$hz" -v secs="$(echo "$t1 - $t0" | bc)" -v window="$1" -v music="$music" \
    -v voice="$voice" -v speech="$((s1 - s0))" '
    FNR == NR { before[$1] = $2; next }
    $1 == "total" { total = $2 - before["total"]; next }
    { d = $2 - ($1 in before ? before[$1] : 0); share[$3] += d; live += d }
    END {
      pct = 100 / hz / secs
      # What threads that ended meanwhile took: the process counts it, no thread left to show it.
      if (total - live >= 2) share["threads that ended"] = total - live
      top = ""
      for (k = 0; k < 3; k++) {
        best = ""
        for (n in share) if (share[n] > 0 && (best == "" || share[n] > share[best])) best = n
        if (best == "") break
        top = top (top == "" ? "" : ", ") sprintf("%s %.2f", best, share[best] * pct)
        delete share[best]
      }
      printf "| %s | %s | %.2f | %s |", window, music, total * pct, top == "" ? "—" : top
      if (voice == 1) printf " %.2f |", speech * pct
      printf "\n"
    }' "$work/a" "$work/b" >>"$rows"
}

# The longest stretch of a raw recording (44.1 kHz, 16-bit stereo) with no sample above a thousandth of full
# scale, from its first sound on, in milliseconds.
longest_silence() {
  python3 -c '
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    data = f.read()
samples.frombytes(data[: len(data) // 4 * 4])
longest = run = 0
heard = False
for i in range(0, len(samples), 2):
    quiet = abs(samples[i]) <= 33 and abs(samples[i + 1]) <= 33
    heard = heard or not quiet
    run = run + 1 if quiet and heard else 0
    longest = max(longest, run)
print("%.0f" % (longest * 1000 / 44100) if heard else "all")
' "$1"
}

# How long a piece plays, in seconds, as the game renders it (bench_sound); without bench_sound, a MIDI piece as
# the fluidsynth program renders it, which rings on for seconds after its end.
length_of() {
  if [ -x "$build/bench/bench_sound" ]; then
    "$build/bench/bench_sound" --length "$1" 2>/dev/null
    return
  fi
  case "$1" in
  *.mid)
    fluidsynth -ni -q -F "$work/length.wav" -r 44100 /usr/share/sounds/sf2/TimGM6mb.sf2 "$1" >/dev/null 2>&1
    soxi -D "$work/length.wav" 2>/dev/null
    ;;
  *) soxi -D "$1" 2>/dev/null ;;
  esac
}
title_length=$(length_of "$res/music/title.mp3")
year_length=$(length_of "$res/music/year.mid")
say "title.mp3 plays ${title_length:-?} s, year.mid ${year_length:-?} s"
: "${title_length:=57}" "${year_length:=57}"

started=$(now)

# --- the first sound and the volume's lag, before any window plays ------------------------------------
if [ -x "$build/bench/bench_sound" ]; then
  say "the first sound and the volume's lag"
  "$build/bench/bench_sound" "$res" >"$work/sound" 2>>"$work/game.log"
else
  echo "(no bench_sound beside the program: first sound and volume lag not measured)" >"$work/sound"
fi

# --- the loading window, held open ------------------------------------------------------------------------
printf '[game]\nstory=3\n' >"$record"
start_game
if locate "모라벨 - Morabel Velunor"; then
  sleep 1
  click 334 348 # continue
  if locate "모라벨 벨루노르"; then
    measure "loading (held open, story 3)" load.mp3 "$(after "$shown" "$rest")"
  fi
fi
stop_game
rm -f "$record"

# --- a whole play-through ---------------------------------------------------------------------------------
start_game
locate "모라벨 - Morabel Velunor" || exit 0
title_shown=$shown
measure title title.mp3 "$(after "$title_shown" "$rest")"
measure "title, over the loop" "title.mp3 across its restart" "$(after "$title_shown" "$title_length - 10")" title.mp3

click 332 318 # new game
locate "모라벨 - 새로운게임" || exit 0
measure new-game Bangor.mp3 "$(after "$shown" "$rest")"
sleep 0.5
type_text "가나다" 150
sleep 1
click 536 372 # start
locate "모라벨 벨루노르" || exit 0

locate "새로운게임" || exit 0
intro_shown=$shown
sleep 1
next
measure "intro, between steps" Bangor.mp3 "$(after "$intro_shown" "$rest")"
next; next; next 3; next; next; next
click 200 280
sleep 2.4
for _ in 1 2 3; do # a click that came while a step still ran was not taken: click on until the end
  gone "새로운게임" && break
  next
done

locate "모라벨 벨루노르" || exit 0
city_shown=$shown
measure city year.mid "$(after "$city_shown" "$rest")"
measure "city, over the loop" "year.mid across its restart" "$(after "$city_shown" "$year_length - 10")" year.mid
# Step 12 changes the music: eleven clicks, and more while sp.mid is not playing yet.
next 2; next 2; next 2; next 2; next 3.5
for _ in $(seq 7 12); do next; done
for _ in 1 2 3 4; do
  for _ in $(seq 10); do
    playing sp.mid && break 2
    sleep 0.5
  done
  next
done
changed=$(now)
measure "city after step 12" sp.mid "$(after "$changed" "$rest")"
for _ in $(seq 20); do
  grep -qx 'move=1' "$record" 2>/dev/null && break
  next
done
xdotool mousemove "$((X + 200))" "$((Y + 280))" mousedown 3 sleep 0.1 mouseup 3
if window_named "마법사용" 150 >/dev/null; then
  measure "city, spell window open" sp.mid "$(after "$(now)" "$rest")"
fi
peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
speech_memory=$(speech_rss)
stop_game
for p in $(speech_pids); do kill "$p" 2>/dev/null; done

# --- what it printed --------------------------------------------------------------------------------------
echo "idle CPU, % of one core over 20 s of utime + stime (one clock tick is $(awk -v hz="$hz" 'BEGIN { printf "%.2f", 100 / hz / 20 }') %, so figures of a few"
echo "ticks can differ by one between the process and its threads; top threads: threads of one name together):"
echo
if [ "$voice" = 1 ]; then
  echo "self-voicing on, nothing being said; the speech server's processes (speech-dispatcher and its modules) beside"
  echo
  echo "| window | music | process % | top threads | speech server % |"
  echo "|---|---|---|---|---|"
else
  echo "| window | music | process % | top threads |"
  echo "|---|---|---|---|"
fi
cat "$rows"
echo
echo "peak resident memory over the play-through (title to spell window): ${peak:-?} MiB"
[ "$voice" = 1 ] && echo "the speech server's resident memory at the end: ${speech_memory:-?} MiB"
cat "$work/sound"
echo "(whole run: $(echo "$(now) - $started" | bc | cut -d. -f1) s)"
