"""Pictures of the menu screens: the logo's two light states, the versus backdrop, name plates, the
menu's round-button glyphs (privacy, exit, rate, free coins, store) and the matchmaking card."""

import math

from svgkit import Svg, shade, light, line_of
from ui import small_icon, round_badge, shadowed_card, interface_saver

PINK, LILAC, MINT, PEACH, SKY, LEMON, GOLD = '#F59CC4', '#BFA0EE', '#8EDDC0', '#FFBE98', '#9ED2F4', '#FFE48E', '#F4C66A'

# The bulbs around the logo (800 x 380, the title picture's box): an arch over the crown and a row
# under the ribbon.
BULBS = ([(400 + 330 * math.cos(math.radians(a)), 250 - 210 * math.sin(math.radians(a)))
          for a in range(12, 169, 13)] +
         [(150 + i * 50, 350) for i in range(11)])


def lights(sv, phase):
    """One light state: every other bulb lit, the others resting."""
    for k, (x, y) in enumerate(BULBS):
        if k % 2 == phase:
            sv.circle(x, y, 22, sv.rad([(0, '#FFF6C8', 0.9), (1, '#FFF6C8', 0)]))
            sv.circle(x, y, 10, sv.rad([(0, '#FFFFFF'), (0.6, LEMON), (1, GOLD)], 0.4, 0.35, 0.7), line_of(GOLD), 2)
            sv.sparkle(x + 9, y - 9, 6)
        else:
            sv.circle(x, y, 9, '#FBE6F0', '#E8B4CC', 2, op=0.9)


def versus_backdrop(sv):
    """Two halves, pink over lilac, split by a slanted bright band."""
    sv.rect(0, 0, 1080, 1920, 0, sv.lin([(0, '#FBD3E5'), (1, '#F5B0CF')]))
    sv.poly([(0, 1160), (1080, 760), (1080, 1920), (0, 1920)], sv.lin([(0, '#DCC9F7'), (1, '#C3A9EE')]))
    sv.poly([(0, 1120), (1080, 720), (1080, 800), (0, 1200)], '#FFFFFF', op=0.75)
    sv.poly([(0, 1100), (1080, 700), (1080, 712), (0, 1112)], '#FFFFFF', op=0.9)
    for i in range(9):
        a = math.radians(i * 40 + 10)
        sv.poly([(540, 960), (540 + 1400 * math.cos(a), 960 + 1400 * math.sin(a)),
                 (540 + 1400 * math.cos(a + 0.18), 960 + 1400 * math.sin(a + 0.18))], '#FFFFFF', op=0.08)
    for (x, y, r) in ((120, 180, 22), (930, 260, 18), (200, 760, 14), (860, 1500, 22), (140, 1700, 16),
                      (980, 1820, 12), (620, 140, 12), (420, 1820, 14)):
        sv.sparkle(x, y, r)
    for (x, y, s, col, rot) in ((90, 420, 46, '#FFFFFF', -15), (990, 560, 40, '#FFFFFF', 15),
                                (980, 1260, 44, '#F7D8F0', 10), (80, 1500, 38, '#F7D8F0', -10)):
        sv.heart(x, y, s, col, None, op=0.55, rot=rot)


def name_plate(sv, col):
    sv.rect(6, 12, 548, 112, 56, shade(col, -0.2), op=0.35)
    sv.rect(4, 4, 552, 112, 56, sv.lin([(0, '#FFFFFF'), (1, light(col, 0.55))]), line_of(col), 5)
    sv.rect(40, 14, 480, 26, 13, '#FFFFFF', op=0.6)


def match_card(sv):
    shadowed_card(sv, 14, 10, 952, 1280, 64, sv.lin([(0, '#FFFFFF'), (1, '#FBF1FF')]), '#CDB4F0', 8, 18)
    sv.rect(44, 40, 892, 1220, 44, None, '#EFE4FC', 4)
    for x in (96, 884):
        sv.sparkle(x, 86, 16)
    for i in range(9):
        sv.circle(250 + i * 60, 72, 6, '#E6D6FA')


def glyph(sv, kind):
    w = '#FFFFFF'
    if kind == 'privacy':
        sv.blob([(0, -46), (40, -32), (38, 6), (24, 30), (0, 46), (-24, 30), (-38, 6), (-40, -32)], w)
        sv.heart(0, -2, 34, '#D0C4E4')
    elif kind == 'exit':
        sv.rect(-40, -44, 52, 88, 8, w)
        sv.circle(2, 2, 5, '#D0C4E4')
        sv.curve([(4, 0), (40, 0)], w, 11)
        sv.poly([(30, -20), (50, 0), (30, 20)], w)
    elif kind == 'rate':
        sv.star(0, 2, 44, w, None, 2)
        sv.heart(0, 4, 24, '#F3B6CF')
    elif kind == 'store':
        sv.poly([(-40, -14), (40, -14), (32, 42), (-32, 42)], w)
        sv.curve([(-18, -14), (-18, -30), (0, -42), (18, -30), (18, -14)], w, 8)
        sv.heart(0, 14, 24, '#D0C4E4')
    elif kind == 'free_coins':
        sv.circle(-8, 6, 36, w)
        sv.circle(-8, 6, 26, None, '#E9D9A8', 4)
        sv.star(-8, 7, 15, '#E9D9A8', None, 2)
        sv.circle(30, -28, 18, '#FFFFFF', '#E9D9A8', 4)
        sv.rect(27, -39, 6, 22, 3, '#E9D9A8')
        sv.rect(19, -31, 22, 6, 3, '#E9D9A8')
    else:
        small_icon(sv, kind)


def build(man, save):
    put = interface_saver(man, save)

    put('logo_lights_a', lambda sv: lights(sv, 0), (0, 0, 800, 380))
    put('logo_lights_b', lambda sv: lights(sv, 1), (0, 0, 800, 380))
    put('name_plate', lambda sv: name_plate(sv, PINK), (0, 0, 560, 130))
    put('name_plate_lilac', lambda sv: name_plate(sv, LILAC), (0, 0, 560, 130))
    put('match_card', match_card, (0, 0, 980, 1300))
    for kind, col in (('privacy', MINT), ('exit', PEACH), ('rate', LEMON), ('store', PINK),
                      ('free_coins', MINT), ('gallery', LILAC)):
        def menu_button(sv, k=kind, c=col):
            round_badge(sv, 90, 86, 82, c)
            sv.raw('<g transform="translate(90 86) scale(1.05)">', None)
            glyph(sv, k)
            sv.raw('</g>', None)
        put('menu_' + kind, menu_button, (0, 0, 180, 180))

    screens = man.setdefault('screens', {})
    sv = Svg()
    versus_backdrop(sv)
    e = save(sv, 'backdrops/versus.svg', box=(0, 0, 1080, 1920))
    screens['versus'] = {'file': e['file'], 'size': e['size']}
