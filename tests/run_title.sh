#!/bin/sh
# The real program on a real X server, driven from outside like a player: the title window appears with
# its caption and size, and each menu hotspot, clicked where the layout puts it, does what it should.
#   run_title.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
home=$(mktemp -d)
trap 'rm -rf "$home"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; true' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }
title="모라벨 - Morabel Velunor"

# Waits until a visible window with exactly this name exists; prints its id.
window_named() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
start_game() {
  "$program" >"$artifacts/$1.log" 2>&1 &
  pid=$!
  win=$(window_named "$title") || fail "$1: no title window"
  eval "$(xdotool getwindowgeometry --shell "$win")" # X Y WIDTH HEIGHT
  sleep 1 # the fade-in
}
# Clicks at a point of the title window's client area.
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

# The window, its caption and client size; then the maker panel opens over the menu and a right-button
# release on its card closes it again.
start_game maker
[ "$WIDTH" = 638 ] && [ "$HEIGHT" = 479 ] || fail "client area is ${WIDTH}x$HEIGHT"
shot title
click 334 372 # a_maker
sleep 0.5
shot maker
[ "$(differ title maker 279 183 24 136)" -gt 10000 ] || fail "the maker panel did not open"
[ "$(differ title maker 125 115 272 304)" -gt 1000 ] || fail "the menu is still shown"
xdotool mousemove "$((X + 150))" "$((Y + 200))" mousedown 3 sleep 0.2 mouseup 3
sleep 0.5
shot closed
[ "$(differ title closed 638 479 0 0)" -eq 0 ] || fail "closing the maker panel did not bring back the title"

# The logos roll the author's notes up a glass panel; the title logo closes it again.
xdotool mousemove "$((X + 345))" "$((Y + 450))" click --repeat 2 --delay 80 1
sleep 4
shot roll
[ "$(differ title roll 607 287 24 136)" -gt 10000 ] || fail "the roll did not open"
sleep 1
shot roll2
[ "$(differ roll roll2 607 287 24 136)" -gt 100 ] || fail "the roll does not move"
click 100 60 # Image7
sleep 0.5
shot rollclosed
[ "$(differ title rollclosed 638 479 0 0)" -eq 0 ] || fail "closing the roll did not bring back the title"

click 334 398 # a_exit
ended_with_zero || fail "exit did not end the program with status 0"
gone "$title" || fail "the title window stayed"

# New game: the title window leaves and the new-game window opens.
start_game newgame
click 332 318 # a_new
window_named "모라벨 - 새로운게임" >/dev/null || fail "new game did not open the new-game window"
gone "$title" || fail "the title window stayed after new game"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# Continue: the loading window.
start_game continue
click 334 348 # a_load
window_named "모라벨 벨루노르" >/dev/null || fail "continue did not open the loading window"
gone "$title" || fail "the title window stayed after continue"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# Outside the hotspots, the menu art does nothing.
start_game outside
click 276 340 # the art's left margin beside a_load
sleep 1
xdotool search --onlyvisible --name "^$title\$" >/dev/null || fail "a click beside the menu left the title"
click 334 398
ended_with_zero || fail "exit did not end the program with status 0"

echo "run_title: all checks passed"
