"""Tiny composition toolkit for morastory's music: note parsing, chords,
voicings, accompaniment patterns and a Standard MIDI File (format 1) writer.

Python 3 standard library only.  Everything is deterministic: the only
"randomness" is a small velocity variation from a fixed-seed generator.
"""

import random
import struct

TPQ = 480  # ticks per quarter note

# ---------------------------------------------------------------- pitches

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch_class(name):
    """'C', 'F#', 'Bb' -> 0..11"""
    pc = _PC[name[0].upper()]
    for ch in name[1:]:
        if ch == "#":
            pc += 1
        elif ch == "b":
            pc -= 1
        else:
            raise ValueError("bad pitch class %r" % name)
    return pc % 12


def note_number(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58 (middle C is C4)."""
    i = 1
    while i < len(name) and name[i] in "#b":
        i += 1
    pc = _PC[name[0].upper()] + name[1:i].count("#") - name[1:i].count("b")
    octave = int(name[i:])
    return 12 * (octave + 1) + pc


DUR = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25, "t": 1.0 / 3}


def duration(tok):
    """'q' -> 1, 'q.' -> 1.5, 'e3' -> eighth-note triplet, '1.25' -> 1.25 beats."""
    total = 0.0
    for part in tok.split("+"):  # ties: 'h+e'
        if part[0].isdigit():
            total += float(part)
            continue
        d = DUR[part[0]]
        rest = part[1:]
        if rest.endswith("3"):
            d = d * 2.0 / 3.0
            rest = rest[:-1]
        dot = d
        for ch in rest:
            if ch != ".":
                raise ValueError("bad duration %r" % tok)
            dot /= 2.0
            d += dot
        total += d
    return total


def parse_line(text):
    """Parse a melody string into [(pitches or None, beats, accent), ...].

    Tokens are separated by whitespace or '|' (bar lines, ignored):
      A4:q   C#5:e.   Bb4:h+e   r:q (rest)   D4+F#4+A4:h (chord)
    A trailing '!' on a token accents it, a trailing '?' softens it,
    a trailing "'" plays it short (staccato).
    """
    out = []
    for tok in text.replace("|", " ").split():
        acc = 0
        stacc = False
        while tok and tok[-1] in "!?'":
            if tok[-1] == "!":
                acc += 1
            elif tok[-1] == "?":
                acc -= 1
            else:
                stacc = True
            tok = tok[:-1]
        p, d = tok.split(":")
        beats = duration(d)
        if p == "r":
            out.append((None, beats, acc, stacc))
        else:
            out.append(([note_number(x) for x in p.split("+")], beats, acc, stacc))
    return out


# ----------------------------------------------------------------- chords

QUALITY = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9),
    "sus4": (0, 5, 7),
    "sus2": (0, 2, 7),
    "7sus4": (0, 5, 7, 10),
    "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14),
    "maj9": (0, 4, 7, 11, 14),
    "m9": (0, 3, 7, 10, 14),
    "9": (0, 4, 7, 10, 14),
    "dim": (0, 3, 6),
    "dim7": (0, 3, 6, 9),
    "m7b5": (0, 3, 6, 10),
    "aug": (0, 4, 8),
}


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        main, _, bass = symbol.partition("/")
        i = 1
        while i < len(main) and main[i] in "#b":
            i += 1
        self.root = pitch_class(main[:i])
        self.quality = main[i:]
        if self.quality not in QUALITY:
            raise ValueError("unknown chord quality in %r" % symbol)
        self.intervals = QUALITY[self.quality]
        self.bass = pitch_class(bass) if bass else self.root

    def pcs(self):
        return [(self.root + iv) % 12 for iv in self.intervals]

    def has_fifth(self):
        return 7 in self.intervals

    def fifth(self):
        for iv in (7, 6, 8):
            if iv in self.intervals:
                return (self.root + iv) % 12
        return (self.root + 7) % 12


def in_range(pc, lo):
    """Lowest MIDI note with pitch class pc that is >= lo."""
    return lo + ((pc - lo) % 12)


def parse_progression(text, beats_per_bar):
    """'Dmaj7 | Bm7 | Asus4 A' -> [(start_beat, length_beats, Chord), ...]
    Chords inside one bar share it equally; '.' repeats the previous chord
    for that share (e.g. 'G . . D7' = three beats G, one beat D7)."""
    out = []
    beat = 0.0
    for bar in text.split("|"):
        names = bar.split()
        if not names:
            continue
        share = beats_per_bar / len(names)
        for n in names:
            if n == "." and out:
                s, l, c = out[-1]
                out[-1] = (s, l + share, c)
            else:
                out.append((beat, share, Chord(n)))
            beat += share
    return out


def voice(chord, center, prev=None, size=4, lo=None, hi=None,
          drop=("fifth", "root")):
    """Close-position voicing of `chord` around `center`, led smoothly from
    `prev` (a list of MIDI notes) when given.  Chords with more tones than
    `size` lose them in the order given by `drop`."""
    pcs = chord.pcs()
    for what in drop:
        if len(pcs) <= size:
            break
        pc = chord.root if what == "root" else (chord.root + 7) % 12
        if pc in pcs:
            pcs.remove(pc)
    while len(pcs) > size:
        pcs.pop()
    double = len(pcs) < size  # triad in four voices: double the lowest note
    lo = center - 9 if lo is None else lo
    hi = center + 12 if hi is None else hi
    best = None
    for rot in range(len(pcs)):
        order = pcs[rot:] + pcs[:rot]
        for base in range(lo - 12, hi + 1):
            if base % 12 != order[0]:
                continue
            notes = [base]
            for pc in order[1:]:
                n = notes[-1] + 1
                while n % 12 != pc:
                    n += 1
                notes.append(n)
            if double:
                notes.append(base + 12)
            if notes[0] < lo or notes[-1] > hi:
                continue
            if prev and len(prev) == len(notes):
                cost = sum(abs(a - b) for a, b in zip(sorted(prev), notes))
                cost += 0.3 * abs(sum(notes) / len(notes) - center)
            else:
                cost = abs(sum(notes) / len(notes) - center)
            if best is None or cost < best[0]:
                best = (cost, notes)
    if best is None:
        raise ValueError("no voicing for %s" % chord.symbol)
    return best[1]


# ------------------------------------------------------------------ tracks


class Track:
    def __init__(self, name, channel, program=0, volume=100, pan=64,
                 reverb=40, chorus=0, bank=0):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.bank = bank
        self.notes = []  # (start_beat, dur_beats, pitch, velocity)
        self.ccs = []  # (beat, controller, value)

    def note(self, start, dur, pitch, vel):
        vel = max(1, min(127, int(round(vel))))
        self.notes.append((float(start), float(dur), int(pitch), vel))

    def cc(self, beat, ctrl, value):
        self.ccs.append((float(beat), int(ctrl), max(0, min(127, int(round(value))))))

    def ramp(self, start, end, ctrl, v0, v1, step=0.25):
        """Linear controller ramp (e.g. expression swells)."""
        n = max(1, int(round((end - start) / step)))
        for i in range(n + 1):
            self.cc(start + (end - start) * i / n, ctrl, v0 + (v1 - v0) * i / n)


class Piece:
    def __init__(self, name, bpm, beats_per_bar=4, bars=16, seed=1):
        self.name = name
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.tracks = []
        self.rng = random.Random(seed)
        self.tail_beats = 0.0  # extra time after the last bar (one-shot pieces)
        self.velocity_scale = 1.0  # overall level, applied when writing

    @property
    def length_beats(self):
        return self.bars * self.beats_per_bar

    def seconds(self, beats=None):
        return (self.length_beats if beats is None else beats) * 60.0 / self.bpm

    def track(self, *a, **kw):
        t = Track(*a, **kw)
        self.tracks.append(t)
        return t

    def bar(self, n):
        """Beat where bar n (1-based) starts."""
        return (n - 1) * self.beats_per_bar

    # ---- helpers that add notes -------------------------------------

    def accent(self, beat):
        """Gentle metric accent: downbeat > mid-bar > other beats > offbeats."""
        pos = beat % self.beats_per_bar
        if abs(pos) < 1e-6:
            return 6
        if self.beats_per_bar == 4 and abs(pos - 2) < 1e-6:
            return 3
        if abs(pos - round(pos)) < 1e-6:
            return 1
        return -2

    def humanize(self, vel, spread=3):
        return vel + self.rng.randint(-spread, spread)

    def line(self, track, start, text, vel=80, legato=0.95, accent_step=12,
             metric=True):
        """Add a melody/rhythm string at `start` (beats).  Returns end beat."""
        beat = float(start)
        for pitches, beats, acc, stacc in parse_line(text):
            if pitches is not None:
                length = beats * (0.45 if stacc else legato)
                length = min(length, beats - 0.02) if stacc else length
                v = vel + acc * accent_step
                if metric:
                    v += self.accent(beat)
                v = self.humanize(v)
                for p in pitches:
                    track.note(beat, length, p, v)
            beat += beats
        return beat

    def drums(self, track, start, patterns, steps_per_beat=4, vel=90,
              bars=1):
        """patterns: {note: 'X.x.o...'} one char per step; X accent,
        x normal, o soft, '.' rest.  Repeated for `bars` bars."""
        step = 1.0 / steps_per_beat
        scale = {"X": 1.0, "x": 0.78, "o": 0.55, "g": 0.35}
        for b in range(bars):
            base = start + b * self.beats_per_bar
            for key, pat in patterns.items():
                for i, ch in enumerate(pat.replace(" ", "").replace("|", "")):
                    if ch in scale:
                        track.note(base + i * step, step * 0.9, key,
                                   self.humanize(vel * scale[ch], 2))


# ------------------------------------------------------------- MIDI file


def _vlq(n):
    out = bytearray([n & 0x7F])
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _ticks(beats):
    return int(round(beats * TPQ))


def _track_bytes(events, end_tick):
    """events: list of (tick, order, bytes).  Adds End of Track at end_tick."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    data = bytearray()
    now = 0
    for tick, _, ev in events:
        if tick > end_tick:
            raise ValueError("event after end of track")
        data += _vlq(tick - now) + ev
        now = tick
    data += _vlq(end_tick - now) + b"\xff\x2f\x00"
    return _chunk(b"MTrk", bytes(data))


def _meta_text(kind, text):
    raw = text.encode("ascii")
    return bytes([0xFF, kind]) + _vlq(len(raw)) + raw


def render_events(piece, repeats=1):
    """Build per-track event lists.  With repeats > 1 the whole piece is
    laid out several times back to back (used to render seamless loops)."""
    L = piece.length_beats
    end_tick = _ticks(L * repeats + piece.tail_beats)
    tracks = []

    meta = []
    num = piece.beats_per_bar
    meta.append((0, 0, _meta_text(0x03, piece.name)))
    meta.append((0, 1, bytes([0xFF, 0x58, 0x04, num, 2, 24, 8])))
    usec = int(round(60_000_000 / piece.bpm))
    meta.append((0, 2, b"\xff\x51\x03" + usec.to_bytes(3, "big")))
    tracks.append(_track_bytes(meta, end_tick))

    for t in piece.tracks:
        ch = t.channel
        ev = [(0, 0, _meta_text(0x03, t.name))]
        for r in range(repeats):
            off = r * L
            t0 = _ticks(off)
            setup = [(121, 0)]
            if ch != 9:
                setup += [(0, t.bank), (32, 0)]
            setup += [(7, t.volume), (10, t.pan), (91, t.reverb),
                      (93, t.chorus), (11, 127), (64, 0)]
            k = 1
            for ctrl, val in setup:
                ev.append((t0, k, bytes([0xB0 | ch, ctrl, val])))
                k += 1
            ev.append((t0, k, bytes([0xC0 | ch, t.program])))
            for beat, ctrl, val in t.ccs:
                ev.append((_ticks(beat + off), 20, bytes([0xB0 | ch, ctrl, val])))
            # notes; a repeated pitch cuts the earlier note just before
            # the new one starts, and nothing sounds past the loop end
            notes = sorted([_ticks(s + off), _ticks(s + off + d), p, v]
                           for s, d, p, v in t.notes)
            by_pitch = {}
            for n in notes:
                by_pitch.setdefault(n[2], []).append(n)
            for lst in by_pitch.values():
                for a, b in zip(lst, lst[1:]):
                    if a[1] > b[0] - 1:
                        a[1] = max(a[0] + 1, b[0] - 1)
            limit = end_tick if piece.tail_beats else _ticks(off + L)
            for on, off_, p, v in notes:
                off_ = min(off_, limit)
                if off_ <= on:
                    continue
                v = max(1, min(127, int(round(v * piece.velocity_scale))))
                ev.append((on, 30, bytes([0x90 | ch, p, v])))
                ev.append((off_, 0, bytes([0x80 | ch, p, 0])))
        tracks.append(_track_bytes(ev, end_tick))
    return tracks


def write_midi(piece, path, repeats=1):
    tracks = render_events(piece, repeats)
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), TPQ))
    with open(path, "wb") as f:
        f.write(header + b"".join(tracks))
