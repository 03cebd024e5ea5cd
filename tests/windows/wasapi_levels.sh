#!/bin/sh
# What the game's sound output on Windows plays is heard at the volume it is given: wasapi_player under Wine,
# recorded on the sound server's null sink (Wine's PulseAudio driver plays there).
#   wasapi_levels.sh WINE_SH WINE_STATE PLAYER ARTIFACT_DIR      (with PULSE_SERVER set: testbed/pulse.sh run)
# Full volume, a quarter (-12 dB), a fade that only falls, and muted: silent.
set -eu
wine_sh=$1 state=$2 player=$3 artifacts=$4
mkdir -p "$artifacts"
recording=$artifacts/levels.wav
parec -d nullsink.monitor --file-format=wav "$recording" &
recorder=$!
trap 'kill $recorder 2>/dev/null || true' EXIT
sleep 2 # the monitor delivers sound only a moment after recording starts
"$wine_sh" run "$state" "$player"
sleep 1
kill $recorder
wait $recorder 2>/dev/null || true

fail() { echo "FAIL: $*" >&2; exit 1; }
rms() { sox "$recording" -n trim "$1" "$2" stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }
# Where the tone begins: the first tenth of a second that is not silent.
onset=
t=0
length=$(sox "$recording" -n stat 2>&1 | awk '/^Length/ {print $3}')
while [ "$(echo "$t < $length" | bc)" = 1 ]; do
  if [ "$(echo "$(rms "$t" 0.1) > 0.01" | bc)" = 1 ]; then onset=$t; break; fi
  t=$(echo "$t + 0.1" | bc)
done
[ -n "$onset" ] || fail "nothing was heard"
# The first stream of a run is heard a moment after it starts (under Wine over a second, while the driver connects
# to the sound server), so the steps are found by their levels, in tenths of a second from the onset: a plateau
# (full volume), the next one (a quarter), then the fade back from full, falling to nothing.
levels=$artifacts/levels.txt
t=$onset
: >"$levels"
while [ "$(echo "$t < $length" | bc)" = 1 ]; do
  rms "$t" 0.1 >>"$levels"
  t=$(echo "$t + 0.1" | bc)
done
full=$(sed -n 3p "$levels")
# The quarter: the first tenth more than 30 % below full volume; its level a little after it begins.
drop=$(awk -v full="$full" 'NR > 3 && $1 < full * 0.7 { print NR; exit }' "$levels")
[ -n "$drop" ] || fail "the volume never fell below full: $(tr '\n' ' ' <"$levels")"
quarter=$(sed -n "$((drop + 3))p" "$levels")
echo "heard from ${onset} s: full volume RMS $full, then at tenth $drop a quarter, RMS $quarter"
ratio=$(echo "scale=3; $quarter / $full" | bc)
echo "a quarter of the volume is heard at $ratio of the full one"
[ "$(echo "$ratio > 0.2 && $ratio < 0.3" | bc)" = 1 ] || fail "a quarter of the volume was heard at $ratio of the full one"
# The fade: back up to full (its first step), then each tenth no louder than the one before, down to silence.
rise=$(awk -v quarter="$quarter" -v from="$drop" 'NR > from + 3 && $1 > quarter * 2 { print NR; exit }' "$levels")
[ -n "$rise" ] || fail "the fade never began"
fade=$(awk -v from="$rise" 'NR > from && NR <= from + 12' "$levels" | tr '\n' ' ')
echo "the fade, a tenth at a time: $fade"
echo "$fade" | awk '{ for (i = 2; i <= NF; ++i) if ($i > $(i - 1) * 1.05 + 0.001) exit 1 }' || fail "the fade rose again"
echo "$fade" | awk '{ exit !($NF < 0.001) }' || fail "the fade did not end in silence"
echo "wasapi_levels: all checks passed"
