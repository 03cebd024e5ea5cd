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

