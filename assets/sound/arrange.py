"""Accompaniment generators shared by the scores: arpeggios, block chords,
bass lines and block harmony under a melody."""

from smf import in_range, parse_line, parse_progression, voice


def _walk(piece, prog_text, start_bar):
    start = piece.bar(start_bar)
    for beat, length, chord in parse_progression(prog_text, piece.beats_per_bar):
        yield start + beat, length, chord


def bass_note(chord, lo):
    return in_range(chord.bass, lo)


def arpeggio(piece, track, prog_text, start_bar, pattern, step=0.5, vel=50,
             bass_lo=38, center=60, legato=1.6, pattern_half=None):
    """Broken chords: pool = [bass, fifth (or next chord tone), octave,
    three voiced upper tones]; `pattern` indexes the pool once per step."""
    prev = None
    for beat, length, chord in _walk(piece, prog_text, start_bar):
        b = bass_note(chord, bass_lo)
        if chord.bass == chord.root and chord.has_fifth():
            second = b + 7
        else:
            second = min(in_range(pc, b + 5) for pc in chord.pcs())
        upper = voice(chord, center, prev, size=3, lo=b + 13, hi=b + 30,
                      drop=("root", "fifth"))
        prev = upper
        pool = [b, second, b + 12] + upper
        pat = pattern
        if pattern_half is not None and length < piece.beats_per_bar:
            pat = pattern_half
        n = int(round(length / step))
        for i in range(n):
            idx = pat[i % len(pat)]
            t = beat + i * step
            v = vel + (6 if i == 0 else 0) + (2 if idx == 0 else 0)
            track.note(t, step * legato, pool[idx % len(pool)],
                       piece.humanize(v + piece.accent(t) // 2))


def pad(piece, track, prog_text, start_bar, center=62, size=4, vel=50,
        rhythm=None, legato=0.98, bass_octave=None, bass_lo=36):
    """Sustained (or rhythmic) chords with smooth voice leading.
    rhythm: list of (offset_beats, length_beats) inside each chord, or None
    for one chord per harmony.  bass_octave adds the bass note below."""
    prev = None
    for beat, length, chord in _walk(piece, prog_text, start_bar):
        notes = voice(chord, center, prev, size=size)
        prev = notes
        hits = rhythm if rhythm is not None else [(0, length)]
        for off, dur in hits:
            if off >= length - 1e-6:
                continue
            dur = min(dur, length - off)
            v = piece.humanize(vel + piece.accent(beat + off) // 2, 2)
            for n in notes:
                track.note(beat + off, dur * legato, n, v)
            if bass_octave:
                track.note(beat + off, dur * legato, bass_note(chord, bass_lo), v)


def bassline(piece, track, prog_text, start_bar, figure, vel=80, lo=33,
             legato=0.9, figure_half=None):
    """Bass from a figure of (offset, length, degree) per chord.
    degree: 'R' root/bass, '5' fifth, '8' octave, '3' third, '6' sixth,
    '7' seventh of the chord, 'A' a chord tone leading to the next chord's
    bass (the nearest one), 'r' rest."""
    chords = list(_walk(piece, prog_text, start_bar))
    for i, (beat, length, chord) in enumerate(chords):
        fig = figure
        if figure_half is not None and length < piece.beats_per_bar:
            fig = figure_half
        root = bass_note(chord, lo)
        nxt = chords[(i + 1) % len(chords)][2]
        for off, dur, deg in fig:
            if off >= length - 1e-6 or deg == "r":
                continue
            if deg == "R":
                p = root
            elif deg == "5":
                p = in_range(chord.fifth(), root + 1)
                if p > lo + 19:
                    p -= 12
            elif deg == "8":
                p = root + 12
            elif deg == "3":
                third = 3 if 3 in chord.intervals else 4
                p = in_range((chord.root + third) % 12, root)
            elif deg == "6":
                p = root + 9
            elif deg == "7":
                p = root + (10 if 10 in chord.intervals or 3 in chord.intervals else 11)
            elif deg == "A":
                # the chord tone nearest the next bass note (below on a tie)
                target = bass_note(nxt, lo)
                near = [q for q in range(target - 4, target + 5)
                        if q != target and q % 12 in chord.pcs()]
                near.sort(key=lambda q: (abs(q - target), q > target))
                p = near[0] if near else in_range(chord.fifth(), root + 1)
            else:
                raise ValueError(deg)
            v = piece.humanize(vel + piece.accent(beat + off) // 2, 2)
            track.note(beat + off, min(dur, length - off) * legato, p, v)


def chord_at(piece, prog_text, start_bar, beat):
    for b, length, chord in _walk(piece, prog_text, start_bar):
        if b - 1e-6 <= beat < b + length - 1e-6:
            return chord
    raise ValueError("no chord at beat %s" % beat)


def harmonize(piece, track, melody_text, prog_text, start_bar, voices=3,
              vel=70, legato=0.85, min_len=0.0):
    """Block harmony: under each melody note put the nearest `voices`
    chord tones below it (brass-section style)."""
    beat = piece.bar(start_bar)
    for pitches, beats, acc, stacc in parse_line(melody_text):
        if pitches is not None and beats >= min_len:
            top = max(pitches)
            chord = chord_at(piece, prog_text, start_bar, beat)
            pcs = chord.pcs()
            below = []
            p = top - 1
            while len(below) < voices:
                if p % 12 in pcs and (below[-1] if below else top) - p >= 3:
                    below.append(p)
                p -= 1
            ln = beats * (0.45 if stacc else legato)
            v = piece.humanize(vel + 10 * acc + piece.accent(beat) // 2, 2)
            for n in below:
                track.note(beat, ln, n, v)
        beat += beats
