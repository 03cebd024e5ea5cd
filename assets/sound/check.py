#!/usr/bin/env python3
"""Measure and check what render.sh produced.

    python3 check.py OUTPUT_DIR

Prints length, RMS and peak (from `sox FILE -n stat`) of every file and
checks: formats; effect lengths and their trailing digital silence; music
lengths; that looping pieces have no silence at the loop point and sound
alike on both sides of it; that the MIDI pieces end exactly on a bar line
with nothing left sounding; that the MIDI pieces, rendered the way the game
plays them (FluidSynth, TimGM6mb, gain 0.6), are about as loud as the mp3s;
and that nothing clips.  Needs python3, sox with mp3 support
(libsox-fmt-mp3) and fluidsynth.  Exits 1 if any check fails.
"""

import array
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SF2 = os.environ.get("MORASTORY_SF2", "/usr/share/sounds/sf2/TimGM6mb.sf2")
HERE = os.path.dirname(os.path.abspath(__file__))


def read_recordings():
    """recordings.txt -> [(folder, name, extension, plays)], e.g. ("music", "title", ".mp3", "loop")."""
    rows = []
    with open(os.path.join(HERE, "recordings.txt"), encoding="utf-8") as fh:
        for line in fh:
            if not line.strip() or line.startswith("#"):
                continue
            path, plays = line.split()
            kind, file = path.split("/")
            rows.append((kind, os.path.splitext(file)[0], os.path.splitext(file)[1], plays))
    return rows


RECORDINGS = read_recordings()
RATE = 44100

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("  FAIL: " + what)


def db(x):
    return 20 * math.log10(x) if x > 0 else -200.0


def stat(path):
    err = subprocess.run(["sox", path, "-n", "stat"], capture_output=True,
                         text=True, check=True).stderr
    get = lambda k: float(re.search(k + r":\s+(-?[\d.]+)", err).group(1))  # noqa: E731
    return {"len": get(r"Length \(seconds\)"), "rms": get(r"RMS\s+amplitude"),
            "peak": max(get(r"Maximum amplitude"), -get(r"Minimum amplitude"))}


def info(path):
    out = subprocess.run(["soxi", path], capture_output=True, text=True, check=True).stdout
    field = lambda k: re.search(k + r"\s*:\s*(.+)", out).group(1).strip()  # noqa: E731
    return {"rate": int(field("Sample Rate")), "channels": int(field("Channels")),
            "encoding": field("Sample Encoding"),
            "bits": field("Precision")}


def read_pcm(path, tmp):
    """Decode anything sox reads to 16-bit samples; returns (mono list, rate)."""
    wav = os.path.join(tmp, "dec.wav")
    subprocess.run(["sox", "-D", path, "-b", "16", "-e", "signed-integer", wav],
                   check=True)
    w = wave.open(wav)
    ch = w.getnchannels()
    a = array.array("h", w.readframes(w.getnframes()))
    rate = w.getframerate()
    w.close()
    if ch == 2:
        a = array.array("h", [max(abs(a[i]), abs(a[i + 1])) for i in range(0, len(a), 2)])
    return a, rate


def trailing_zeros(path):
    w = wave.open(path)
    ch = w.getnchannels()
    a = array.array("h", w.readframes(w.getnframes()))
    w.close()
    n = 0
    i = len(a) - 1
    while i >= 0 and a[i] == 0:
        n += 1
        i -= 1
    return n // ch


def window_db(a, start, n):
    seg = a[max(0, start):max(0, start) + n]
    if not seg:
        return -200.0
    return db(math.sqrt(sum(v * v for v in seg) / len(seg)) / 32768)


def silence_edges(a, rate, floor_db=-60.0):
    lim = 32768 * 10 ** (floor_db / 20)
    lead = 0
    while lead < len(a) and abs(a[lead]) < lim:
        lead += 1
    trail = 0
    while trail < len(a) and abs(a[len(a) - 1 - trail]) < lim:
        trail += 1
    return lead / rate, trail / rate


def seam(a, rate):
    """Levels either side of the loop point, and the quietest 50 ms window
    across it (the end of the file followed by its start)."""
    n = int(0.05 * rate)
    joined = a[-10 * n:] + a[:10 * n]
    wins = [window_db(joined, i * n, n) for i in range(20)]
    return window_db(a, len(a) - 5 * n, 5 * n), window_db(a, 0, 5 * n), min(wins), wins


# ---------------------------------------------------------------- MIDI


