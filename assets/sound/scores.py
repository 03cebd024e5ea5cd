"""The music of 모라벨, written out as note data.

Pitches use scientific names (middle C = C4); durations: w h q e s
(whole .. sixteenth), '.' dotted, '+' tie, 'r' rest.  '|' marks bars.
A trailing ' makes a note short, ! accents it, ? softens it.

Looping pieces are written so the last bar leads back into the first.
General MIDI programs are chosen to sound well in TimGM6mb.
"""

from smf import Piece
from arrange import arpeggio, bassline, harmonize, pad

# General MIDI programs
PIANO, BRIGHT_PIANO, EPIANO, CELESTA, GLOCK, VIBES, MARIMBA = 0, 1, 4, 8, 9, 11, 12
NYLON_GTR, CLEAN_GTR = 24, 27
ACOUSTIC_BASS, FINGER_BASS, CONTRABASS = 32, 33, 43
STRINGS, SLOW_STRINGS, PIZZ, HARP = 48, 49, 45, 46
TRUMPET, BRASS = 56, 61
CLARINET, BASSOON, FLUTE = 71, 70, 73
WARM_PAD = 89
DRUMS = 9  # channel

# GM percussion keys
KICK, STICK, SNARE, HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 42, 44, 46
LOW_TOM, MID_TOM, HIGH_TOM, CRASH, RIDE, TAMB, SHAKER = 45, 47, 50, 49, 51, 54, 70


# --------------------------------------------------------------------------
# title: a still night over the lake.  D major, 66 bpm, 16 bars.

TITLE_CHORDS = (
    "Dmaj7 | Bm7 | Gmaj7 | Asus4 A | Dmaj7 | F#m7 | Gmaj7 | Em7 A7 |"
    "Bm | G | D/F# | Gmaj7 | Em7 | F#m7 | Gmaj7 | Asus4 A")

TITLE_TUNE = """
    r:q A4:e D5:e E5:q F#5:q | F#5:h. E5:e D5:e | E5:q. D5:e B4:h |
    A4:q B4:q C#5:h | r:q A4:e D5:e E5:q A5:q | A5:h F#5:q E5:q |
    D5:q E5:q F#5:q B5:q | A5:h G5:q E5:q |
    D5:h. C#5:e B4:e | B4:h D5:q E5:q | F#5:h. E5:q | D5:h B4:q D5:q |
    r:q B4:e E5:e F#5:q G5:q | A5:h. E5:q | F#5:h D5:q B4:q | E5:h C#5:q r:q
"""


def title():
    p = Piece("title", bpm=66, bars=16, seed=11)
    mel = p.track("piano melody", 0, PIANO, volume=100, pan=70, reverb=90)
    lh = p.track("piano arpeggio", 1, PIANO, volume=104, pan=56, reverb=90)
    padt = p.track("warm pad", 2, WARM_PAD, volume=32, pan=64, reverb=100, chorus=40)
    strings = p.track("strings", 3, SLOW_STRINGS, volume=52, pan=76, reverb=100)
    cel = p.track("celesta", 4, CELESTA, volume=110, pan=40, reverb=110)
    bass = p.track("contrabass", 5, CONTRABASS, volume=62, pan=60, reverb=70)

    p.line(mel, 0, TITLE_TUNE, vel=72, legato=1.0)
    arpeggio(p, lh, TITLE_CHORDS, 1, pattern=[0, 1, 2, 3, 4, 5, 4, 3],
             pattern_half=[0, 1, 3, 4], vel=44, bass_lo=38, center=60)
    pad(p, padt, TITLE_CHORDS, 1, center=62, vel=46)
    # the strings come in for the second half and breathe with the phrases
    B = TITLE_CHORDS.split("|")[8:]
    pad(p, strings, "|".join(B), 9, center=57, vel=52, bass_octave=True, bass_lo=38)
    strings.cc(0, 11, 0)
    strings.ramp(p.bar(9), p.bar(11), 11, 40, 110)
    strings.ramp(p.bar(15), p.bar(17) - 0.25, 11, 110, 30)
    bass.cc(0, 11, 100)
    bassline(p, bass, "|".join(B), 9, [(0, 4, "R")], vel=56, lo=26, legato=0.98,
             figure_half=[(0, 2, "R")])
    # stars: the celesta doubles the last phrase an octave up, softly
    p.line(cel, p.bar(13), """
        r:q B5:e E6:e F#6:q G6:q | A6:h. E6:q | F#6:h D6:q B5:q | E6:h C#6:q r:q
    """, vel=44)
    # and twinkles once in the first half
    p.line(cel, p.bar(4), "r:h C#6:e E6:e A6:q", vel=40)
    return p


