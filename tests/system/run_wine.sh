#!/bin/sh
# The Windows edition played under Wine, on an X server and a sound server, from outside like a player: the
# title, a new game as an English ID and then as a Hangul one, the loading screen, the intro, the city, the
# spell window and its message. The game runs from a folder whose path holds Hangul, as under a Korean user's
# name. The saved record is read back from Wine's registry after each save; music is heard in every window
# that has some, through Wine's PulseAudio driver. Screenshots of each window are kept.
#   run_wine.sh FOLDER ARTIFACT_DIR     FOLDER: the installed Windows folder (make windows: build/windows/morastory)
set -eu
folder=$(cd "$1" && pwd)
artifacts=$2
mkdir -p "$artifacts"
program=$artifacts/wine-game.sh
. "$(dirname "$0")/xsession.sh"
# What the screen showed when a check failed, for the one who reads why.
fail() {
  import -window root "$artifacts/failed.png" 2>/dev/null || true
  echo "FAIL: $*" >&2
  exit 1
}

# A Windows of its own for the test: a fresh prefix, without Wine's Mono and Gecko prompts, and nothing added
# to this machine's menus.
export WINEPREFIX="$home/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME="$home"
# Korean Windows: the desktop's language is Wine's locale.
export LANG=ko_KR.UTF-8
wine=/usr/lib/wine/wine64
"$wine" wineboot -i >/dev/null 2>&1
# Wine leaves a window's frame to the window manager until the window is faded, and draws its own from then on
# (a layered window has no frame of the window manager's): every window gets Wine's own from the start, so the
# client area sits at the same place in each: 3 pixels of edge around it, a caption of 19 above.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
locate() {
  win=$(window_named "$1" "${tenths:-100}") || return 1
  eval "$(client_area "$win")"
  X=$((X + 3)) Y=$((Y + 22)) WIDTH=$((WIDTH - 6)) HEIGHT=$((HEIGHT - 25))
}
installed="$WINEPREFIX/drive_c/users/플레이어/게임/모라벨"
mkdir -p "$(dirname "$installed")"
cp -r "$folder" "$installed"
cat >"$program" <<EOF
#!/bin/sh
exec $wine "$installed/morastory.exe"
EOF
chmod +x "$program"

# A program's first start in a fresh prefix takes Wine a while: the title gets half a minute.
start_game() {
  "$program" >"$artifacts/$1.log" 2>&1 &
  pid=$!
  tenths=300 locate "$title" || fail "$1: no title window"
  sleep 1
}
stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  "$wine"server -w 2>/dev/null || true
}
# The record, from the registry as a program of that Windows reads it: exported by reg.exe (as UTF-16: its
# console output would lose the Hangul to the console's code page), as name=value lines.
read_record() {
  rm -f "$WINEPREFIX/drive_c/record.reg"
  "$wine" reg export 'HKCU\Software\morastory\morastory\game' 'C:\record.reg' /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/record.reg" | tr -d '\r' |
    sed -n 's/^"\([^"]*\)"="\(.*\)"$/\1=\2/p; s/^"\([^"]*\)"=dword:0*\([0-9a-f]\)/\1=\2/p'
}
# The record is read back by another program of that Windows (reg.exe), which takes a moment to start: a few
# tries, a second apart.
expect_record() {
  for _ in 1 2 3 4 5; do
    read_record >"$artifacts/record"
    grep -qx "$1" "$artifacts/record" && return 0
    sleep 1
  done
  fail "the record lacks $1: $(tr '\n' ' ' <"$artifacts/record")"
}
next() { click 200 280; sleep "${1:-2}"; }

record_sound
trap 'kill $recorder 2>/dev/null || true; keys_back; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; "$wine"server -k 2>/dev/null; rm -rf "$home"; true' EXIT

# A first game as an English ID, up to the loading screen.
start_game english
phase title
sleep 3
shot 1-title
click 332 318 # new game
locate "모라벨 - 새로운게임" || fail "no new-game window"
sleep 1.5
type_text "Mora"
sleep 1
shot 2-newgame-english
click 536 372 # start
locate "모라벨 벨루노르" || fail "no loading window"
expect_record story=1
expect_record name=Mora
expect_record move=0
stop_game

# The whole game as a Hangul ID. Wine reads the keyboard's map when a program starts: the keys that type the
# Hangul go on first, and only on spare keys of the main block (below 160): Wine takes the keys above it for
# media keys, which type nothing. The main block has seven spare keys; the eighth is the key of the ISO layout
# beside the left Shift (94), which the tests never type with.
spare_key() { xmodmap -pke | awk '(NF == 3 && $2 > 8 && $2 < 160) || ($2 == 94 && $4 == "less") { print $2; exit }'; }
keys_for "가나다순간방갈로" || fail "no spare keys for the Hangul"
start_game hangul
click 332 318
locate "모라벨 - 새로운게임" || fail "no new-game window"
phase newform
sleep 1.5
type_text "가나다" 150
sleep 1.5
shot 3-newgame-hangul
click 536 372
locate "모라벨 벨루노르" || fail "no loading window"
phase load
expect_record story=1
expect_record name=가나다
expect_record move=0
sleep 3
shot 4-loading

locate "새로운게임" || fail "the intro did not open after loading"
phase speaknew
sleep 1
next 3; next 3; next 3; next 3
shot 5-intro-step5
next 3; next 3; next 3
click 200 280
sleep 2.4
# A click that came while a step still ran was not taken: click on until the end (under Wine a step takes longer).
for _ in 1 2 3 4 5 6; do
  gone "새로운게임" && break
  next 2.5
done
if ! gone "새로운게임"; then
  for w in $(xdotool search --onlyvisible --name "^새로운게임\$"); do
    xwininfo -id "$w" | grep -E "Map State|geometry" >&2
    xprop -id "$w" _NET_WM_WINDOW_OPACITY WM_STATE >&2
  done
  fail "the intro did not close after its last step"
fi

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
  read_record | grep -qx 'move=1' && break
  next 2.5
done
shot 7-city-step26
expect_record move=1
phase spell

xdotool mousemove "$((X + 200))" "$((Y + 280))" mousedown 3 sleep 0.1 mouseup 3
window_named "마법사용" >/dev/null || fail "the right button did not open the spell window"
sleep 1
# Under Wine the first key can come before the new window has the keyboard: the spell's box is clicked first.
locate "마법사용"
click 130 12
sleep 0.5
type_text "순간 가나다방갈로"
import -window root "$artifacts/8-spell-typed.png"
window_named "모라벨" >/dev/null || fail "no message for the spell words"
sleep 0.5
import -window root "$artifacts/8-spell.png"
xdotool key Return
sleep 1
stop_game
phase end
stop_recording

# Music in every window that has some.
music_in newform:load load:speaknew speaknew:newcity newcity:spell

echo "run_wine: all checks passed"
