"""The ad manager's two full-screen pictures: "Loading ad..." while a rewarded ad is awaited and "No ad
available right now" when none came. The pictures are drawn without an SVG text element (the game's
SVG reader has none), so the words are written in a small rounded stroke lettering of their own."""

import math

from svgkit import Svg, line_of  # noqa: F401
from ui import shadowed_card, PINK, LILAC, GOLD  # noqa: F401

PLUM = '#6B3F7A'
W, H = 1080, 1920


def arc(cx, cy, rx, ry, a0, a1, n=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Strokes of each letter in a cell 0..w wide, cap height 0..10, x-height from 4 to 10, descender to 13.
def bowl(x0=0.0):
    return arc(x0 + 2.6, 7, 2.6, 3, 0, 360, 24)


GLYPHS = {
    'L': (5.5, [[(0.5, 0), (0.5, 10), (5, 10)]]),
    'N': (7.5, [[(0.5, 10), (0.5, 0), (6.5, 10), (6.5, 0)]]),
    'o': (6.2, [bowl(0.5)]),
    'a': (6.4, [bowl(0.3), [(5.7, 4), (5.7, 10)]]),
    'd': (6.4, [bowl(0.3), [(5.7, 0), (5.7, 10)]]),
    'b': (6.4, [bowl(0.7), [(0.7, 0), (0.7, 10)]]),
    'g': (6.4, [bowl(0.3), [(5.7, 4)] + arc(3.1, 10.5, 2.6, 2.5, 0, 150, 10)]),
    'e': (6.2, [[(0.6, 7), (5.6, 7)] + arc(3.1, 7, 2.5, 3, 0, -300, 22)]),
    'i': (2.2, [[(1, 4.5), (1, 10)], [(1, 1.6), (1, 1.7)]]),
    'l': (2.2, [[(1, 0), (1, 10)]]),
    'n': (6.0, [[(0.6, 10), (0.6, 4.2)], arc(3, 7, 2.4, 2.7, 180, 360, 10) + [(5.4, 10)]]),
    'h': (6.0, [[(0.6, 10), (0.6, 0)], arc(3, 7, 2.4, 2.7, 180, 360, 10) + [(5.4, 10)]]),
    'r': (4.2, [[(0.6, 10), (0.6, 4.2)], arc(3.2, 7, 2.6, 2.7, 180, 290, 8)]),
    't': (4.2, [[(1.6, 1.2), (1.6, 9)] + arc(3.1, 9, 1.5, 1.0, 180, 60, 6), [(0.2, 4.5), (3.6, 4.5)]]),
    'v': (6.0, [[(0.4, 4.2), (3, 10), (5.6, 4.2)]]),
    'w': (8.6, [[(0.4, 4.2), (2.3, 10), (4.3, 5), (6.3, 10), (8.2, 4.2)]]),
    '.': (2.0, [[(1, 9.9), (1, 10)]]),
    ' ': (3.0, []),
}


def write(sv, text, cx, top, size, colour, sw=None):
    """`text` centred on cx, its cap height `size` pixels, in round strokes."""
    k = size / 10.0
    gap = 1.1
    width = sum(GLYPHS[c][0] + gap for c in text) - gap
    x = cx - width * k / 2
    sw = sw or size * 0.16
    for c in text:
        w, strokes = GLYPHS[c]
        for s in strokes:
            pts = [(x + px * k, top + py * k) for px, py in s]
            if len(pts) == 2 and abs(pts[0][0] - pts[1][0]) < 0.5 and abs(pts[0][1] - pts[1][1]) < 2:
                sv.circle(pts[0][0], pts[0][1], sw * 0.62, colour)  # a dot
            else:
                sv.poly(pts, None, colour, sw, closed=False)
        x += (w + gap) * k


def backdrop(sv, top, bottom):
    sv.rect(0, 0, W, H, 0, sv.lin([(0, top), (1, bottom)]))
    for x, y, r in ((150, 260, 16), (930, 420, 12), (210, 1620, 12), (880, 1500, 18), (540, 200, 10)):
        sv.sparkle(x, y, r)


def loading(sv):
    backdrop(sv, '#FDE7F1', '#EADCFB')
    shadowed_card(sv, 140, 620, 800, 680, 90, sv.lin([(0, '#FFFFFF'), (1, '#FFF3F9')]), '#F2B6D2', 8, 18)
    # A play button in a ring of dots, the dots fading round like a spinner.
    for i in range(12):
        a = math.radians(i * 30 - 90)
        sv.circle(540 + 150 * math.cos(a), 860 + 150 * math.sin(a), 20, PINK, op=0.25 + 0.75 * i / 11)
    sv.circle(540, 860, 96, sv.lin([(0, '#FFD1E4'), (1, PINK)]), line_of(PINK), 6)
    sv.poly([(510, 808), (510, 912), (598, 860)], '#FFFFFF', None)
    write(sv, 'Loading ad...', 540, 1110, 88, PLUM)


def no_ad(sv):
    backdrop(sv, '#EFE6FD', '#FDE7F1')
    shadowed_card(sv, 110, 600, 860, 720, 90, sv.lin([(0, '#FFFFFF'), (1, '#F7EEFF')]), '#CDB4F0', 8, 18)
    # A sleepy screen: a rounded TV with closed eyes and a small "z".
    sv.rect(390, 700, 300, 220, 50, sv.lin([(0, '#F3EAFF'), (1, LILAC)]), line_of(LILAC), 6)
    sv.poly([(470, 700), (430, 650)], None, line_of(LILAC), 8, closed=False)
    sv.poly([(610, 700), (650, 650)], None, line_of(LILAC), 8, closed=False)
    sv.poly(arc(490, 800, 26, 14, 20, 160, 8), None, PLUM, 9, closed=False)
    sv.poly(arc(590, 800, 26, 14, 20, 160, 8), None, PLUM, 9, closed=False)
    sv.poly(arc(540, 858, 22, 12, 20, 160, 8), None, PINK, 9, closed=False)
    sv.poly([(720, 640), (760, 640), (720, 690), (760, 690)], None, '#A27BB5', 8, closed=False)
    write(sv, 'No ad available', 540, 1030, 78, PLUM)
    write(sv, 'right now', 540, 1160, 78, PLUM)


def build(man, save):
    ui = man.setdefault('ui', {})
    for name, fn in (('loading_ad', loading), ('no_ad_available', no_ad)):
        sv = Svg()
        fn(sv)
        e = save(sv, 'ui/%s.svg' % name, box=(0, 0, W, H))
        ui[name] = {'file': e['file'], 'size': e['size']}
