#!/usr/bin/env python3
"""Checks the rendered pictures of 모라벨 against the places the game puts them.

    sh assets/art/render.sh OUT && python3 assets/art/check.py OUT

Reads the PNGs in OUT (standard library only) and, where a picture has to be
compared with itself minus some lettering or a figure, renders that variant of
the SVG with rsvg-convert. The English variants (en/<identifier>.png, drawn
from en/<identifier>.svg) go through the same checks as the pictures they stand
for. Prints one line per check and exits non-zero if any check fails.
"""
import os
import re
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
# The scales render.sh draws each picture at: <name>.png, then <name>@<n>x.png.
SCALES = (1, 2, 3, 4)

# Hangul syllables and jamo: lettering of the Korean edition.
HANGUL = re.compile('[\u1100-\u11ff\u3130-\u318f\ua960-\ua97f\uac00-\ud7a3\ud7b0-\ud7ff]')


def identifier(name):
    """'en/main/Image1' -> 'main/Image1': the picture an English variant stands for."""
    return name[3:] if name.startswith('en/') else name


def english_sources():
    """Identifiers that have an English source, en/<identifier>.svg."""
    found = set()
    top = os.path.join(ART, 'en')
    for folder, _, files in os.walk(top):
        for name in files:
            if name.endswith('.svg'):
                found.add(os.path.relpath(os.path.join(folder, name[:-4]), top).replace(os.sep, '/'))
    return found


def words(path, only_lettering):
    """The words of an SVG: those of its <text> elements, or with only_lettering False every text in it."""
    root = ET.parse(path).getroot()
    if not only_lettering:
        return ''.join(root.itertext())
    return ''.join(''.join(t.itertext()) for t in root.iter(f'{{{SVG_NS}}}text'))


def drawing_difference(ident):
    """Where en/<ident>.svg draws differently from <ident>.svg other than in its words, or None.

    Every element has to be the same, in the same order, with the same attributes, except <title> and
    <text> elements: those may have other words, places, sizes and spacing, but a <text> keeps its id.
    A picture the Korean source includes may be the same file or its English variant."""
    ko_path, en_path = os.path.join(ART, ident + '.svg'), os.path.join(ART, 'en', ident + '.svg')
    hrefs = (f'{{{XLINK_NS}}}href', 'href')

    def compare(a, b, where):
        tag = b.tag.rsplit('}', 1)[-1]
        if a.tag != b.tag:
            return f'{where}: <{tag}> where the Korean has <{a.tag.rsplit("}", 1)[-1]}>'
        if tag == 'title':
            return None
        if tag == 'text':
            return None if a.get('id') == b.get('id') else f'{where}: id {b.get("id")!r}, Korean {a.get("id")!r}'
        ka, kb = dict(a.attrib), dict(b.attrib)
        for key in hrefs:
            if key in ka and key in kb:
                ra = os.path.normpath(os.path.join(os.path.dirname(ko_path), ka.pop(key)))
                rb = os.path.normpath(os.path.join(os.path.dirname(en_path), kb.pop(key)))
                if rb not in (ra, os.path.join(ART, 'en', os.path.relpath(ra, ART))):
                    return f'{where}: includes {os.path.relpath(rb, ART)}, Korean {os.path.relpath(ra, ART)}'
        if ka != kb:
            keys = sorted(k for k in set(ka) | set(kb) if ka.get(k) != kb.get(k))
            return f'{where}: attributes {", ".join(keys)} differ'
        if (a.text or '').strip() != (b.text or '').strip():
            return f'{where}: content differs'
        if len(a) != len(b):
            return f'{where}: {len(b)} elements inside, Korean {len(a)}'
        for n, (ca, cb) in enumerate(zip(a, b)):
            found = compare(ca, cb, f'{where}/{cb.tag.rsplit("}", 1)[-1]}[{n}]')
            if found:
                return found
        return None

    return compare(ET.parse(ko_path).getroot(), ET.parse(en_path).getroot(), 'svg')


