#!/usr/bin/env python3
"""Draws the signal-path pictures of the loudspeaker Setup pages and the two block chains of
the processor and amplifier Setup pages and writes them, as PNG files with an alpha channel,
into C++ sources that embed their bytes (loudspeaker/generated/, processor/generated/,
amplifier/generated/).

    make_signal_path.py                   write the sources
    make_signal_path.py --check           exit 1 when a source differs from what would be written
    make_signal_path.py --png DIR         also write the PNG files into DIR, to look at

Each processing block is a rounded blue box with its name in white capitals (a stroke font
drawn here), joined by short arrows in signal order. The satellite's input row forks into two
output rows: the upper one is the high output, the lower one the low output."""
import math
import os
import struct
import sys
import zlib

SS = 4  # samples per pixel side

# Capitals on a 4 x 6 grid, as polylines.
O_SHAPE = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
P_SHAPE = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]
STROKES = {
    'A': [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    'C': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    'D': [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    'E': [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    'G': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3), (2.5, 3)]],
    'H': [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    'I': [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    'L': [[(0, 0), (0, 6), (4, 6)]],
    'M': [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    'N': [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    'O': [O_SHAPE],
    'P': [P_SHAPE],
    'Q': [O_SHAPE, [(2.6, 4.6), (4.2, 6.2)]],
    'R': [P_SHAPE, [(2, 3), (4, 6)]],
    'S': [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    'T': [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    'V': [[(0, 0), (2, 6), (4, 0)]],
    'X': [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    'Y': [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
}

INPUT_CHAIN = [["LEVEL"], ["COMP", "LIMITER"], ["PEQ"], ["DEQ"], ["MASTER", "DELAY"]]
OUTPUT_CHAIN = [["CHANNEL", "DELAY"], ["XOVER"], ["PEQ"], ["LEVEL"], ["LIMITER"]]

WIDTH = 720
BOX_W, GAP, FORK_GAP, MARGIN = 62, 6, 24, 14
GLYPH_W, GLYPH_H, PITCH, LINE = 6.0, 9.0, 8.0, 13.0   # pixels
STROKE = 1.45

BOX_TOP = (74, 128, 206)
BOX_BOTTOM = (22, 62, 142)
BOX_RIM = (150, 196, 250)
WIRE = (190, 214, 240)
WHITE = (255, 255, 255)


class Canvas:
    """Premultiplied RGBA pixels; shapes are painted over with their coverage."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, x0, y0, x1, y1, inside, colour):
        """Paints `colour` (a function of y or a triple) over every pixel of the box whose
        samples lie inside, weighted by the share of samples inside."""
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        for y in range(y0, y1):
            c = colour(y) if callable(colour) else colour
            for x in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = hits / (SS * SS)
                p = self.px[y * self.w + x]
                for i in range(3):
                    p[i] = c[i] * a + p[i] * (1 - a)
                p[3] = 255 * a + p[3] * (1 - a)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a <= 0:
                    raw += b'\0\0\0\0'
                    continue
                raw += bytes(min(255, int(round(v * 255 / a))) for v in (r, g, b))
                raw.append(min(255, int(round(a))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

        head = struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) +
                chunk(b'IEND', b''))


def seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return ex * ex + ey * ey


def in_round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def draw_box(cv, x, y, w, h, lines, scale=1.0):
    cv.paint(x, y, x + w, y + h, in_round_rect(x, y, x + w, y + h, 7), BOX_RIM)
    top, bottom = BOX_TOP, BOX_BOTTOM

    def shade(py):
        t = max(0.0, min(1.0, (py - y) / h))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
    cv.paint(x + 1.2, y + 1.2, x + w - 1.2, y + h - 1.2, in_round_rect(x + 1.2, y + 1.2, x + w - 1.2, y + h - 1.2, 6),
             shade)
    gw, gh, pitch, line = GLYPH_W * scale, GLYPH_H * scale, PITCH * scale, LINE * scale
    first = y + h / 2 - (len(lines) - 1) * line / 2 - gh / 2
    for n, word in enumerate(lines):
        left = x + w / 2 - (len(word) * pitch - (pitch - gw)) / 2
        for i, ch in enumerate(word):
            draw_glyph(cv, left + i * pitch, first + n * line, ch, scale)


def draw_glyph(cv, x, y, ch, scale=1.0):
    sx, sy = GLYPH_W * scale / 4, GLYPH_H * scale / 6
    segs = []
    for line in STROKES[ch]:
        pts = [(x + px * sx, y + py * sy) for px, py in line]
        segs += list(zip(pts, pts[1:]))
    r2 = (STROKE / 2) ** 2
    cv.paint(x - 2, y - 2, x + GLYPH_W * scale + 3, y + GLYPH_H * scale + 3,
             lambda px, py: any(seg_dist2(px, py, a[0], a[1], b[0], b[1]) <= r2 for a, b in segs), WHITE)


def draw_wire(cv, points, arrow):
    """A 2-pixel line through the points, with an arrow head at the last one when asked."""
    segs = list(zip(points, points[1:]))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cv.paint(min(xs) - 2, min(ys) - 2, max(xs) + 2, max(ys) + 2,
             lambda px, py: any(seg_dist2(px, py, a[0], a[1], b[0], b[1]) <= 1.0 for a, b in segs), WIRE)
    if arrow:
        tx, ty = points[-1]

        def head(px, py):
            return tx - 6 <= px <= tx and abs(py - ty) <= (tx - px) * 0.6
        cv.paint(tx - 6, ty - 5, tx + 1, ty + 5, head, WIRE)


def column_x(i):
    """Left edge of box column i (0..9); the fork sits between columns 4 and 5."""
    x = MARGIN + i * (BOX_W + GAP)
    if i >= 5:
        x += FORK_GAP - GAP
    return x


def draw_row(cv, first_column, chain, y, h):
    for i, lines in enumerate(chain):
        col = first_column + i
        draw_box(cv, column_x(col), y, BOX_W, h, lines)
        if i:
            left = column_x(col - 1) + BOX_W + 0.5
            draw_wire(cv, [(left, y + h / 2), (column_x(col) - 0.5, y + h / 2)], True)


def subwoofer():
    cv = Canvas(WIDTH, 72)
    h, y = 44, 14
    draw_row(cv, 0, INPUT_CHAIN, y, h)
    draw_row(cv, 5, OUTPUT_CHAIN, y, h)
    mid = y + h / 2
    draw_wire(cv, [(column_x(4) + BOX_W + 0.5, mid), (column_x(5) - 0.5, mid)], True)
    return cv


def satellite():
    cv = Canvas(WIDTH, 164)
    h = 40
    rows = {'in': 62, 'high': 6, 'low': 118}
    draw_row(cv, 0, INPUT_CHAIN, rows['in'], h)
    draw_row(cv, 5, OUTPUT_CHAIN, rows['high'], h)
    draw_row(cv, 5, OUTPUT_CHAIN, rows['low'], h)
    start = column_x(4) + BOX_W + 0.5
    fork = start + (FORK_GAP - 6) / 2
    top, bottom = rows['high'] + h / 2, rows['low'] + h / 2
    draw_wire(cv, [(start, rows['in'] + h / 2), (fork, rows['in'] + h / 2)], False)
    draw_wire(cv, [(fork, top), (fork, bottom)], False)
    for y in (top, bottom):
        draw_wire(cv, [(fork, y), (column_x(5) - 0.5, y)], True)
    return cv


# The processor pictures: one row of blocks on a transparent ground, the program draws the
# lines and buses around them.
TQ_INPUT_CHAIN = [["LEVEL"], ["COMP", "LIMITER"], ["GEQ"], ["PEQ"], ["DEQ"], ["MASTER", "DELAY"]]
TQ_OUTPUT_CHAIN = [["CHANNEL", "DELAY"], ["XOVER"], ["PEQ"], ["LEVEL"], ["LIMITER"]]
TQ_SCALE, TQ_GAP = 0.78, 5


def tq_chain(width, chain, height=48):
    cv = Canvas(width, height)
    n = len(chain)
    box = (width - TQ_GAP * (n - 1)) / n
    for i, lines in enumerate(chain):
        x = i * (box + TQ_GAP)
        draw_box(cv, x + 0.5, 2.5, box - 1, height - 5, lines, TQ_SCALE)
        if i:
            draw_wire(cv, [(x - TQ_GAP + 0.5, height // 2), (x - 0.5, height // 2)], False)
    return cv


# The amplifier pictures: the same kind of row, the program draws the pair routing around them.
KAB_INPUT_CHAIN = [["LEVEL"], ["PEQ"], ["DELAY"]]
KAB_OUTPUT_CHAIN = [["DELAY"], ["XOVER"], ["PEQ"], ["DEQ"], ["LEVEL", "LIMITER"]]


def source(pictures, header, space, pair):
    out = ["// Drawn by tools/make_signal_path.py; do not edit.",
           f'#include "{header}"', "", f"namespace {space} {{", "", "namespace {", ""]
    for name, data in pictures:
        out.append(f"const unsigned char {name}[] = {{")
        for i in range(0, len(data), 20):
            out.append("    " + ", ".join(str(b) for b in data[i:i + 20]) + ",")
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    (first, _), (second, _) = pictures
    out.append(f"const ZwxArt::EmbeddedPngPair {pair} = {{{{{first}, {second}}}, {{sizeof {first}, sizeof {second}}}}};")
    out.append("")
    out.append(f"}}  // namespace {space}")
    return "\n".join(out) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..")
    check = False
    png_dir = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--check":
            check = True
        elif a == "--png":
            png_dir = args.pop(0)
        else:
            print(__doc__)
            return 2
    sets = [
        ("loudspeaker/generated/signal_path_png.cpp", "loudspeaker/signal_path_art.h", "LoudspeakerArt",
         "kSignalPathPictures",
         [("kSatPathPng", satellite().png()), ("kSubPathPng", subwoofer().png())]),
        ("processor/generated/chain_png.cpp", "processor/chain_art.h", "TqArt", "kChainPictures",
         [("kInputChainPng", tq_chain(328, TQ_INPUT_CHAIN).png()),
          ("kOutputChainPng", tq_chain(271, TQ_OUTPUT_CHAIN).png())]),
        ("amplifier/generated/chain_png.cpp", "amplifier/chain_art.h", "KabArt", "kChainPictures",
         [("kInputChainPng", tq_chain(216, KAB_INPUT_CHAIN).png()),
          ("kOutputChainPng", tq_chain(328, KAB_OUTPUT_CHAIN, 49).png())]),
    ]
    stale = 0
    for path, header, space, pair, pictures in sets:
        out = os.path.join(root, path)
        text = source(pictures, header, space, pair)
        if png_dir:
            for name, data in pictures:
                with open(os.path.join(png_dir, name + ".png"), "wb") as f:
                    f.write(data)
        if check:
            try:
                with open(out) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print(f"{out} is not what the drawing makes; run tools/make_signal_path.py")
                stale = 1
            continue
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            f.write(text)
    return stale


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