# --------------------------------------------------------------------------
# Bangor: the warm welcome of the guide.  G major, 80 bpm, 16 bars.

BANGOR_CHORDS = (
    "G | Cmaj7 | Am7 | D7 | G | Em7 | C | D |"
    "Em | Bm | C | G/B | Am7 | D/F# | G | Dsus4 D")

BANGOR_TUNE = """
    B4:q D5:q G5:q. F#5:e | E5:h D5:q C5:q | C5:q A4:e C5:e E5:q. D5:e |
    D5:h C5:q A4:q | B4:q D5:q G5:q. A5:e | B5:h A5:q G5:q |
    E5:q G5:e E5:e D5:q C5:q | D5:h. r:q |
    G5:q. F#5:e E5:q B4:q | F#5:q. E5:e D5:h | E5:q G5:q C6:q B5:e A5:e |
    G5:h. D5:q | E5:q C5:e E5:e A5:q G5:q | F#5:h. D5:q |
    G5:q B4:q D5:q G5:q | G5:h F#5:h
"""

# a clarinet answers in the second half, under the flute
BANGOR_ANSWER = """
    r:w | r:h B4:q F#4:q | r:w | r:h D5:q B4:q |
    r:w | r:h C5:q A4:q | r:w | r:h D5:q C5:q
"""


def bangor():
    p = Piece("Bangor", bpm=80, bars=16, seed=23)
    flute = p.track("flute", 0, FLUTE, volume=92, pan=70, reverb=70)
    gtr = p.track("nylon guitar", 1, NYLON_GTR, volume=98, pan=52, reverb=60)
    bass = p.track("acoustic bass", 2, ACOUSTIC_BASS, volume=92, pan=64, reverb=30)
    strings = p.track("strings", 3, STRINGS, volume=43, pan=80, reverb=90)
    clar = p.track("clarinet", 4, CLARINET, volume=100, pan=40, reverb=70)
    padt = p.track("warm pad", 5, WARM_PAD, volume=46, pan=64, reverb=90)

    p.line(flute, 0, BANGOR_TUNE, vel=74, legato=0.97)
    # finger-picked guitar: thumb on the bass, fingers on the upper strings
    arpeggio(p, gtr, BANGOR_CHORDS, 1, pattern=[0, 3, 4, 5, 1, 3, 4, 3],
             pattern_half=[0, 3, 4, 5], vel=56, bass_lo=40, center=60, legato=1.8)
    bassline(p, bass, BANGOR_CHORDS, 1, [(0, 1.5, "R"), (2, 1, "5"), (3, 1, "R")],
             vel=70, lo=28, figure_half=[(0, 2, "R")])
    A = "|".join(BANGOR_CHORDS.split("|")[:8])
    B = "|".join(BANGOR_CHORDS.split("|")[8:])
    pad(p, padt, A, 1, center=60, vel=44)
    pad(p, strings, B, 9, center=62, vel=50)
    strings.cc(0, 11, 0)
    strings.ramp(p.bar(9), p.bar(10), 11, 30, 105)
    strings.ramp(p.bar(16), p.bar(17) - 0.25, 11, 105, 40)
    p.line(clar, p.bar(9), BANGOR_ANSWER, vel=60, legato=0.95)
    return p


