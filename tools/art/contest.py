"""The result stage's pictures: speech bubbles, the score plaque, the winner's crown and the stage
glow. Drawn in the same pastel style as ui.py."""

from svgkit import Svg, shade, line_of  # noqa: F401
from ui import shadowed_card, interface_saver, PINK, LILAC, GOLD  # noqa: F401

CREAM = '#FFFDF8'


def bubble(sv, tail):
    """A rounded speech bubble 400 x 200 with its tail under the left, middle or right third."""
    shadowed_card(sv, 10, 8, 380, 150, 56, sv.lin([(0, '#FFFFFF'), (1, '#FFF3F9')]), '#F2B6D2', 6, 10)
    x = {'left': 90, 'middle': 200, 'right': 310}[tail]
    lean = {'left': -30, 'middle': 0, 'right': 30}[tail]
    sv.poly([(x - 34, 150), (x + 34, 150), (x + lean, 196)], '#FFF3F9', '#F2B6D2', 6)
    sv.rect(x - 36, 138, 72, 16, 6, '#FFF3F9')
    sv.sparkle(352, 34, 10)


def plaque(sv):
    shadowed_card(sv, 10, 8, 280, 140, 44, sv.lin([(0, '#FFFFFF'), (1, '#F7EEFF')]), '#CDB4F0', 6, 10)
    sv.rect(30, 24, 240, 104, 30, None, '#EFE4FD', 3)
    sv.star(38, 30, 14, GOLD, line_of(GOLD), 2)


def crown(sv):
    pts = [(10, 110), (20, 30), (60, 70), (100, 10), (140, 70), (180, 30), (190, 110)]
    sv.poly(pts, sv.lin([(0, '#FFF2C4'), (1, GOLD)]), line_of(GOLD), 5)
    sv.rect(10, 100, 180, 30, 10, shade(GOLD, -0.05), line_of(GOLD), 4)
    for x, c in ((50, PINK), (100, LILAC), (150, PINK)):
        sv.circle(x, 115, 9, c, line_of(c), 2)
    for x, y in ((20, 30), (100, 10), (180, 30)):
        sv.circle(x, y, 10, '#FFFFFF', line_of(GOLD), 3)


def glow(sv):
    sv.ellipse(300, 120, 290, 110, sv.rad([(0, '#FFFFFF'), (0.6, '#FFE6F2'), (1, '#FFE6F2')]), op=0.55)


def build(man, save):
    put = interface_saver(man, save)

    for tail in ('left', 'middle', 'right'):
        put('bubble_' + tail, lambda sv, t=tail: bubble(sv, t), (0, 0, 400, 200))
    put('score_plaque', plaque, (0, 0, 300, 160))
    put('crown', crown, (0, 0, 200, 140))
    put('stage_glow', glow, (0, 0, 600, 240))
