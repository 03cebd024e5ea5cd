#!/usr/bin/env python3
"""Checks the rendered pictures of 모라벨 against the places the game puts them.

    sh assets/art/render.sh OUT && python3 assets/art/check.py OUT

Reads the PNGs in OUT (standard library only) and, where a picture has to be
compared with itself minus some lettering or a figure, renders that variant of
the SVG with rsvg-convert. Prints one line per check and exits non-zero if any
check fails.
"""
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

ART = os.path.dirname(os.path.abspath(__file__))
SVG_NS = 'http://www.w3.org/2000/svg'
XLINK_NS = 'http://www.w3.org/1999/xlink'
ET.register_namespace('', SVG_NS)
ET.register_namespace('xlink', XLINK_NS)



def read_pictures():
    """pictures.txt -> ({identifier: (width, height)}, {identifiers with see-through pixels})."""
    sizes, see_through = {}, set()
    with open(os.path.join(ART, 'pictures.txt'), encoding='utf-8') as fh:
        for line in fh:
            if not line.strip() or line.startswith('#'):
                continue
            ident, w, h, ground = line.split()
            sizes[ident] = (int(w), int(h))
            if ground == 'none':
                see_through.add(ident)
    return sizes, see_through


SIZES, SEE_THROUGH = read_pictures()


class Picture:
    def __init__(self, path):
        self.w, self.h, self.px = read_png(path)

    def wh(self):
        return self.w, self.h

    def __getitem__(self, xy):
        x, y = xy
        return self.px[y][x]


