#!/bin/sh
# The whole game on the real program, on an X server and a sound server, at real speed, driven from
# outside like a player: the title, a new game as 가나다, the loading screen, the intro, the city, the spell
# window and its message; then continue from the title resumes in the city, where the spell works at
# once. Each window's arrival, the saved record at each save point, and that music is heard in every
# window that has some. Then a third game skips with Ctrl held from the intro to the city's last step.
# Neither the game nor Qt may give a single warning meanwhile. Screenshots of each window are kept.
#   run_endtoend.sh PROGRAM ARTIFACT_DIR
set -eu
program=$1
artifacts=$2
mkdir -p "$artifacts"
. "$(dirname "$0")/xsession.sh"

# Any warning of the game or of Qt (or anything worse) ends the program on the spot, and so the run; the
# program's log says which.
export QT_FATAL_WARNINGS=1
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${pid:-}" ] && { ! kill -0 "$pid" 2>/dev/null || [ "$(ps -o stat= -p "$pid" | cut -c1)" = Z ]; }; then
    echo "The program had ended by itself." >&2
  fi
  for log in "$artifacts"/*.log; do
    [ -s "$log" ] && { echo "--- $log" && cat "$log"; } >&2
  done
  exit 1
}
# The program ends only when the test ends it.
stop_game() {
  kill "$pid" 2>/dev/null || true
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = 143 ] || fail "the program ended with status $rc before the test ended it"
}

# The recording of everything the game plays, and the moments each window was on screen.
record_sound
trap 'kill $recorder 2>/dev/null || true; keys_back; rm -rf "$home"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
true' EXIT
expect_record() { grep -qx "$1" "$record" || fail "the record lacks $1: $(tr '\n' ' ' <"$record")"; }
next() { click 200 280; sleep "${1:-2}"; }

# Title and a new game.
start_game endtoend
phase title
sleep 3
shot 1-title
click 332 318 # new game
locate "모라벨 - 새로운게임" || fail "no new-game window"
phase newform
sleep 1.5
type_text "가나다" 150
sleep 1.5
shot 2-newgame
click 536 372 # start
locate "모라벨 벨루노르" || fail "no loading window"
phase load
expect_record story=1
expect_record name=가나다
expect_record move=0
sleep 3
shot 3-loading

# The intro: eight clicks.
locate "새로운게임" || fail "the intro did not open after loading"
phase speaknew
sleep 1
next; next; next; next 3
shot 4-intro-step5
next; next; next
click 200 280
sleep 2.4
shot 5-intro-step9
for _ in 1 2 3; do # a click that came while a step still ran was not taken: click on until the end
  gone "새로운게임" && break
  next 2.5
done
gone "새로운게임" || fail "the intro did not close after its last step"

# The city: twenty-five clicks.
locate "모라벨 벨루노르" || fail "the city did not open"
phase newcity
expect_record story=2
sleep 4
next; next; next; next
next 3.5
shot 6-city-step6
for _ in $(seq 7 25); do next 2.5; done
expect_record move=0
next 2
for _ in 1 2 3; do
  grep -qx 'move=1' "$record" && break
  next 2.5
done
shot 7-city-step26
expect_record move=1
phase spell

# The spell window and its message.
xdotool mousemove "$((X + 200))" "$((Y + 280))" mousedown 3 sleep 0.1 mouseup 3
spell=$(window_named "마법사용") || fail "the right button did not open the spell window"
# Beside the city, both framed by the window manager: the frames' tops level, 8 pixels between them, the
# spell's on the right.
beside() {
  set -- $(frame_of "$win") $(frame_of "$spell")
  [ "$6" = "$2" ] && [ "$5" = $(($3 + 9)) ]
}
for _ in $(seq 50); do beside && break; sleep 0.1; done
beside || fail "the spell window's frame ($(frame_of "$spell")) is not beside the city's ($(frame_of "$win"))"
type_text "순간 가나다방갈로"
window_named "모라벨" >/dev/null || fail "no message for the spell words"
sleep 0.5
import -window root "$artifacts/8-spell.png"
xdotool key Return
sleep 1
stop_game
phase quiet
sleep 3
phase relaunch # the next game's music starts as soon as its window is drawn

# Continue: back in the city from its first step, the spell already given.
start_game continue
phase title2
click 334 348 # continue
locate "모라벨 벨루노르" || fail "continue did not open the loading window"
sleep 6
gone "새로운게임" || fail "continue went to the intro"
locate "모라벨 벨루노르" || fail "continue did not resume in the city"
expect_record story=2
expect_record move=1
# The city's start-up takes a few seconds before its dialogue panel takes presses.
for _ in 1 2 3 4 5; do
  sleep 2
  locate "모라벨 벨루노르" || fail "the city window went away"
  xdotool mousemove "$((X + 200))" "$((Y + 280))" mousedown 3 sleep 0.1 mouseup 3
  xdotool search --onlyvisible --name "^마법사용\$" >/dev/null 2>&1 && break
done
window_named "마법사용" >/dev/null || fail "no spell window after continue"
type_text "순간 가나다방갈로"
window_named "모라벨" >/dev/null || fail "the spell did not work at once after continue"
import -window root "$artifacts/9-continue-spell.png"
xdotool key Return
sleep 0.5
stop_game
phase end
sleep 1
stop_recording

# Music in every window that has some.
music_in title:newform newform:load load:speaknew speaknew:newcity newcity:spell
# Between the two games the sound server must fall silent: a second and a half of silence at least. The
# recording's place in time is known to a second or so, so the silence is looked for, in quarters of a
# second, from a little before the game was ended to a little after the next one started.
quiet=0
longest=0
t=$(echo "$(at quiet) - $lag - 0.5" | bc)
stop=$(echo "$(at relaunch) - $lag + 1" | bc)
while [ "$(echo "$t < $stop" | bc)" = 1 ]; do
  rms=$(sox "$artifacts/audio.wav" -n trim "$t" 0.25 stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
  if [ "$(echo "${rms:-1} < 0.001" | bc)" = 1 ]; then quiet=$((quiet + 1)); else quiet=0; fi
  [ $quiet -gt $longest ] && longest=$quiet
  t=$(echo "$t + 0.25" | bc)
done
echo "after the game ended: $longest quarter seconds of silence"
[ $longest -ge 6 ] || fail "sound went on after the game ended"
# A third game in the same store, all its steps read in the first: Ctrl held from the intro's first step
# skips the intro, goes on across the hand-over and through the city to its last step by itself, writing
# the record as clicking did; how long that took is printed, not judged.
start_game skip
click 332 318 # new game
locate "모라벨 - 새로운게임" || fail "skip: no new-game window"
sleep 1
type_text "가나다"
click 536 372 # start
locate "모라벨 벨루노르" || fail "skip: no loading window"
sleep 3
locate "새로운게임" || fail "skip: the intro did not open"
sleep 1.5 # the intro's fade-in
expect_record move=0
# The keyboard is on the intro, where the window manager put it when the window opened; the pointer rests
# over the picture, clear of the dialogue panel.
xdotool mousemove "$((X + 200))" "$((Y + 40))"
xdotool keydown ctrl
skip_start=$(date +%s.%N)
for _ in $(seq 300); do
  grep -qx 'move=1' "$record" && break
  sleep 0.1
done
skip_end=$(date +%s.%N)
gone "새로운게임" || fail "skip: the intro is still open"
locate "모라벨 벨루노르" || fail "skip: the city did not open"
shot 10-skip-city-end
xdotool keyup ctrl
expect_record story=2
expect_record name=가나다
expect_record move=1
echo "skip with Ctrl held, the intro's first step to the city's last: $(echo "$skip_end - $skip_start" | bc) s"
xdotool search --onlyvisible --name "^마법사용\$" >/dev/null 2>&1 && fail "skip: the spell window opened"
stop_game

echo "run_endtoend: all checks passed"
