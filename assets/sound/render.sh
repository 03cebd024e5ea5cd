#!/bin/bash
# Render the music and sound effects of 모라벨 (morastory).
#
#   assets/sound/render.sh OUTPUT_DIR
#
# Writes every recording that recordings.txt lists under OUTPUT_DIR (music/*.mp3,
# music/*.mid, sound/*.wav), and checks that none is missing.
#
# Needs: python3, fluidsynth, sox, lame and
# the TimGM6mb soundfont (Debian: timgm6mb-soundfont).  No network, no
# randomness: the same sources give the same files.

set -eu

die() { echo "render.sh: $*" >&2; exit 1; }

[ $# -eq 1 ] || { echo "usage: $0 OUTPUT_DIR" >&2; exit 2; }
OUT=$1
HERE=$(cd "$(dirname "$0")" && pwd)
SF2=${MORASTORY_SF2:-/usr/share/sounds/sf2/TimGM6mb.sf2}
RATE=44100
GAIN=0.6            # the game plays its MIDI music through FluidSynth at this gain
MUSIC_RMS_DB=-24    # every mp3 is brought to this RMS level ...
MUSIC_PEAK_DB=-2    # ... unless that would put a peak above this (before encoding)
EFFECT_RMS_DB=-20   # effects: about as loud as the music's louder moments ...
EFFECT_PEAK_DB=-7   # ... and their peaks stay below the music's
TAIL=0.2            # digital silence after every effect (the player drops ~110 ms)

for tool in python3 fluidsynth sox lame awk; do
    command -v "$tool" >/dev/null 2>&1 || die "missing tool: $tool"
done
[ -r "$SF2" ] || die "soundfont not found: $SF2"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/morastory-sound.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT/music" "$OUT/sound"

# sox: -R makes dither repeatable; -V1 keeps it quiet unless something fails
SOX="sox -R -V1"

synth_midi() {  # synth_midi IN.mid OUT.wav [fluidsynth -o settings...]
    local in=$1 out=$2
    shift 2
    local args=()
    for s in "$@"; do args+=(-o "$s"); done
    fluidsynth -n -i -q -g "$GAIN" -r "$RATE" -T wav -O float \
        ${args[@]+"${args[@]}"} -F "$out" "$SF2" "$in" >"$WORK/fluidsynth.log" 2>&1 \
        || { cat "$WORK/fluidsynth.log" >&2; die "fluidsynth failed on $in"; }
    [ -s "$out" ] || { cat "$WORK/fluidsynth.log" >&2; die "fluidsynth wrote nothing for $in"; }
}

level_db() {  # level_db FILE -> "RMS_dB PEAK_dB"
    $SOX "$1" -n stat 2>&1 | awk '
        /^Maximum amplitude/ { mx = $3 } /^Minimum amplitude/ { mn = -$3 }
        /^RMS +amplitude/ { r = $3 }
        END { if (r <= 0) exit 1; pk = (mx > mn ? mx : mn)
              printf "%.3f %.3f\n", 20*log(r)/log(10), 20*log(pk)/log(10) }'
}

to_mp3() {  # to_mp3 IN.wav OUT.mp3 : level to MUSIC_RMS_DB, 16-bit, 128 kbps
    local in=$1 out=$2 lv g
    lv=$(level_db "$in") || die "cannot measure $in"
    g=$(echo "$lv" | awk -v t="$MUSIC_RMS_DB" -v p="$MUSIC_PEAK_DB" \
        '{ g = t - $1; if ($2 + g > p) g = p - $2; printf "%.3f", g }')
    $SOX "$in" -b 16 -e signed-integer -c 2 -r "$RATE" "$WORK/enc.wav" gain "$g"
    lame --quiet --noreplaygain -q 2 -b 128 "$WORK/enc.wav" "$out" \
        || die "lame failed on $out"
}

# ---------------------------------------------------------------- music

python3 -B "$HERE/compose.py" "$WORK/mid" || die "compose.py failed"
loop_samples() { awk -v n="$1" '$1 == n { print $2 }' "$WORK/mid/lengths.txt"; }

# Looping mp3s: two passes are rendered and only the second is kept, so the
# file's start already carries the reverb and release of its own ending and
# the loop point has no seam and no gap.
render_loop() {  # render_loop NAME [fluidsynth settings...]
    local name=$1 len
    shift
    len=$(loop_samples "$name")
    [ -n "$len" ] || die "no length for $name"
    synth_midi "$WORK/mid/$name.x2.mid" "$WORK/$name.x2.wav" "$@"
    $SOX "$WORK/$name.x2.wav" "$WORK/$name.loop.wav" trim "${len}s" "${len}s"
    to_mp3 "$WORK/$name.loop.wav" "$OUT/music/$name.mp3"
}

LAKE="synth.reverb.room-size=0.75 synth.reverb.damp=0.3 synth.reverb.width=0.9 synth.reverb.level=0.8"
ROOM="synth.reverb.room-size=0.5 synth.reverb.damp=0.4 synth.reverb.width=0.8 synth.reverb.level=0.6"
# shellcheck disable=SC2086
render_loop title $LAKE
# shellcheck disable=SC2086
render_loop Bangor $ROOM

# load: played once.  Four bars and the last chord's ring, faded out.
# shellcheck disable=SC2086
synth_midi "$WORK/mid/load.mid" "$WORK/load.wav" $ROOM
$SOX "$WORK/load.wav" "$WORK/load.cut.wav" trim 0 8.6 fade h 0 8.6 1.3
to_mp3 "$WORK/load.cut.wav" "$OUT/music/load.mp3"

# year and sp are played by the game itself; they loop at their end.
cp "$WORK/mid/year.mid" "$OUT/music/year.mid"
cp "$WORK/mid/sp.mid" "$OUT/music/sp.mid"

# -------------------------------------------------------------- effects

# finish IN OUT [dB]: level to EFFECT_RMS_DB (plus dB) with peaks at most
# EFFECT_PEAK_DB, 16-bit stereo, then exactly TAIL seconds of digital silence.
finish() {
    local in=$1 out=$2 trim=${3:-0} lv g
    lv=$(level_db "$in") || die "cannot measure $in"
    g=$(echo "$lv" | awk -v t="$EFFECT_RMS_DB" -v d="$trim" -v p="$EFFECT_PEAK_DB" \
        '{ g = t + d - $1; if ($2 + g > p) g = p - $2; printf "%.3f", g }')
    $SOX "$in" -b 16 -e signed-integer -r "$RATE" -c 2 "$WORK/fx16.wav" gain "$g"
    $SOX -D "$WORK/fx16.wav" -b 16 -e signed-integer "$out" pad 0 "$TAIL"
}

# fade_end IN OUT SECONDS: fade out the last SECONDS of IN
fade_end() {
    local len
    len=$(soxi -D "$1") || die "cannot read $1"
    $SOX "$1" "$2" fade h 0 "$len" "$3"
}

# one mono tone: tone OUT START LENGTH synth-args... [-- effects...]
tone() {
    local out=$1 start=$2 len=$3
    shift 3
    local wave=() fx=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do wave+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    fx=("$@")
    $SOX -n -r "$RATE" -c 1 -b 32 "$out" synth "$len" "${wave[@]}" \
        ${fx[@]+"${fx[@]}"} pad "$start"
}

mix() {  # mix OUT IN... (all mono, summed)
    local out=$1
    shift
    if [ $# -eq 1 ]; then cp "$1" "$out"; else $SOX -m "$@" -b 32 "$out"; fi
}

# wobble N PERIOD CENTS: N up-and-down pitch bends for sox's bend effect
wobble() {
    awk -v n="$1" -v p="$2" -v c="$3" 'BEGIN {
        h = p / 2; s = sprintf("0,%d,%.4f", c / 2, h / 2)
        for (i = 0; i < n; i++) s = s sprintf(" 0,%d,%.4f 0,%d,%.4f", -c, h, c, h)
        print s }'
}

# change.wav: a sparkle.  A quick pentatonic glissando of bell pings up to
# a shimmering high chord, with a breath of airy noise and a short echo.
fx_change() {
    local d=$WORK/change parts=() i=0 t f
    mkdir -p "$d"
    for f in 1046.5 1318.5 1568.0 1760.0 2093.0 2637.0 3136.0 3520.0 4186.0; do
        t=$(awk -v i="$i" 'BEGIN { printf "%.3f", i * 0.048 }')
        # a bell: the tone plus a quieter inharmonic partial
        tone "$d/a$i.wav" "$t" 0.55 sine "$f" -- gain -4 fade l 0.002 0.55 0.53
        tone "$d/b$i.wav" "$t" 0.3 sine "$(awk -v f="$f" 'BEGIN{print f*2.76}')" \
            -- gain -18 fade l 0.001 0.3 0.29
        parts+=("$d/a$i.wav" "$d/b$i.wav")
        i=$((i + 1))
    done
    for f in 2093.0 2637.0 3136.0 4186.0; do
        tone "$d/c$f.wav" 0.42 0.95 sine "$f" -- gain -7 tremolo 13 60 fade h 0.02 0.95 0.7
        parts+=("$d/c$f.wav")
    done
    tone "$d/air.wav" 0 1.2 pinknoise -- gain -22 highpass 5000 fade h 0.35 1.2 0.8
    parts+=("$d/air.wav")
    mix "$d/all.wav" "${parts[@]}"
    $SOX "$d/all.wav" "$d/echo.wav" echo 0.8 0.7 90 0.35 180 0.18
    fade_end "$d/echo.wav" "$d/end.wav" 0.3
    finish "$d/end.wav" "$OUT/sound/change.wav"
}

# money.wav: coins.  Small metal clinks (inharmonic partials, fast decay)
# tumbling onto each other, the last ones softer.
fx_money() {
    local d=$WORK/money parts=() n=0 t f g len
    mkdir -p "$d"
    while read -r t f g len; do
        $SOX -r "$RATE" -c 4 -n -c 1 -b 32 "$d/k$n.wav" synth "$len" \
            sine "$f" sine "$(awk -v f="$f" 'BEGIN{print f*1.47}')" \
            sine "$(awk -v f="$f" 'BEGIN{print f*2.09}')" \
            sine "$(awk -v f="$f" 'BEGIN{print f*2.63}')" \
            remix 1v0.5,2v0.32,3v0.2,4v0.12 fade l 0.0005 "$len" "$len" gain "$g" pad "$t"
        $SOX -n -r "$RATE" -c 1 -b 32 "$d/n$n.wav" synth 0.012 whitenoise \
            gain $((g - 14)) highpass 4000 fade l 0 0.012 0.012 pad "$t"
        parts+=("$d/k$n.wav" "$d/n$n.wav")
        n=$((n + 1))
    done <<'EOF'
0.000 2650 0 0.30
0.070 3120 -2 0.26
0.150 2380 -3 0.28
0.205 2910 -4 0.24
0.290 3370 -5 0.22
0.360 2540 -7 0.24
0.470 3010 -9 0.20
0.560 2760 -12 0.18
0.640 3230 -15 0.16
EOF
    mix "$d/all.wav" "${parts[@]}"
    $SOX "$d/all.wav" "$d/room.wav" echo 0.8 0.6 23 0.2 41 0.12
    fade_end "$d/room.wav" "$d/end.wav" 0.1
    finish "$d/end.wav" "$OUT/sound/money.wav"
}

# cry1.wav: a mellow cartoon sob: "hu, hu, waaaah" on a muffled sawtooth,
# the long wail sliding down with a slow wobble.
fx_cry1() {
    local d=$WORK/cry1
    mkdir -p "$d"
    $SOX -n -r "$RATE" -c 1 -b 32 "$d/a.wav" synth 0.2 sawtooth 640:560 \
        gain -12 lowpass 1700 equalizer 900 1q 6 fade h 0.03 0.2 0.1 tremolo 16 50 pad 0 0.08
    $SOX -n -r "$RATE" -c 1 -b 32 "$d/b.wav" synth 0.2 sawtooth 610:520 \
        gain -12 lowpass 1700 equalizer 900 1q 6 fade h 0.03 0.2 0.1 tremolo 16 50 pad 0 0.11
    # shellcheck disable=SC2046
    $SOX -n -r "$RATE" -c 1 -b 32 "$d/c.wav" synth 1.05 sawtooth 720:360 \
        gain -12 bend -f 50 $(wobble 6 0.16 200) \
        lowpass 1500 equalizer 800 1q 6 tremolo 7 35 fade h 0.06 1.05 0.45
    $SOX "$d/a.wav" "$d/b.wav" "$d/c.wav" "$d/all.wav"
    finish "$d/all.wav" "$OUT/sound/cry1.wav" -2
}

# cry2.wav: a squeaky cartoon blubber: four quick hiccups stepping down on
# a nasal square wave, then a short high wail with a fast trembling wobble.
fx_cry2() {
    local d=$WORK/cry2 parts=() f i=0
    mkdir -p "$d"
    for f in 1040 960 880 800; do
        $SOX -n -r "$RATE" -c 1 -b 32 "$d/h$i.wav" synth 0.15 square "$f:$((f * 3 / 4))" \
            gain -12 bend -f 50 0,250,0.04 0,-250,0.08 \
            bandpass 1300 1.2q fade h 0.01 0.15 0.07 pad 0 0.06
        parts+=("$d/h$i.wav")
        i=$((i + 1))
    done
    # shellcheck disable=SC2046
    $SOX -n -r "$RATE" -c 1 -b 32 "$d/w.wav" synth 0.8 square 980:520 \
        gain -12 bend -f 50 $(wobble 9 0.08 250) \
        bandpass 1200 1q tremolo 12 60 fade h 0.03 0.8 0.35
    $SOX "${parts[@]}" "$d/w.wav" "$d/all.wav"
    finish "$d/all.wav" "$OUT/sound/cry2.wav" -2
}

# harina.wav: a bright signature for a cheerful character (from scores.py)
fx_harina() {
    synth_midi "$WORK/mid/harina.mid" "$WORK/harina.wav"
    $SOX "$WORK/harina.wav" "$WORK/harina.cut.wav" trim 0 1.8 fade h 0 1.8 0.45
    finish "$WORK/harina.cut.wav" "$OUT/sound/harina.wav"
}

fx_change
fx_money
fx_cry1
fx_cry2
fx_harina

for f in $(grep -v '^#' "$HERE/recordings.txt" | awk '{ print $1 }'); do
    [ -s "$OUT/$f" ] || die "missing output: $f"
done
echo "render.sh: wrote music and sounds to $OUT"
