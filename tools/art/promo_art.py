"""The sample cross-promotion feed shipped in content/promo/: the settings document (the rotation period),
the list document (the running app's own line and the publisher's other apps) and one PNG picture per
listed app under games/, named by the app's whole line, as a feed server would serve them.

The pictures are app icons in the game's pastel style: a rounded square in a soft gradient with a white
emblem, drawn here pixel by pixel (2 x 2 samples a pixel) and written as PNG with zlib, so that they come
out the same on every run.  Called from make_art.py; a PNG carries the generator's mark in a tEXt chunk.
"""

import math
import os
import struct
import zlib

from genfile import Output, mark, shown, write_text

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'content', 'promo')
GENERATOR = 'tools/art/make_art.py'
SIZE = 192
PERIOD = 4  # seconds an app stays on the icon

# The running app's identifier (the build's default) and its category: Beauty.
OWN = 'com.brindlewood.velmora_2'
# (line, top colour, bottom colour, emblem): three apps of the game's category, one of another.
APPS = [
    ('com.brindlewood.nailparlor_2', '#F7A8C8', '#F28DB2', 'bottle'),
    ('com.brindlewood.spaday_2', '#9FE3C8', '#A6D8F5', 'flower'),
    ('com.brindlewood.sweetheart_2', '#C9A8EE', '#F7A8C8', 'heart'),
    ('com.brindlewood.cityparking_3', '#FFEA9E', '#FFC8A2', 'car'),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Inside a rectangle centred on (cx, cy) with half sizes hw, hh and corner radius r."""
    dx, dy = max(abs(x - cx) - (hw - r), 0), max(abs(y - cy) - (hh - r), 0)
    return abs(x - cx) <= hw and abs(y - cy) <= hh and dx * dx + dy * dy <= r * r


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def emblem(kind, x, y):
    """Whether (x, y), in units of the icon (0..1, y down), is on the emblem."""
    if kind == 'bottle':
        return (rounded_box(x, y, 0.5, 0.62, 0.2, 0.2, 0.08) or rounded_box(x, y, 0.5, 0.37, 0.07, 0.08, 0.02)
                or rounded_box(x, y, 0.5, 0.25, 0.1, 0.06, 0.03))
    if kind == 'flower':
        petals = any(disc(x, y, 0.5 + 0.17 * math.cos(a), 0.5 + 0.17 * math.sin(a), 0.12)
                     for a in (k * 2 * math.pi / 5 - math.pi / 2 for k in range(5)))
        return petals and not disc(x, y, 0.5, 0.5, 0.075)
    if kind == 'heart':
        u, v = (x - 0.5) / 0.3, -(y - 0.53) / 0.3
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    if kind == 'car':
        return (rounded_box(x, y, 0.5, 0.56, 0.3, 0.1, 0.06) or rounded_box(x, y, 0.48, 0.42, 0.17, 0.08, 0.06)
                or disc(x, y, 0.33, 0.67, 0.075) or disc(x, y, 0.67, 0.67, 0.075))
    raise ValueError(kind)


def icon_pixels(top, bottom, kind):
    top, bottom = rgb(top), rgb(bottom)
    plum = rgb('#6B4A5E')
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    x, y = (px + sx) / SIZE, (py + sy) / SIZE
                    if not rounded_box(x, y, 0.5, 0.5, 0.49, 0.49, 0.2):
                        continue
                    t = y
                    c = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
                    # A white rim inside the edge, the emblem with a soft shadow below it.
                    if not rounded_box(x, y, 0.5, 0.5, 0.45, 0.45, 0.17):
                        c = [255, 255, 255]
                    elif emblem(kind, x, y):
                        c = [255, 255, 255]
                    elif emblem(kind, x - 0.015, y - 0.025):
                        c = [c[i] * 0.7 + plum[i] * 0.3 for i in range(3)]
                    for i in range(3):
                        acc[i] += c[i] * c[i]
                    acc[3] += 1
            n = acc[3]
            if n == 0:
                row += bytes(4)
            else:
                row += bytes(int(round(math.sqrt(acc[i] / n))) for i in range(3)) + bytes([int(round(255 * n / 4))])
        rows.append(bytes(row))
    return rows


def png(rows, text):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + r for r in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b'tEXt', b'Comment\x00' + text.encode('ascii')) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))


def write_bytes(path, data):
    old = None
    if os.path.exists(path):
        with open(path, 'rb') as f:
            old = f.read()
    if old == data:
        return
    if Output.check:
        Output.differing.append(shown(path))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def build():
    write_text(os.path.join(OUT, 'settings.txt'), '%d\n' % PERIOD)
    # No line feed after the last line: the list's own format.
    write_text(os.path.join(OUT, 'list.txt'), '\n'.join([APPS[0][0], OWN] + [a[0] for a in APPS[1:]]))
    for line, top, bottom, kind in APPS:
        write_bytes(os.path.join(OUT, 'games', line), png(icon_pixels(top, bottom, kind), mark(GENERATOR)))
    return len(APPS)
