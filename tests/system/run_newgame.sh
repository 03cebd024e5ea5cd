#!/bin/sh
# A new game on the real program on an X server, played from outside: the empty-ID warning, an ID typed
# in Korean, the loading screen and the intro window after it; and a continue that waits on the loading
# screen at its last caption.
#   run_newgame.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
. "$(dirname "$0")/xsession.sh"

start_game newgame
click 332 318 # a_new
locate "모라벨 - 새로운게임" || fail "no new-game window"
sleep 1
shot newform
click 536 372 # start, with no ID
sleep 0.3
shot warning
[ "$(differ newform warning 233 129 344 96)" -gt 200 ] || fail "no warning shown"
sleep 3
shot warned
[ "$(differ newform warned 233 129 344 96)" -eq 0 ] || fail "the warning did not go away"

# The ID box has the keyboard focus: typing goes straight into it.
type_text "가나다"
sleep 0.3
shot typed
[ "$(differ newform typed 121 18 396 57)" -gt 50 ] || fail "typing did not reach the ID box"
click 536 372 # start
locate "모라벨 벨루노르" || fail "start did not open the loading window"
gone "모라벨 - 새로운게임" || fail "the new-game window stayed"
grep -qx 'story=1' "$record" || fail "story is not 1"
grep -qx 'move=0' "$record" || fail "move is not 0"
grep -qx 'name=가나다' "$record" || fail "the name is not as typed: $(grep name "$record")"
locate "새로운게임" || fail "the intro window did not open after loading"
sleep 1
shot intro
gone "모라벨 벨루노르" || fail "the loading window stayed"
stop_game

# Continue with a record that resumes nowhere: the loading screen stays at its last caption.
printf '[game]\nstory=3\n' >"$record"
start_game waiting
click 334 348 # a_load
locate "모라벨 벨루노르" || fail "continue did not open the loading window"
sleep 5
shot loading
sleep 1
locate "모라벨 벨루노르" || fail "the loading window did not wait"
stop_game

echo "run_newgame: all checks passed"
