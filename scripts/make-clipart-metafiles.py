#!/usr/bin/env python3
"""Writes the "Shapes" clip-art style (content/ArtClip/shapes): simple
pictures as Windows metafiles, EMF and WMF, drawn by the program's own
metafile reader. Run it again to remake them."""

import math
import os
import struct
import sys


def colorref(rgb):
    r, g, b = rgb
    return r | (g << 8) | (b << 16)


def emf(path, size, shapes):
    """shapes: list of (fill rgb, pen rgb, pen width, kind, data);
    kind 'poly' (points), 'ellipse' or 'rect' ((l, t, r, b))."""
    w, h = size
    records = []
    handle = 1
    for fill, pen, width, kind, data in shapes:
        records.append(struct.pack('<IIIIII', 39, 24, handle, 0, colorref(fill), 0))
        records.append(struct.pack('<III', 37, 12, handle))
        records.append(struct.pack('<IIIIiII', 38, 28, handle + 1, 0, width, 0, colorref(pen)))
        records.append(struct.pack('<III', 37, 12, handle + 1))
        if kind == 'poly':
            pts = b''.join(struct.pack('<hh', int(x), int(y)) for x, y in data)
            xs = [p[0] for p in data]
            ys = [p[1] for p in data]
            body = struct.pack('<iiiiI', int(min(xs)), int(min(ys)), int(max(xs)), int(max(ys)), len(data)) + pts
            records.append(struct.pack('<II', 86, 8 + len(body)) + body)
        else:
            records.append(struct.pack('<IIiiii', 42 if kind == 'ellipse' else 43, 24, *data))
        records.append(struct.pack('<III', 40, 12, handle))
        records.append(struct.pack('<III', 40, 12, handle + 1))
        handle += 2
    records.append(struct.pack('<IIIII', 14, 20, 0, 0, 20))
    body = b''.join(records)
    header = struct.pack('<II', 1, 88) + struct.pack('<iiii', 0, 0, w - 1, h - 1)
    header += struct.pack('<iiii', 0, 0, w * 26, h * 26)
    header += struct.pack('<IIIIHH', 0x464D4520, 0x10000, 88 + len(body), len(records) + 1, handle, 0)
    header += struct.pack('<IIIiiii', 0, 0, 0, 1024, 768, 320, 240)
    with open(path, 'wb') as f:
        f.write(header + body)


def wmf(path, size, shapes):
    w, h = size
    recs = []

    def rec(fn, *words):
        data = b''.join(struct.pack('<h' if isinstance(v, int) and v < 0 else '<H', v) for v in words)
        recs.append(struct.pack('<IH', 3 + len(words), fn) + data)

    rec(0x020B, 0, 0)
    rec(0x020C, h, w)
    for fill, pen, width, kind, data in shapes:
        c = colorref(fill)
        rec(0x02FC, 0, c & 0xFFFF, c >> 16, 0)
        p = colorref(pen)
        rec(0x02FA, 0, width, 0, p & 0xFFFF, p >> 16)
        rec(0x012D, 0)
        rec(0x012D, 1)
        if kind == 'poly':
            words = [len(data)]
            for x, y in data:
                words += [int(x), int(y)]
            rec(0x0324, *words)
        else:
            l, t, r, b = data
            rec(0x0418 if kind == 'ellipse' else 0x041B, b, r, t, l)
        rec(0x01F0, 0)
        rec(0x01F0, 1)
    recs.append(struct.pack('<IH', 3, 0))
    body = b''.join(recs)
    head = struct.pack('<HHHIHIH', 1, 9, 0x300, (18 + len(body)) // 2, 2, 64, 0)
    placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, w, h, 96, 0)
    checksum = 0
    for i in range(0, 20, 2):
        checksum ^= struct.unpack('<H', placeable[i:i + 2])[0]
    placeable += struct.pack('<H', checksum)
    with open(path, 'wb') as f:
        f.write(placeable + head + body)


def star(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def main(folder):
    os.makedirs(folder, exist_ok=True)
    emf(os.path.join(folder, 'gold-star.emf'), (200, 200),
        [((255, 200, 0), (160, 90, 0), 4, 'poly', star(100, 105, 95, 40))])
    emf(os.path.join(folder, 'target.emf'), (200, 200),
        [((220, 30, 40), (120, 0, 0), 3, 'ellipse', (5, 5, 195, 195)),
         ((255, 255, 255), (255, 255, 255), 1, 'ellipse', (40, 40, 160, 160)),
         ((220, 30, 40), (120, 0, 0), 3, 'ellipse', (70, 70, 130, 130))])
    wmf(os.path.join(folder, 'arrow.wmf'), (240, 120),
        [((40, 120, 230), (10, 50, 120), 3, 'poly',
          [(5, 40), (150, 40), (150, 5), (235, 60), (150, 115), (150, 80), (5, 80)])])
    wmf(os.path.join(folder, 'speech-bubble.wmf'), (240, 180),
        [((255, 255, 255), (40, 40, 40), 4, 'ellipse', (5, 5, 235, 135)),
         ((255, 255, 255), (40, 40, 40), 4, 'poly', [(60, 115), (40, 175), (110, 128)])])


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'content', 'ArtClip', 'shapes'))
