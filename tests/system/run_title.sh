#!/bin/sh
# The real program on a real X server, driven from outside like a player: the title window appears with
# its caption and size, and each menu hotspot, clicked where the layout puts it, does what it should.
#   run_title.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
. "$(dirname "$0")/xsession.sh"
# The window, its caption and client size; then the maker panel opens over the menu and a right-button
# release on its card closes it again.
xdotool mousemove 0 0 # away from where the window opens: nothing the player does reaches it
start_game maker
[ "$WIDTH" = 638 ] && [ "$HEIGHT" = 479 ] || fail "client area is ${WIDTH}x$HEIGHT"
# The fade-in has reached the X server, whose opacity a compositing desktop shows: fully opaque, without any
# input to carry the last steps there.
opacity=$(xprop -id "$win" _NET_WM_WINDOW_OPACITY | sed -n 's/.* = //p')
[ "$opacity" = 4294967295 ] || fail "the window's opacity on the X server is ${opacity:-unset}, not full"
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
stop_game

# Continue: the loading window.
start_game continue
click 334 348 # a_load
window_named "모라벨 벨루노르" >/dev/null || fail "continue did not open the loading window"
gone "$title" || fail "the title window stayed after continue"
stop_game

# Outside the hotspots, the menu art does nothing.
start_game outside
click 276 340 # the art's left margin beside a_load
sleep 1
xdotool search --onlyvisible --name "^$title\$" >/dev/null || fail "a click beside the menu left the title"
click 334 398
ended_with_zero || fail "exit did not end the program with status 0"

echo "run_title: all checks passed"