# Where an English variant may differ from the Korean picture (x0, y0, x1, y1, inclusive): the places of
# its lettering. Pictures that are lettering throughout (menu, maker card, title cards) are not listed.
LETTERING = {
    'main/background': [(24, 8, 256, 128)],                     # the logo and its lines
    'load/background': [(8, 8, 300, 96)],                       # sky left of the girl, above the shooting star
    'newform/background': [(344, 18, 578, 46),                  # heading, above the rule
                           (369, 60, 390, 72),                  # name prompt
                           (344, 76, 578, 91),                  # hint above the notice box
                           (341, 95, 578, 225),                 # inside the notice box
                           (420, 250, 590, 330),                # what the character is, right of the portrait
                           (408, 360, 576, 384)],               # the two buttons
    'newcity/Image5': [(178, 23, 254, 43)],                     # inside the office sign
    'newcity/Image6': [(198, 48, 314, 96), (379, 67, 399, 77)], # shop board and price tag
    'speaknew/Picture4': [(8, 6, 95, 22)],                      # heading, left of the close box
}


def stray_box(a, b, boxes):
    """Bounding box of the pixels where a differs from b outside all the boxes, or None."""
    box = None
    for y in range(a.h):
        for x in range(a.w):
            if a[x, y] != b[x, y] and not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in boxes):
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


class Picture:
    """A PNG: its size read at once, its pixels only when a check looks at them."""

    def __init__(self, path):
        self.path = path
        self.w, self.h = png_size(path)
        self._px = None

    @property
    def px(self):
        if self._px is None:
            w, h, self._px = read_png(self.path)
            assert (w, h) == (self.w, self.h)
        return self._px

    def wh(self):
        return self.w, self.h

    def __getitem__(self, xy):
        x, y = xy
        return self.px[y][x]


def png_size(path):
    """The width and height from a PNG's header."""
    with open(path, 'rb') as fh:
        head = fh.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        raise ValueError(f'{path}: not a PNG')
    return struct.unpack('>II', head[16:24])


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
        picture = Picture(png)
        picture.px  # read before the folder goes
        return picture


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