# --------------------------------------------------------------------------
# load: a short shimmer while the world is prepared.  C major, 100 bpm.

def load():
    p = Piece("load", bpm=100, bars=4, seed=5)
    p.tail_beats = 4  # let the last chord ring; the renderer fades it
    harp = p.track("harp", 0, HARP, volume=100, pan=70, reverb=90)  # this harp leans left
    cel = p.track("celesta", 1, CELESTA, volume=90, pan=72, reverb=100)
    padt = p.track("warm pad", 2, WARM_PAD, volume=72, pan=64, reverb=100, chorus=40)
    bass = p.track("contrabass", 3, CONTRABASS, volume=70, pan=64, reverb=80)

    runs = [
        "C4 E4 G4 B4 D5 E5 G5 B5",  # Cmaj9, up
        "C6 A5 G5 E5 C5 B4 G4 E4",  # Am7, down
        "F3 A3 C4 E4 G4 A4 C5 E5",  # Fmaj9, up
        "D5 B4 G4 F4 D4 B3 G3 D3",  # G7, down
        "D4 F4 A4 C5 E5 F5 A5 C6",  # Dm9, up
        "C6 A5 G5 D5 C5 G4 D4 C4",  # G7sus4, down
    ]
    beat = 0.0
    for i, run in enumerate(runs):
        for j, n in enumerate(run.split()):
            p.line(harp, beat, "%s:s" % n, vel=54 + 2 * j if i % 2 == 0 else 68 - 2 * j,
                   legato=3.0, metric=False)
            beat += 0.25
    # final rising flourish into the tonic
    p.line(harp, p.bar(4), "C3+G3+C4+E4+G4+D5+E5:w", vel=62, legato=1.0)
    p.line(cel, 0, "E6:h C6:h | A5:h B5:h | D6:h C6:q B5:q | C6+E6:w", vel=58)
    pad(p, padt, "Cmaj7 Am7 | Fmaj7 G7 | Dm7 G7sus4 | Cadd9", 1, center=60, vel=50)
    padt.cc(0, 11, 50)
    padt.ramp(0, 4, 11, 50, 110)
    bassline(p, bass, "C A | F G | D G | C", 1, [(0, 2, "R")], vel=58, lo=36)
    return p


# --------------------------------------------------------------------------
# year: an ordinary day in the city.  C major, 112 bpm, 24 bars.
# Played by the game itself through FluidSynth, so velocities stay moderate.

YEAR_CHORDS = (
    "Cmaj7 | A7 | Dm7 | G7 | Em7 | A7 | Dm7 | G7 |"
    "Fmaj7 | G | Em7 | Am7 | Dm7 | G | Cmaj7 | C7 |"
    "Fmaj7 | Fm6 | Em7 | A7 | Dm7 | G7 | C | G7")

YEAR_A = """
    E5:e G5:e r:e E5:e D5:e C5:e r:q | C#5:e E5:e r:e A5:e G5:e E5:e r:q |
    F5:q. E5:e D5:q A4:q | B4:e C5:e D5:e F5:e E5:q D5:q |
    E5:e G5:e r:e E5:e D5:e B4:e r:q | C#5:e E5:e r:e A5:e G5:e E5:e C#5:q |
    D5:q F5:q A5:q. G5:e | F5:q. E5:e D5:q r:q
"""

YEAR_B = """
    C5:q A4:e C5:e F5:q E5:q | D5:h. B4:q | E5:q. D5:e E5:q G5:q |
    A5:h G5:q E5:q | F5:q. E5:e D5:q C5:q | D5:h B4:q D5:q |
    E5:h G5:q B5:q | C6:h. Bb5:q
"""

