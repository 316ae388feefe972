"""The window icon: the dress-up badge on a soft pink tile, readable at 32 pixels."""

from svgkit import shade, light, line_of
from ui import PINK, LILAC, g_dress


def draw(sv):
    sv.rect(8, 8, 240, 240, 56, sv.lin([(0, light(PINK, 0.22)), (0.6, PINK), (1, shade(PINK, -0.08))]),
            line_of(PINK), 6)
    sv.rect(30, 22, 196, 60, 30, '#FFFFFF', op=0.3)
    sv.raw('<g transform="translate(128 136) scale(1.75)">', None)
    g_dress(sv, 1.0, '#FFFFFF', shade(LILAC, -0.25))
    sv.raw('</g>', None)
    sv.sparkle(200, 64, 20)
    sv.sparkle(58, 196, 13)


def build(man, save):
    from svgkit import Svg
    sv = Svg()
    draw(sv)
    e = save(sv, 'ui/app_icon.svg', box=(0, 0, 256, 256))
    man.setdefault('ui', {})['app_icon'] = {'file': e['file'], 'size': e['size']}
