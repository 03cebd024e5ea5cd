#!/usr/bin/env python3
"""Write the MIDI files of morastory's music into a folder.

    python3 compose.py OUTDIR

For every looping piece NAME it writes NAME.mid (one pass, ending exactly at
the loop point) and NAME.x2.mid (two passes back to back: the renderer keeps
the second pass, whose start already carries the echo of the first pass's
ending, so the audio loops without a seam).  One-shot pieces get NAME.mid
with a short ring-out.  lengths.txt lists each piece's loop length in
samples at 44100 Hz.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from smf import write_midi  # noqa: E402
from scores import LOOPED, ONE_SHOT  # noqa: E402

RATE = 44100


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: compose.py OUTDIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for name, make in LOOPED.items():
        piece = make()
        write_midi(piece, os.path.join(out, name + ".mid"))
        write_midi(piece, os.path.join(out, name + ".x2.mid"), repeats=2)
        lines.append("%s %d %.3f" % (name, round(piece.seconds() * RATE), piece.seconds()))
    for name, make in ONE_SHOT.items():
        piece = make()
        write_midi(piece, os.path.join(out, name + ".mid"))
        lines.append("%s %d %.3f" % (name, round(piece.seconds() * RATE), piece.seconds()))
    with open(os.path.join(out, "lengths.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
