#!/bin/sh
# The story on the real program on an X server, played from outside at real speed: continue a saved game,
# click through the intro and the city, open the spell window with the right button and cast the spell.
#   run_story.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
. "$(dirname "$0")/xsession.sh"

mkdir -p "$(dirname "$record")"
printf '[game]\nstory=1\nname=가나다\nmove=0\n' >"$record"
start_game story
click 334 348 # continue
locate "새로운게임" || fail "the intro did not open after loading"
sleep 1
next() { click 200 280; sleep "${1:-2}"; }
next; next; next; next 3 # steps 2 to 5
shot intro5
next; next; next # steps 6 to 8
click 200 280
sleep 2.4 # step 9: the bars close
shot intro9
# A click that came while a step was still running was not taken; click on until the intro ends.
for _ in 1 2 3; do
  gone "새로운게임" && break
  next 2.5
done
gone "새로운게임" || fail "the intro did not close after its last step"
locate "모라벨 벨루노르" || fail "the city did not open"
sleep 4 # title cards and the first scene
grep -qx 'story=2' "$record" || fail "story is not 2 in the city"
next; next; next; next # steps 2 to 5
next 3.5 # step 6: a new scene
shot city6
for _ in $(seq 7 25); do next 2.5; done
grep -qx 'move=0' "$record" || fail "move changed before the spell was given"
next 2
# As above, on a busy machine a click may have come during a step: click on until the spell is given.
for _ in 1 2 3; do
  grep -qx 'move=1' "$record" && break
  next 2.5
done
shot city26
grep -qx 'move=1' "$record" || fail "move is not 1 after the spell was given"

xdotool mousemove "$((X + 200))" "$((Y + 280))" mousedown 3 sleep 0.1 mouseup 3
spell=$(window_named "마법사용") || fail "the right button did not open the spell window"
xdotool type --delay 100 "순간 가나다방갈로"
window_named "모라벨" >/dev/null || fail "no message for the spell words"
sleep 0.5
import -window root "$artifacts/spell.png"
xdotool key Return
sleep 1
stop_game
echo "run_story: all checks passed"