YEAR_C = """
    A5:q. G5:e F5:q C5:q | Ab5:q. G5:e F5:q D5:q |
    E5:e G5:e r:e E5:e D5:e B4:e r:q | C#5:e E5:e r:e A5:e G5:e E5:e C#5:q |
    D5:q F5:q A5:q C6:q | B5:q. A5:e G5:q F5:q | E5:q. D5:e C5:h |
    r:q G4:e A4:e B4:e D5:e F5:q
"""


def year():
    p = Piece("year", bpm=112, bars=24, seed=37)
    p.velocity_scale = 1.15
    mel = p.track("piano", 0, PIANO, volume=127, pan=68, reverb=40)
    vib = p.track("vibraphone", 1, VIBES, volume=100, pan=72, reverb=50)
    ep = p.track("electric piano", 2, EPIANO, volume=92, pan=50, reverb=40, chorus=50)
    bass = p.track("bass", 3, FINGER_BASS, volume=102, pan=64, reverb=10)
    strings = p.track("strings", 4, STRINGS, volume=48, pan=84, reverb=70)
    gtr = p.track("guitar", 5, CLEAN_GTR, volume=115, pan=36, reverb=40)
    dr = p.track("drums", DRUMS, 0, volume=127, pan=64, reverb=30)

    p.line(mel, p.bar(1), YEAR_A, vel=88, legato=0.9)
    p.line(vib, p.bar(9), YEAR_B, vel=82, legato=0.95)
    p.line(mel, p.bar(17), YEAR_C, vel=90, legato=0.9)

    comp = [(0, 1.0), (1.5, 0.5), (2.5, 1.0), (3.5, 0.5)]
    chords = YEAR_CHORDS.split("|")
    for start in (0, 8, 16):
        seg = "|".join(chords[start:start + 8])
        pad(p, ep, seg, start + 1, center=62, vel=50, rhythm=comp, legato=0.85)
    bassline(p, bass, YEAR_CHORDS, 1,
             [(0, 1.5, "R"), (1.5, 0.5, "R"), (2, 1, "5"), (3, 1, "A")],
             vel=76, lo=28, legato=0.85)
    # strings hold the bridge, guitar chops off-beats in the last part
    pad(p, strings, "|".join(chords[8:16]), 9, center=60, vel=46)
    strings.cc(0, 11, 100)
    pad(p, gtr, "|".join(chords[16:24]), 17, center=67, size=3, vel=50,
        rhythm=[(0.5, 0.25), (1.5, 0.25), (2.5, 0.25), (3.5, 0.25)], legato=0.9)

    groove = {KICK: "x.......x.x.....", STICK: "....x.......x...",
              HAT: "x.o.x.o.x.o.x.o."}
    groove_b = {KICK: "x.......x.x.....", SNARE: "....o.......o...",
                HAT: "x.o.x.o.x.o.x.o.", SHAKER: "..o...o...o...o."}
    groove_c = {KICK: "x.......x.x...o.", SNARE: "....x.......x...",
                HAT: "x.o.x.o.x.o.x.ox"}
    p.drums(dr, p.bar(1), groove, vel=78, bars=7)
    p.drums(dr, p.bar(8), {KICK: "x.......x.......", STICK: "....x.......x...",
                           HAT: "x.o.x.o.x.......", SNARE: "..........o.x.x."},
            vel=78)
    p.drums(dr, p.bar(9), {CRASH: "o..............."}, vel=70)
    p.drums(dr, p.bar(9), groove_b, vel=78, bars=7)
    p.drums(dr, p.bar(16), {KICK: "x.......x.......", SNARE: "....o...o.o.x.xx",
                            HAT: "x.o.x.o........."},
            vel=78)
    p.drums(dr, p.bar(17), {CRASH: "o..............."}, vel=70)
    p.drums(dr, p.bar(17), groove_c, vel=78, bars=7)
    p.drums(dr, p.bar(24), {KICK: "x.......x.......", SNARE: "....x.......o.o.",
                            HAT: "x.o.x.o.x.o.....", HIGH_TOM: "........o.......",
                            MID_TOM: "..........o.....", LOW_TOM: "..............o."},
            vel=76)
    return p