def read_png(path):
    """8-bit, non-interlaced PNG -> (w, h, rows of RGBA tuples)."""
    with open(path, 'rb') as fh:
        data = fh.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat = 8, b''
    while pos < len(data):
        ln, typ = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if typ == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
        elif typ == b'IDAT':
            idat += chunk
        elif typ == b'IEND':
            break
    if depth != 8 or interlace != 0 or ctype not in (0, 2, 4, 6):
        raise ValueError(f'{path}: unsupported PNG layout')
    ch = {0: 1, 2: 3, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = w * ch
    prev = bytearray(stride)
    rows, i = [], 0
    for _ in range(h):
        ft = raw[i]
        cur = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = cur[x - ch] if x >= ch else 0
            b = prev[x]
            c = prev[x - ch] if x >= ch else 0
            if ft == 1:
                cur[x] = (cur[x] + a) & 255
            elif ft == 2:
                cur[x] = (cur[x] + b) & 255
            elif ft == 3:
                cur[x] = (cur[x] + ((a + b) >> 1)) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[x] = (cur[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = cur
        if ch == 4:
            rows.append([tuple(cur[x:x + 4]) for x in range(0, stride, 4)])
        elif ch == 3:
            rows.append([tuple(cur[x:x + 3]) + (255,) for x in range(0, stride, 3)])
        elif ch == 2:
            rows.append([(cur[x], cur[x], cur[x], cur[x + 1]) for x in range(0, stride, 2)])
        else:
            rows.append([(v, v, v, 255) for v in cur])
    return w, h, rows


def render_without(ident, ids, w, h, bg):
    """Render the picture's SVG with the elements of the given ids taken out."""
    tree = ET.parse(os.path.join(ART, ident + '.svg'))
    root = tree.getroot()
    parents = {c: p for p in root.iter() for c in p}
    for el in list(root.iter()):
        if el.get('id') in ids:
            parents[el].remove(el)
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, 'variant.svg')
        png = os.path.join(tmp, 'variant.png')
        tree.write(svg, encoding='UTF-8', xml_declaration=True)
        cmd = ['rsvg-convert', '-w', str(w), '-h', str(h), '-o', png, svg]
        if bg:
            cmd[1:1] = ['-b', bg]
        subprocess.run(cmd, check=True)
        return Picture(png)


def diff_box(a, b, x0=0, y0=0):
    """Bounding box (x0, y0, x1, y1) of pixels where a differs from b (b offset by x0, y0)."""
    box = None
    for y in range(a.h):
        for x in range(a.w):
            if a[x, y] != b[x + x0, y + y0]:
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def lum(p):
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]


def inside(box, x0, y0, x1, y1):
    return box is not None and x0 <= box[0] and y0 <= box[1] and box[2] <= x1 and box[3] <= y1


def main():
    if len(sys.argv) != 2:
        print('usage: check.py OUTPUT_DIR', file=sys.stderr)
        return 2
    out = sys.argv[1]
    results = []

    def check(name, ok, detail=''):
        results.append(ok)
        print(('ok    ' if ok else 'FAIL  ') + name + (f'  ({detail})' if detail else ''))

    pics = {}
    for ident, (w, h) in SIZES.items():
        path = os.path.join(out, ident + '.png')
        if not os.path.isfile(path):
            check(f'{ident}: rendered', False, 'missing')
            continue
        p = pics[ident] = Picture(path)
        check(f'{ident}: size {w}x{h}', (p.w, p.h) == (w, h), f'{p.w}x{p.h}')
        dense = os.path.join(out, ident + '@2x.png')
        dw, dh = Picture(dense).wh() if os.path.isfile(dense) else (0, 0)
        check(f'{ident}@2x: size {2 * w}x{2 * h}', (dw, dh) == (2 * w, 2 * h), f'{dw}x{dh}')
        amin = min(px[3] for row in p.px for px in row)
        if ident in SEE_THROUGH:
            check(f'{ident}: transparent ground', p[0, 0][3] == 0 and p[p.w - 1, p.h - 1][3] == 0 and amin == 0,
                  f'corner alpha {p[0, 0][3]}')
        else:
            check(f'{ident}: fully opaque', amin == 255, f'lowest alpha {amin}')

    qrc = open(os.path.join(out, 'pictures.qrc'), encoding='utf-8').read()
    listed = [l.strip()[6:-7] for l in qrc.splitlines() if l.strip().startswith('<file>')]
    check('pictures.qrc lists every picture once, at its size and at twice its size',
          sorted(listed) == sorted(i + s for i in SIZES for s in ('.png', '@2x.png'))
          and '<qresource prefix="/pictures">' in qrc,
          f'{len(listed)} files')
    if len(pics) != len(SIZES):
        print(f'{sum(results)} passed, {len(results) - sum(results)} failed')
        return 1

    # Title: the logo stays in x 24-256, y 8-128.
    bg = pics['main/background']
    box = diff_box(bg, render_without('main/background', {'logo'}, 640, 480, '#070f2c'))
    check('main/background: logo inside x 24-256, y 8-128', inside(box, 24, 8, 256, 128), f'logo box {box}')

    # Menu: sky identical to the background at x 272-396, y 304-418; each line in its rows.
    menu = pics['main/Image1']
    lines = [(10, 22), (34, 48), (58, 70), (82, 98)]
    allowed = set(y for a, b in lines for y in range(a, b + 1))
    stray = [y for y in range(115) if y not in allowed and any(menu[x, y] != bg[x + 272, y + 304] for x in range(125))]
    check('main/Image1: rows between the lines are pure sky', not stray, f'rows with lettering: {stray[:8]}')
    for n, (a, b) in enumerate(lines, 1):
        cols = [x for y in range(a, b + 1) for x in range(125) if menu[x, y] != bg[x + 272, y + 304]]
        rows = [y for y in range(a, b + 1) if any(menu[x, y] != bg[x + 272, y + 304] for x in range(125))]
        check(f'main/Image1: line {n} lettered within rows {a}-{b}, columns 11-112',
              bool(cols) and min(cols) >= 11 and max(cols) <= 112,
              f'rows {min(rows)}-{max(rows)}, columns {min(cols)}-{max(cols)}' if cols else 'no lettering')
    brightest = max(lum(menu[x, y]) for y in range(115) for x in range(125))
    check('main/Image1: lettering is white', brightest > 245, f'brightest {brightest:.0f}')

    # Maker card: only black letters on the transparent ground.
    card = pics['main/Image3']
    inked = [px for row in card.px for px in row if px[3] > 0]
    check('main/Image3: black lettering only', bool(inked) and max(max(px[:3]) for px in inked) <= 16,
          f'{len(inked)} inked pixels')
    last = max(y for y in range(card.h) if any(card[x, y][3] > 0 for x in range(card.w)))
    check('main/Image3: last line near the bottom', last >= 200, f'lowest ink row {last}')

    # New game screen.
    nf = pics['newform/background']
    dark = lambda p: lum(p) < 80
    outline = all(dark(nf[x, y]) for y in range(93, 228) for x in (339, 580)) and \
        all(dark(nf[x, y]) for x in range(339, 581) for y in (93, 227))
    check('newform/background: one-pixel dark outline (339,93)-(580,227)', outline)
    thin = all(not dark(nf[x, y]) for y in range(100, 221) for x in (338, 340, 579, 581)) and \
        all(not dark(nf[x, y]) for x in range(345, 576) for y in (92, 94, 226, 228))
    check('newform/background: outline lines are one pixel thick', thin)
    box = diff_box(nf, render_without('newform/background', {'name-prompt'}, 607, 454, '#0c1738'))
    check('newform/background: 이름 within columns 372-391, rows 57-66', inside(box, 372, 57, 391, 66), f'{box}')
    white = all(nf[x, y][:3] == (255, 255, 255) for y in range(57, 75) for x in range(396, 517))
    check('newform/background: text box place x 396-516, y 57-74 plain white', white)
    for lid, x0, x1 in (('label-back', 408, 495), ('label-start', 496, 576)):
        box = diff_box(nf, render_without('newform/background', {lid}, 607, 454, '#0c1738'))
        centred = box is not None and abs((box[0] + box[2]) / 2 - (x0 + x1) / 2) <= 2 and abs((box[1] + box[3]) / 2 - 372) <= 2
        check(f'newform/background: {lid} inside x {x0}-{x1}, y 360-384 and centred', inside(box, x0, 360, x1, 384) and centred, f'{box}')
    edges = nf[408, 360] != nf[407, 360] and nf[576, 384] != nf[577, 384] and nf[495, 372] != nf[496, 372] \
        and nf[450, 359] != nf[450, 360] and nf[530, 385] != nf[530, 384]
    check('newform/background: buttons span x 408-495 and 496-576, y 360-384', edges)

    # Loading screen.
    ld = pics['load/background']
    strip = max(lum(ld[x, y]) for y in range(420, 463) for x in range(561))
    check('load/background: bottom strip y 420-462 dark', strip < 40, f'brightest {strip:.0f}')
    box = diff_box(ld, render_without('load/background', {'girl'}, 640, 464, '#070f2c'))
    check('load/background: girl inside x < 550, above y 420', inside(box, 0, 0, 549, 419), f'{box}')

    # Item panel.
    p4 = pics['speaknew/Picture4']
    red = lambda p: p[0] > 150 and p[1] < 110 and p[2] < 110
    reds = [(x, y) for y in range(p4.h) for x in range(p4.w) if red(p4[x, y])]
    check('speaknew/Picture4: red only in columns 97-111, rows 7-21',
          bool(reds) and all(97 <= x <= 111 and 7 <= y <= 21 for x, y in reds), f'{len(reds)} red pixels')
    rim = [(x, y) for x in range(99, 110) for y in (9, 19)] + [(x, y) for y in range(9, 20) for x in (99, 109)]
    covered = all(red(p4[x, y]) or min(p4[x, y][:3]) > 150 for x in range(99, 110) for y in range(9, 20))
    check('speaknew/Picture4: close box fills columns 99-109, rows 9-19', covered and all(red(p4[x, y]) for x, y in rim))
    check('speaknew/Picture4: text area x 16-104, y 56-136 plain white',
          all(p4[x, y][:3] == (255, 255, 255) for y in range(56, 137) for x in range(16, 105)))
    check('speaknew/Picture4: name spot (14,38) white', p4[14, 38][:3] == (255, 255, 255))

    ov = pics['speaknew/Image4']
    check('speaknew/Image4: left edge pure white', all(ov[x, y][:3] == (255, 255, 255) for y in range(ov.h) for x in range(4)))

    for ident in ('speaknew/Image1', 'speaknew/Image3'):
        p = pics[ident]
        edge = [p[x, y] for x in range(p.w) for y in (0, p.h - 1)] + [p[x, y] for y in range(p.h) for x in (0, p.w - 1)]
        check(f'{ident}: white ground around the figure', all(px[:3] == (255, 255, 255) for px in edge))

    for ident in ('newcity/Image1', 'newcity/Image2'):
        p = pics[ident]
        ink = [(x, y) for y in range(p.h) for x in range(p.w) if p[x, y][:3] != (0, 0, 0)]
        grey = all(p[x, y][0] == p[x, y][1] == p[x, y][2] for x, y in ink)
        box = (min(x for x, _ in ink), min(y for _, y in ink), max(x for x, _ in ink), max(y for _, y in ink)) if ink else None
        check(f'{ident}: white lettering on black, clear of the edges', grey and inside(box, 2, 2, p.w - 3, p.h - 3), f'{box}')

    figures = {'newcity/Image4': {'player'}, 'newcity/Image5': {'player', 'guard'}, 'newcity/Image6': {'player'},
               'newcity/Image7': {'player', 'townsfolk1', 'townsfolk2', 'townsfolk3', 'townsfolk4'}}
    for ident, ids in figures.items():
        box = diff_box(pics[ident], render_without(ident, ids, 535, 188, '#ffffff'))
        check(f'{ident}: characters inside x 10-430, y 5-165', inside(box, 10, 5, 430, 165), f'{box}')

    passed = sum(results)
    print(f'{passed} passed, {len(results) - passed} failed')
    return 0 if passed == len(results) else 1


if __name__ == '__main__':
    sys.exit(main())