def contrast(a, b):
    """The contrast of two colours as WCAG measures it, from 1 to 21."""
    def relative(p):
        c = [v / 255 for v in p[:3]]
        c = [v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c]
        return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]
    la, lb = relative(a), relative(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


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

    # Every picture with lettering has an English variant, with no Korean word left in it.
    sources = english_sources()
    stray = sorted(sources - set(SIZES))
    check('en/: an English source only for pictures of pictures.txt', not stray, ', '.join(stray))
    english = sorted(sources & set(SIZES))
    for ident in SIZES:
        if HANGUL.search(words(os.path.join(ART, ident + '.svg'), True)):
            src = os.path.join(ART, 'en', ident + '.svg')
            left = HANGUL.findall(words(src, False)) if os.path.isfile(src) else []
            check(f'en/{ident}: English variant of the Korean lettering, no Hangul in it', os.path.isfile(src) and not left,
                  'missing' if not os.path.isfile(src) else ''.join(left)[:20])
    for ident in english:
        found = drawing_difference(ident)
        check(f'en/{ident}: drawn as {ident} but for its words', found is None, found or '')

    names = list(SIZES) + ['en/' + ident for ident in english]
    pics = {}
    for name in names:
        ident = identifier(name)
        w, h = SIZES[ident]
        path = os.path.join(out, name + '.png')
        if not os.path.isfile(path):
            check(f'{name}: rendered', False, 'missing')
            continue
        p = pics[name] = Picture(path)
        check(f'{name}: size {w}x{h}', (p.w, p.h) == (w, h), f'{p.w}x{p.h}')
        for n in SCALES[1:]:
            dense = os.path.join(out, f'{name}@{n}x.png')
            dw, dh = Picture(dense).wh() if os.path.isfile(dense) else (0, 0)
            check(f'{name}@{n}x: size {n * w}x{n * h}', (dw, dh) == (n * w, n * h), f'{dw}x{dh}')
        amin = min(px[3] for row in p.px for px in row)
        if ident in SEE_THROUGH:
            check(f'{name}: transparent ground', p[0, 0][3] == 0 and p[p.w - 1, p.h - 1][3] == 0 and amin == 0,
                  f'corner alpha {p[0, 0][3]}')
        else:
            check(f'{name}: fully opaque', amin == 255, f'lowest alpha {amin}')

    qrc = open(os.path.join(out, 'pictures.qrc'), encoding='utf-8').read()
    listed = [l.strip()[6:-7] for l in qrc.splitlines() if l.strip().startswith('<file>')]
    check('pictures.qrc lists every picture and English variant once, at its size and at each larger scale',
          sorted(listed) == sorted(n + (f'@{k}x.png' if k > 1 else '.png') for n in names for k in SCALES)
          and '<qresource prefix="/pictures">' in qrc,
          f'{len(listed)} files')
    # the checks below read the pictures at their places: they need every one, at its size
    if len(pics) != len(names) or any(p.wh() != SIZES[identifier(n)] for n, p in pics.items()):
        print(f'{sum(results)} passed, {len(results) - sum(results)} failed')
        return 1

    for ident in english:
        if ident in LETTERING:
            box = stray_box(pics['en/' + ident], pics[ident], LETTERING[ident])
            check(f'en/{ident}: differs from {ident} only in the places of its lettering', box is None, f'{box}')

    check_edition(check, pics, '', set(SIZES))
    check_edition(check, pics, 'en/', set(english))

    passed = sum(results)
    print(f'{passed} passed, {len(results) - passed} failed')
    return 0 if passed == len(results) else 1


def check_edition(check, pics, edition, idents):
    """The places the game puts things on the pictures, for the Korean edition ('') or the English one
    ('en/'): checks every picture of idents, found under OUT/<edition>."""
    def own(ident):
        return ident in idents

    # Title: the logo stays in x 24-256, y 8-128.
    if own('main/background'):
        ident = edition + 'main/background'
        box = diff_box(pics[ident], render_without(ident, {'logo'}, 640, 480, '#070f2c'))
        check(f'{ident}: logo inside x 24-256, y 8-128', inside(box, 24, 8, 256, 128), f'logo box {box}')

    # Menu: sky identical to the (Korean) title background at x 272-396, y 304-418; each line in its rows.
    if own('main/Image1'):
        ident = edition + 'main/Image1'
        bg, menu = pics['main/background'], pics[ident]
        lines = [(10, 22), (34, 48), (58, 70), (82, 98)]
        allowed = set(y for a, b in lines for y in range(a, b + 1))
        stray = [y for y in range(115) if y not in allowed and any(menu[x, y] != bg[x + 272, y + 304] for x in range(125))]
        check(f'{ident}: rows between the lines are pure sky', not stray, f'rows with lettering: {stray[:8]}')
        for n, (a, b) in enumerate(lines, 1):
            cols = [x for y in range(a, b + 1) for x in range(125) if menu[x, y] != bg[x + 272, y + 304]]
            rows = [y for y in range(a, b + 1) if any(menu[x, y] != bg[x + 272, y + 304] for x in range(125))]
            check(f'{ident}: line {n} lettered within rows {a}-{b}, columns 11-112',
                  bool(cols) and min(cols) >= 11 and max(cols) <= 112,
                  f'rows {min(rows)}-{max(rows)}, columns {min(cols)}-{max(cols)}' if cols else 'no lettering')
        brightest = max(lum(menu[x, y]) for y in range(115) for x in range(125))
        check(f'{ident}: lettering is white', brightest > 245, f'brightest {brightest:.0f}')

    # Maker card: black letters edged in white on the transparent ground, all in the part the panel shows
    # (x < 277, y < 181 within its border), the closing line last.
    if own('main/Image3'):
        ident = edition + 'main/Image3'
        card = pics[ident]
        inked = [(x, y) for y in range(card.h) for x in range(card.w) if card[x, y][3] > 0]
        coloured = [(x, y) for x, y in inked if max(card[x, y][:3]) - min(card[x, y][:3]) > 8]
        check(f'{ident}: black, white and grey only', bool(inked) and not coloured,
              f'{len(inked)} inked pixels, {len(coloured)} coloured')
        letters = [(x, y) for x, y in inked if card[x, y][3] >= 128 and max(card[x, y][:3]) < 128]
        box = (min(x for x, _ in letters), min(y for _, y in letters), max(x for x, _ in letters),
               max(y for _, y in letters)) if letters else None
        check(f'{ident}: letters inside x 6-270, y 4-174, the closing line below y 150',
              inside(box, 6, 4, 270, 174) and box[3] >= 150, f'letters {box}')
        beyond = [(x, y) for x, y in inked if x >= 277 or y >= 181]
        check(f'{ident}: nothing drawn outside x 0-276, y 0-180', not beyond, f'{len(beyond)} pixels, first {beyond[:1]}')
        # Over any ground the letters keep their edge: every pixel around a letter, laid over black (the ground
        # that darkens it most), stands at 4.5:1 from the black letters.
        def over_black(p):
            return tuple(c * p[3] // 255 for c in p[:3])
        edge = {(x + dx, y + dy) for x, y in letters for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - set(letters)
        lowest = min((contrast(over_black(card[x, y]), (0, 0, 0)) for x, y in edge), default=0)
        check(f'{ident}: every letter edged at 4.5:1 over any ground', bool(letters) and lowest >= 4.5,
              f'lowest {lowest:.2f}:1 over {len(edge)} pixels round the letters')

    # New game screen.
    if own('newform/background'):
        ident = edition + 'newform/background'
        nf = pics[ident]
        dark = lambda p: lum(p) < 80
        outline = all(dark(nf[x, y]) for y in range(93, 228) for x in (339, 580)) and \
            all(dark(nf[x, y]) for x in range(339, 581) for y in (93, 227))
        check(f'{ident}: one-pixel dark outline (339,93)-(580,227)', outline)
        thin = all(not dark(nf[x, y]) for y in range(100, 221) for x in (338, 340, 579, 581)) and \
            all(not dark(nf[x, y]) for x in range(345, 576) for y in (92, 94, 226, 228))
        check(f'{ident}: outline lines are one pixel thick', thin)
        box = diff_box(nf, render_without(ident, {'name-prompt'}, 607, 454, '#0c1738'))
        check(f'{ident}: name prompt within columns 369-390, rows 61-72', inside(box, 369, 61, 390, 72), f'{box}')
        white = all(nf[x, y][:3] == (255, 255, 255) for y in range(57, 75) for x in range(396, 517))
        check(f'{ident}: text box place x 396-516, y 57-74 plain white', white)
        # The field drawn round the borderless box: a line on every side, clear of the box, and the prompt.
        ring = [(x, y) for x in range(400, 513) for y in (55, 76)] + [(x, y) for y in range(60, 72) for x in (394, 518)]
        field = all(contrast(nf[x, y], (255, 255, 255)) >= 3 for x, y in ring) and \
            all(nf[x, y][:3] == (255, 255, 255) for x in (395, 517) for y in range(60, 72))
        check(f'{ident}: field round the text box, its lines at x 394 and 518, y 55 and 76, at 3:1 on white', field)
        for lid, x0, x1 in (('label-back', 408, 495), ('label-start', 496, 576)):
            box = diff_box(nf, render_without(ident, {lid}, 607, 454, '#0c1738'))
            centred = box is not None and abs((box[0] + box[2]) / 2 - (x0 + x1) / 2) <= 2 and abs((box[1] + box[3]) / 2 - 372) <= 2
            check(f'{ident}: {lid} inside x {x0}-{x1}, y 360-384 and centred', inside(box, x0, 360, x1, 384) and centred, f'{box}')
        edges = nf[408, 360] != nf[407, 360] and nf[576, 384] != nf[577, 384] and nf[495, 372] != nf[496, 372] \
            and nf[450, 359] != nf[450, 360] and nf[530, 385] != nf[530, 384]
        check(f'{ident}: buttons span x 408-495 and 496-576, y 360-384', edges)

    # Loading screen.
    if own('load/background'):
        ident = edition + 'load/background'
        ld = pics[ident]
        strip = max(lum(ld[x, y]) for y in range(420, 463) for x in range(561))
        check(f'{ident}: bottom strip y 420-462 dark', strip < 40, f'brightest {strip:.0f}')
        box = diff_box(ld, render_without(ident, {'girl'}, 640, 464, '#070f2c'))
        check(f'{ident}: girl inside x < 550, above y 420', inside(box, 0, 0, 549, 419), f'{box}')

    # Item panel.
    if own('speaknew/Picture4'):
        ident = edition + 'speaknew/Picture4'
        p4 = pics[ident]
        red = lambda p: p[0] > 150 and p[1] < 110 and p[2] < 110
        reds = [(x, y) for y in range(p4.h) for x in range(p4.w) if red(p4[x, y])]
        check(f'{ident}: red only in columns 97-111, rows 7-21',
              bool(reds) and all(97 <= x <= 111 and 7 <= y <= 21 for x, y in reds), f'{len(reds)} red pixels')
        rim = [(x, y) for x in range(99, 110) for y in (9, 19)] + [(x, y) for y in range(9, 20) for x in (99, 109)]
        covered = all(red(p4[x, y]) or min(p4[x, y][:3]) > 150 for x in range(99, 110) for y in range(9, 20))
        check(f'{ident}: close box fills columns 99-109, rows 9-19', covered and all(red(p4[x, y]) for x, y in rim))
        check(f'{ident}: text area x 16-104, y 56-136 plain white',
              all(p4[x, y][:3] == (255, 255, 255) for y in range(56, 137) for x in range(16, 105)))
        check(f'{ident}: name spot (14,38) white', p4[14, 38][:3] == (255, 255, 255))

    if own('speaknew/Image4'):
        ident = edition + 'speaknew/Image4'
        ov = pics[ident]
        check(f'{ident}: left edge pure white', all(ov[x, y][:3] == (255, 255, 255) for y in range(ov.h) for x in range(4)))

    for ident in ('speaknew/Image1', 'speaknew/Image3'):
        if own(ident):
            p = pics[edition + ident]
            edge = [p[x, y] for x in range(p.w) for y in (0, p.h - 1)] + [p[x, y] for y in range(p.h) for x in (0, p.w - 1)]
            check(f'{edition}{ident}: white ground around the figure', all(px[:3] == (255, 255, 255) for px in edge))

    for ident in ('newcity/Image1', 'newcity/Image2'):
        if own(ident):
            p = pics[edition + ident]
            ink = [(x, y) for y in range(p.h) for x in range(p.w) if p[x, y][:3] != (0, 0, 0)]
            grey = all(p[x, y][0] == p[x, y][1] == p[x, y][2] for x, y in ink)
            box = (min(x for x, _ in ink), min(y for _, y in ink), max(x for x, _ in ink), max(y for _, y in ink)) if ink else None
            check(f'{edition}{ident}: white lettering on black, clear of the edges', grey and inside(box, 2, 2, p.w - 3, p.h - 3), f'{box}')

    figures = {'newcity/Image4': {'player'}, 'newcity/Image5': {'player', 'guard'}, 'newcity/Image6': {'player'},
               'newcity/Image7': {'player', 'townsfolk1', 'townsfolk2', 'townsfolk3', 'townsfolk4'}}
    for ident, ids in figures.items():
        if own(ident):
            box = diff_box(pics[edition + ident], render_without(edition + ident, ids, 535, 188, '#ffffff'))
            check(f'{edition}{ident}: characters inside x 10-430, y 5-165', inside(box, 10, 5, 430, 165), f'{box}')


if __name__ == '__main__':
    sys.exit(main())