# --------------------------------------------------------------------------
# sp: the street market, and a famous, rather odd, person.
# F major, 132 bpm, 28 bars: tune on marimba, again on trumpet with the
# brass, a sly clarinet-and-bassoon middle, and a brass tag that leads back.

SP_A_CHORDS = "F | Dm | Bb | C7 | F | D7 | Gm C7 | F C7"
SP_B_CHORDS = "Bb | Bb | F | F | G7 | G7 | C | C7"
SP_TAG_CHORDS = "F | D7 | Gm7 C7 | F C7"

SP_A = """
    C5:e F5:e A5:e F5:e C5:e F5:e A5:q | A5:e G5:e F5:e E5:e D5:q A4:q |
    Bb4:e D5:e F5:e D5:e Bb4:e D5:e F5:q | G5:e F5:e E5:e D5:e C5:q r:q |
    C5:e F5:e A5:e F5:e C6:q A5:q | F#5:q. A5:e D6:q C6:q |
    Bb5:e A5:e G5:e F5:e E5:e G5:e Bb5:q | A5:q F5:q G5:e E5:e C5:q
"""

SP_B = """
    D5:q. C5:e Bb4:e C5:e D5:q | F5:h r:e D5:e Eb5:e E5:e |
    F5:q C5:q A4:q C5:q | F5:e G5:e A5:e G5:e F5:q r:q |
    B4:q. D5:e F5:e E5:e D5:q | G5:h r:e B4:e C5:e C#5:e |
    D5:e E5:e G5:q C6:q G5:q | Bb5:q G5:q E5:q C5:q
"""

SP_TAG = """
    A5:e C6:e r:e A5:e C6:q r:q | A5:e C6:e r:e A5:e D6:q C6:q |
    Bb5:q A5:q G5:q E5:q | F5:q' r:q r:h
"""


