# Shared by the tests that drive the real program on an X server from outside, like a player.
# Sourced; expects $program and $artifacts to be set.

home=$(mktemp -d)
trap 'keys_back; rm -rf "$home"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; true' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
# The Korean game, whatever this machine's languages: Korean first in the desktop's list.
export LANGUAGE=ko
record="$XDG_CONFIG_HOME/morastory/morastory.conf"

fail() { echo "FAIL: $*" >&2; exit 1; }
title="모라벨 - Morabel Velunor"

. "$(dirname "$0")/../../testbed/xwindows.sh"
# Finds the visible window with this caption; its place and size become X Y WIDTH HEIGHT.
locate() {
  win=$(window_named "$1") || return 1
  eval "$(client_area "$win")"
}
start_game() {
  "$program" >"$artifacts/$1.log" 2>&1 &
  pid=$!
  locate "$title" || fail "$1: no title window"
  sleep 1 # the fade-in
}
stop_game() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}
# Clicks at a point of the client area of the window last located.
click() {
  xdotool mousemove "$((X + $1))" "$((Y + $2))" click "${3:-1}"
}
shot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$artifacts/$1.png"; }
# How many pixels differ between two screenshots, inside one rectangle (w h x y).
differ() {
  compare -metric AE -extract "$3x$4+$5+$6" "$artifacts/$1.png" "$artifacts/$2.png" null: 2>&1 | cut -d' ' -f1 || true
}
ended_with_zero() {
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      rc=$?
      pid=""
      return $rc
    fi
    sleep 0.1
  done
  return 1
}

# Everything the game plays, recorded from the sound server's null sink, and the moments each window came on
# screen (phase NAME). record_sound starts both; stop_recording ends the recording and places the phases in it
# (lag: the recording began when data first flowed, a little after `started`, and the difference of its length
# and the wall time says how much); then music_in FROM:TO… checks that music was heard between each pair of
# phases, and at gives a phase's moment.
record_sound() {
  parec -d nullsink.monitor --file-format=wav "$artifacts/audio.wav" &
  recorder=$!
  started=$(date +%s.%N)
  sleep 2 # the monitor delivers sound only a moment after recording starts
  : >"$artifacts/phases"
}
now() { echo "$(date +%s.%N) - $started" | bc; }
phase() { echo "$1 $(now)" >>"$artifacts/phases"; }
at() { awk -v p="$1" '$1 == p {print $2}' "$artifacts/phases"; }
stop_recording() {
  kill "$recorder" 2>/dev/null || true
  wait "$recorder" 2>/dev/null || true
  total=$(now)
  length=$(sox "$artifacts/audio.wav" -n stat 2>&1 | awk '/^Length/ {print $3}')
  lag=$(echo "$total - $length" | bc)
}
music_in() { # FROM:TO…
  for window in "$@"; do
    from=${window%%:*}
    to=${window#*:}
    # The RMS between the two moments, skipping the first second of the window's fade-in.
    rms=$(sox "$artifacts/audio.wav" -n trim "$(echo "$(at "$from") - $lag + 1" | bc)" \
      "=$(echo "$(at "$to") - $lag" | bc)" stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
    echo "music in $from: RMS $rms"
    [ "$(echo "$rms > 0.005" | bc)" = 1 ] || fail "no music heard in $from"
  done
}