def read_midi(path):
    data = open(path, "rb").read()
    assert data[:4] == b"MThd"
    fmt, ntrk, div = struct.unpack(">HHH", data[8:14])
    pos = 14
    tracks = []
    tempo = None
    for _ in range(ntrk):
        assert data[pos:pos + 4] == b"MTrk"
        ln = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + ln]
        pos += 8 + ln
        i = 0
        tick = 0
        status = 0
        evs = []
        while i < len(body):
            d = 0
            while True:
                b = body[i]
                i += 1
                d = (d << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += d
            b = body[i]
            if b & 0x80:
                status = b
                i += 1
            if status == 0xFF:
                kind = body[i]
                ln2 = body[i + 1]
                payload = body[i + 2:i + 2 + ln2]
                i += 2 + ln2
                evs.append((tick, "meta", kind, payload))
                if kind == 0x51:
                    tempo = int.from_bytes(payload, "big")
            elif status in (0xF0, 0xF7):
                raise ValueError("sysex not expected")
            else:
                hi = status & 0xF0
                nd = 1 if hi in (0xC0, 0xD0) else 2
                args = tuple(body[i:i + nd])
                i += nd
                evs.append((tick, hi, status & 0x0F, args))
        tracks.append(evs)
    return fmt, div, tempo, tracks


def check_midi(path, bars_per_bar_beats=4):
    fmt, div, tempo, tracks = read_midi(path)
    check(fmt == 1, "%s: format 1" % path)
    ends = set()
    programs = {}
    maxvel = 0
    problems = []
    drums = False
    for evs in tracks:
        end = [t for t, k, a, b in evs if k == "meta" and a == 0x2F]
        check(len(end) == 1 and evs[-1][1] == "meta" and evs[-1][2] == 0x2F,
              "%s: one End of Track, last" % path)
        ends.add(end[0])
        sounding = {}
        for t, k, ch, args in evs:
            if k == 0xC0:
                programs.setdefault(ch, set()).add(args[0])
            elif k == 0x90 and args[1] > 0:
                if ch == 9:
                    drums = True
                maxvel = max(maxvel, args[1])
                if (ch, args[0]) in sounding:
                    problems.append("overlapping note %d at %d" % (args[0], t))
                sounding[(ch, args[0])] = t
                if t >= end[0]:
                    problems.append("note-on at the end")
            elif k == 0x80 or (k == 0x90 and args[1] == 0):
                sounding.pop((ch, args[0]), None)
        if sounding:
            problems.append("notes left sounding: %s" % sorted(sounding))
    check(len(ends) == 1, "%s: all tracks end together" % path)
    end = ends.pop()
    bar = 4 * div
    check(end % bar == 0, "%s: ends on a bar line" % path)
    check(not problems, "%s: %s" % (path, "; ".join(problems[:5])))
    seconds = end / div * tempo / 1e6
    return seconds, end // bar, programs, maxvel, drums


# ----------------------------------------------------------------- main


def main(out):
    tmp = tempfile.mkdtemp()
    rows = []
    music_rms = []
    music_peak = []

    print("music (mp3)")
    # a looping piece lasts about a minute; the loading window's piece plays once, for its few seconds
    for name, looped, lo, hi in [(name, plays == "loop", 45, 90) if plays == "loop" else (name, False, 6, 10)
                                 for kind, name, ext, plays in RECORDINGS if ext == ".mp3"]:
        path = os.path.join(out, "music", name + ".mp3")
        st = stat(path)
        inf = info(path)
        a, rate = read_pcm(path, tmp)
        lead, trail = silence_edges(a, rate)
        line = "  %-7s %6.2f s  RMS %.4f (%.1f dB)  peak %.4f (%.1f dB)  " \
               "silence at start %.3f s, at end %.3f s" % (
                   name, st["len"], st["rms"], db(st["rms"]), st["peak"],
                   db(st["peak"]), lead, trail)
        print(line)
        rows.append(line)
        check(inf["rate"] == RATE and inf["channels"] == 2, name + ": 44100 Hz stereo")
        check(lo <= st["len"] <= hi, "%s: length %.2f not in %s..%s" % (name, st["len"], lo, hi))
        check(db(st["peak"]) <= -1.0, name + ": peak below -1 dBFS")
        check(lead < 0.1, name + ": starts promptly")
        music_rms.append(db(st["rms"]))
        music_peak.append(db(st["peak"]))
        kbps = os.path.getsize(path) * 8 / st["len"] / 1000
        check(100 <= kbps <= 170, "%s: %.0f kbps" % (name, kbps))
        if looped:
            # the decoder's own delay and the encoder's padding are silent;
            # a gapless player skips them, a plain one plays them as a gap
            body = a[int(lead * rate):len(a) - int(trail * rate)]
            end_db, start_db, quiet, wins = seam(body, rate)
            print("          loop point: last 0.25 s %.1f dB, first 0.25 s %.1f dB, "
                  "quietest 50 ms across it %.1f dB; silence end+start as decoded %.3f s"
                  % (end_db, start_db, quiet, lead + trail))
            check(lead + trail < 0.3, name + ": gap at the loop point under 0.3 s")
            check(abs(end_db - start_db) < 8, name + ": levels match across the loop point")
            check(quiet > -45, name + ": no dropout at the loop point")

    print("music (MIDI, rendered as the game plays it: FluidSynth, TimGM6mb, gain 0.6)")
    for name in [name for kind, name, ext, plays in RECORDINGS if ext == ".mid"]:
        path = os.path.join(out, "music", name + ".mid")
        seconds, bars, programs, maxvel, drums = check_midi(path)
        check(seconds >= 45, "%s: %.1f s long" % (name, seconds))
        check(drums, name + ": has GM drums on channel 10")
        check(maxvel <= 120, "%s: velocities moderate (max %d)" % (name, maxvel))
        # render two passes the way the game loops it and look at the joint
        wav = os.path.join(tmp, name + ".wav")
        twice = os.path.join(tmp, name + ".twice.mid")
        subprocess.run(["python3", "-B", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                "compose.py"), os.path.join(tmp, "mid")],
                       check=True, capture_output=True)
        same = open(os.path.join(tmp, "mid", name + ".mid"), "rb").read() == open(path, "rb").read()
        check(same, name + ": output matches the sources")
        os.replace(os.path.join(tmp, "mid", name + ".x2.mid"), twice)
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", str(RATE), "-F", wav,
                        SF2, twice], check=True, capture_output=True)
        one = os.path.join(tmp, name + ".one.wav")
        L = int(round(seconds * RATE))
        subprocess.run(["sox", wav, one, "trim", "%ds" % L, "%ds" % L], check=True)
        st = stat(one)
        a, rate = read_pcm(one, tmp)
        end_db, start_db, quiet, wins = seam(a, rate)
        line = ("  %-7s %6.2f s  RMS %.4f (%.1f dB)  peak %.4f (%.1f dB)  %d bars, "
                "top velocity %d, programs by channel %s") % (
            name, seconds, st["rms"], db(st["rms"]), st["peak"], db(st["peak"]), bars, maxvel,
            {ch + 1: sorted(p) for ch, p in sorted(programs.items())})
        print(line)
        print("          loop point: last 0.25 s %.1f dB, first 0.25 s %.1f dB, "
              "quietest 50 ms across it %.1f dB" % (end_db, start_db, quiet))
        check(db(st["peak"]) <= -1.0, name + ": no clipping at gain 0.6")
        check(abs(end_db - start_db) < 8, name + ": levels match across the loop point")
        check(quiet > -45, name + ": no dropout at the loop point")
        music_rms.append(db(st["rms"]))
        music_peak.append(db(st["peak"]))

    spread = max(music_rms) - min(music_rms)
    print("  music RMS spread: %.1f dB" % spread)
    check(spread <= 3.0, "music loudness consistent (spread %.1f dB)" % spread)

    print("effects")
    for name in [name for kind, name, ext, plays in RECORDINGS if plays == "effect"]:
        path = os.path.join(out, "sound", name + ".wav")
        st = stat(path)
        inf = info(path)
        tz = trailing_zeros(path) / RATE
        sound = st["len"] - tz
        sound_rms = db(st["rms"] * math.sqrt(st["len"] / sound))
        print("  %-7s %6.3f s  RMS %.4f (%.1f dB; %.1f dB over the sound)  peak %.4f (%.1f dB)  "
              "trailing silence %.3f s (sound %.3f s)" % (
                  name, st["len"], st["rms"], db(st["rms"]), sound_rms, st["peak"],
                  db(st["peak"]), tz, sound))
        check(inf["rate"] == RATE and inf["encoding"].endswith("Signed Integer PCM")
              and inf["bits"] == "16-bit", name + ": 44100 Hz 16-bit PCM")
        check(0.195 <= tz <= 0.26, "%s: trailing silence %.3f s" % (name, tz))
        check(0.3 <= sound < 2.0, "%s: sound %.3f s" % (name, sound))
        check(db(st["peak"]) <= max(music_peak) + 0.5,
              "%s: peak %.1f dB not above the music's peaks (%.1f dB)" % (
                  name, db(st["peak"]), max(music_peak)))
        check(sound_rms <= max(music_rms) + 6,
              "%s: RMS %.1f dB not far above the music's (%.1f dB)" % (
                  name, sound_rms, max(music_rms)))
    c1, c2 = (read_pcm(os.path.join(out, "sound", n + ".wav"), tmp)[0] for n in ("cry1", "cry2"))
    n = min(len(c1), len(c2))
    env = lambda a: [window_db(a, i, 2205) for i in range(0, n, 2205)]  # noqa: E731
    diff = sum(abs(x - y) for x, y in zip(env(c1), env(c2))) / len(env(c1))
    print("  cry1 vs cry2: mean envelope difference %.1f dB" % diff)
    check(diff > 3, "cry1 and cry2 differ")

    shutil.rmtree(tmp, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.stderr.write("usage: check.py OUTPUT_DIR\n")
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