def sp():
    p = Piece("sp", bpm=132, bars=28, seed=53)
    p.velocity_scale = 1.21
    mar = p.track("marimba", 0, MARIMBA, volume=127, pan=54, reverb=40)
    tpt = p.track("trumpet", 1, TRUMPET, volume=100, pan=70, reverb=50)
    brass = p.track("brass", 2, BRASS, volume=98, pan=80, reverb=50)
    pizz = p.track("pizzicato", 3, PIZZ, volume=110, pan=40, reverb=50)
    bass = p.track("bass", 4, FINGER_BASS, volume=107, pan=64, reverb=10)
    clar = p.track("clarinet", 5, CLARINET, volume=98, pan=66, reverb=50)
    bsn = p.track("bassoon", 6, BASSOON, volume=105, pan=50, reverb=40)
    dr = p.track("drums", DRUMS, 0, volume=127, pan=64, reverb=25)

    A, B, T = SP_A_CHORDS, SP_B_CHORDS, SP_TAG_CHORDS
    
    # tune: marimba first, then trumpet; marimba keeps playing broken chords
    p.line(mar, p.bar(1), SP_A, vel=84, legato=0.9)
    p.line(tpt, p.bar(9), SP_A, vel=80, legato=0.8)
    p.line(clar, p.bar(17), SP_B, vel=76, legato=0.85)
    p.line(tpt, p.bar(25), SP_TAG, vel=80, legato=0.8)
    harmonize(p, brass, SP_TAG, T, 25, voices=3, vel=70, legato=0.8)

    arpeggio(p, mar, "|".join([A, B]), 9, pattern=[3, 4, 5, 4, 2, 4, 5, 4],
             pattern_half=[3, 4, 5, 4], vel=50, bass_lo=41, center=66, legato=0.8)

    # oom-pah: bass on 1 and 3, short chords on 2 and 4
    bassline(p, bass, "|".join([A, A, B, T.rsplit("|", 1)[0]]), 1,
             [(0, 1, "R"), (2, 1, "5")], vel=80, lo=29,
             legato=0.8, figure_half=[(0, 1, "R")])
    # last bar: the bass walks down the C7 chord back to the top
    p.line(bass, p.bar(28), "F1:q r:q C2:q G1:e E1:e", vel=80, legato=0.8)
    offbeats = [(1, 0.5), (3, 0.5)]
    pad(p, pizz, "|".join([A, A, B]), 1, center=64, size=3, vel=60,
        rhythm=offbeats, legato=0.6)
    pad(p, brass, A, 9, center=65, size=3, vel=52, rhythm=offbeats, legato=0.45)
    # the odd one: a bassoon strutting in staccato quarters
    bassline(p, bsn, B, 17, [(0, 1, "R"), (1, 1, "5"), (2, 1, "8"), (3, 1, "5")],
             vel=70, lo=41, legato=0.4)

    light = {KICK: "x.......x.......", STICK: "....o.......o...",
             HAT: "x.o.x.o.x.o.x.o.", TAMB: "....o.......o..."}
    full = {KICK: "x.......x.....o.", SNARE: "....x.......x...",
            HAT: "x.o.x.o.x.o.x.o.", TAMB: "..o...o...o...o."}
    sly = {KICK: "x.......x.......", STICK: "....x.......x..o",
           HAT: "x...x...x...x...", SHAKER: "o.o.o.o.o.o.o.o."}
    p.drums(dr, p.bar(1), light, vel=74, bars=7)
    p.drums(dr, p.bar(8), {KICK: "x.......x.......", STICK: "....o...........",
                           SNARE: "........o.o.x.x."}, vel=74)
    p.drums(dr, p.bar(9), {CRASH: "o..............."}, vel=70)
    p.drums(dr, p.bar(9), full, vel=78, bars=7)
    p.drums(dr, p.bar(16), {KICK: "x.......x.......", SNARE: "....x...o.o.x.xx",
                            HAT: "x.o.x.o........."}, vel=78)
    p.drums(dr, p.bar(17), sly, vel=74, bars=7)
    p.drums(dr, p.bar(24), {KICK: "x.......x.......", STICK: "....x...........",
                            SNARE: "........o.o.x.x."}, vel=76)
    p.drums(dr, p.bar(25), {CRASH: "o..............."}, vel=70)
    p.drums(dr, p.bar(25), full, vel=80, bars=3)
    p.drums(dr, p.bar(28), {KICK: "x...............", SNARE: "x.......o.o.x.xX",
                            HIGH_TOM: "....x.x.........", MID_TOM: "........x.......",
                            LOW_TOM: "..........x....."}, vel=76)
    return p


# --------------------------------------------------------------------------
# harina: a cheerful character's signature.  C major, 160 bpm, one shot.

def harina():
    p = Piece("harina", bpm=160, bars=1, seed=71)
    p.tail_beats = 3
    glock = p.track("glockenspiel", 0, GLOCK, volume=92, pan=72, reverb=50)
    flute = p.track("flute", 1, FLUTE, volume=96, pan=60, reverb=50)
    pizz = p.track("pizzicato", 2, PIZZ, volume=96, pan=56, reverb=40)
    brass = p.track("brass", 3, BRASS, volume=78, pan=64, reverb=50)
    tune = "G5:s C6:s E6:s G6:e' E6:s G6:s C7:h"
    p.line(glock, 0, tune, vel=88, metric=False)
    p.line(flute, 0, "G4:s C5:s E5:s G5:e' E5:s G5:s C6:h", vel=80, legato=0.9,
           metric=False)
    p.line(pizz, 0, "C4+G4+E5:e' r:s r:e r:s r:s C3+C4+G4+E5:q'", vel=84, metric=False)
    p.line(brass, 1.75, "C4+E4+G4+C5:q.", vel=74, metric=False)
    return p


LOOPED = {"title": title, "Bangor": bangor, "year": year, "sp": sp}
ONE_SHOT = {"load": load, "harina": harina}
