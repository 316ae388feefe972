"""Dress-up items: dresses, hair, shoes, bags, eye colours, headbands, necklaces, bracelets.

Drawn in character pixels on the figure of figure.py."""

import math

from svgkit import Svg, shade, light, line_of, mix, sym, mirror, shift, scale_pts, rotate_pts, ellipse_pts, star_pts
import figure


# ---------------------------------------------------------------- dresses
#
# Every dress covers the slip: from above y = -104 (bust) to below y = 54,
# and wider than the slip at the sides.  Skirts stay inside |x| < 84 between
# y = 40 and y = 86 so the hands show in front of them.


def outline(right_side, hem):
    """Closed outline: right side from the top centre down to the hem's right
    end, the hem from right to left, then the mirrored left side."""
    left = [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(right_side[1:])]
    return list(right_side) + list(hem) + left[1:] if False else list(right_side) + list(hem[1:-1]) + left


def scallops(x0, x1, y, n, depth, curve=0.0):
    """Hem points from x0 (right) to x1 (left): n soft scallops hanging down.
    `curve` lifts the hem toward the sides (a rounder skirt)."""
    pts = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / float(n)
        u = (x - (x0 + x1) / 2.0) / ((x0 - x1) / 2.0 or 1)
        yy = y - curve * u * u
        pts.append((x, yy, 'c'))
        if i < n:
            xm = x0 + (x1 - x0) * (i + 0.5) / n
            um = (xm - (x0 + x1) / 2.0) / ((x0 - x1) / 2.0 or 1)
            pts.append((xm, y - curve * um * um + depth))
    return pts


def folds(sv, col, tops, bottoms, sw=1.4, op=0.35):
    for (x0, y0), (x1, y1) in zip(tops, bottoms):
        sv.curve([(x0, y0), ((x0 + x1) / 2.0 + (x1 - x0) * 0.1, (y0 + y1) / 2.0), (x1, y1)], shade(col, -0.22), sw, op=op)


def bow(sv, x, y, s, col, tails=True):
    ln = line_of(col)
    f = sv.soft(col, 0.1, -0.06)
    sv.blob([(x, y), (x - 20 * s, y - 13 * s), (x - 24 * s, y + 2 * s), (x - 16 * s, y + 12 * s)], f, ln, 1.5)
    sv.blob([(x, y), (x + 20 * s, y - 13 * s), (x + 24 * s, y + 2 * s), (x + 16 * s, y + 12 * s)], f, ln, 1.5)
    if tails:
        sv.blob([(x - 2 * s, y + 2 * s), (x - 12 * s, y + 26 * s, 'c'), (x - 5 * s, y + 22 * s), (x + 1 * s, y + 4 * s)], f, ln, 1.3)
        sv.blob([(x + 2 * s, y + 2 * s), (x + 12 * s, y + 26 * s, 'c'), (x + 5 * s, y + 22 * s), (x - 1 * s, y + 4 * s)], f, ln, 1.3)
    sv.ellipse(x, y, 6 * s, 7 * s, sv.soft(col, 0.02, -0.1), ln, 1.4)


def sparkles(sv, pts, r=5, op=0.9):
    for i, (x, y) in enumerate(pts):
        sv.sparkle(x, y, r * (0.7 + 0.3 * ((i * 7) % 3) / 2.0), '#FFFFFF', op)


def daisy(sv, x, y, r, petal='#FFFFFF', heart='#F6C85F'):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        sv.ellipse(x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, r * 0.5, r * 0.34, petal, rot=i * 72 - 90)
    sv.circle(x, y, r * 0.34, heart)


def dress_pink_ruffle(sv):
    col = '#F7A3C6'
    ln = line_of(col)
    side = [(0, -106, 'c'), (12, -118), (28, -124), (46, -120), (60, -112, 'c'), (57, -88), (49, -56), (46, -38, 'c'),
            (66, 0), (80, 40), (88, 90), (96, 118, 'c')]
    hem = scallops(96, -96, 118, 8, 9, 14)
    body = outline(side, hem)
    sv.blob(body, sv.soft(col, 0.12, -0.06), ln, 2.0)
    # ruffle tier
    tier = [(-74, 30, 'c')] + [(p[0], p[1]) + tuple(p[2:]) for p in scallops(-74, 74, 40, 7, 8, 6)][1:-1] + [(74, 30, 'c')]
    tier = [(74, 30, 'c'), (40, 36), (0, 38), (-40, 36)] + [(-74, 30, 'c')] + scallops(-74, 74, 44, 7, 8, 8)[1:-1]
    sv.blob(tier, sv.soft(col, 0.2, 0.0), ln, 1.6, op=0.95)
    folds(sv, col, [(-30, -30), (0, -30), (30, -30)], [(-50, 40), (0, 40), (50, 40)])
    folds(sv, col, [(-60, 56), (-20, 56), (20, 56), (60, 56)], [(-76, 120), (-26, 122), (26, 122), (76, 120)])
    # straps
    for s in (1, -1):
        sv.curve([(32 * s, -123), (44 * s, -140), (56 * s, -152)], ln, 3.2)
        sv.curve([(32 * s, -123), (44 * s, -140), (56 * s, -152)], light(col, 0.1), 1.6)
    sv.blob([(-47, -44), (0, -40), (47, -44), (48, -34), (0, -30), (-48, -34)], shade(col, -0.1), ln, 1.4)
    bow(sv, 0, -38, 0.8, '#FFFFFF')
    sparkles(sv, [(-30, -80), (34, -70), (-56, 80), (60, 96)], 5)


def dress_lilac_gown(sv):
    col = '#C7A4EE'
    ln = line_of(col)
    side = [(0, -104, 'c'), (14, -116), (32, -122), (50, -118), (60, -110, 'c'), (56, -86), (48, -56), (45, -36, 'c'),
            (64, 10), (80, 60), (86, 88), (112, 180), (142, 290), (166, 404, 'c')]
    hem = scallops(166, -166, 404, 10, 10, 12)
    sv.blob(outline(side, hem), sv.soft(col, 0.14, -0.08), ln, 2.0)
    # overskirt tulle panels
    over = [(46, -36, 'c'), (80, 50), (98, 140), (124, 250), (134, 330, 'c'), (96, 312), (58, 330), (20, 312),
            (-20, 330), (-58, 312), (-96, 330), (-134, 330, 'c'), (-124, 250), (-98, 140), (-80, 50), (-46, -36, 'c')]
    sv.blob(over, light(col, 0.2), line_of(col), 1.4, op=0.55)
    folds(sv, col, [(-30, -20), (-10, -20), (10, -20), (30, -20)], [(-120, 400), (-40, 404), (40, 404), (120, 400)], 1.6, 0.3)
    folds(sv, col, [(-40, 0), (40, 0)], [(-150, 400), (150, 400)], 1.4, 0.3)
    # bodice seams and jewelled waist
    sv.curve([(-46, -40), (-20, -34), (0, -32), (20, -34), (46, -40)], ln, 2.4)
    for i in range(-4, 5):
        sv.circle(i * 10, -34 + abs(i) * 0.7, 3, '#FFFFFF', line_of('#E8E0F8'), 0.8)
    sv.curve([(-30, -116), (-22, -80), (-18, -42)], ln, 1.2, op=0.4)
    sv.curve([(30, -116), (22, -80), (18, -42)], ln, 1.2, op=0.4)
    sparkles(sv, [(-70, 120), (60, 150), (-100, 260), (100, 280), (-20, 220), (30, 340), (-60, 360), (120, 372),
                  (-130, 380), (0, 90), (20, -90)], 6)


def dress_mint_dots(sv):
    col = '#9EE2C6'
    ln = line_of(col)
    side = [(0, -112, 'c'), (30, -112, 'c'), (34, -150, 'c'), (50, -156, 'c'), (60, -112, 'c'), (57, -88), (49, -56),
            (46, -38, 'c'), (62, 10), (74, 60), (82, 88), (98, 180), (104, 202, 'c')]
    hem = [(104, 202, 'c'), (50, 210), (0, 212), (-50, 210), (-104, 202, 'c')]
    sv.blob(outline(side, hem), sv.soft(col, 0.12, -0.06), ln, 2.0)
    # hem band
    band = [(100, 184), (50, 192), (0, 194), (-50, 192), (-100, 184, 'c'), (-104, 202, 'c'), (-50, 210), (0, 212),
            (50, 210), (104, 202, 'c')]
    sv.blob([(100, 184, 'c')] + band[1:], '#FFFFFF', ln, 1.4, op=0.9)
    for i in range(-5, 6):
        sv.circle(i * 18, 197 + (0 if abs(i) < 4 else -2), 3, col)
    # dots
    import itertools
    for r, y in enumerate(range(-96, 180, 26)):
        for i in range(-5, 6):
            x = i * 24 + (12 if r % 2 else 0)
            # inside the dress?
            if y < -40:
                lim = 50 if y > -90 else 54
            else:
                lim = 46 + (y + 38) * 0.25
            if abs(x) < lim - 6:
                sv.circle(x, y, 4.2, '#FFFFFF', op=0.9)
    sv.blob([(-47, -44), (0, -42), (47, -44), (48, -32), (0, -30), (-48, -32)], '#F7E3A0', line_of('#F7E3A0'), 1.4)
    folds(sv, col, [(-30, -20), (0, -26), (30, -20)], [(-70, 190), (0, 196), (70, 190)])
    daisy(sv, 38, -36, 12)


def dress_sky_puff(sv):
    col = '#A8D8F6'
    ln = line_of(col)
    side = [(0, -130), (16, -130), (26, -140), (40, -150), (58, -138, 'c'), (60, -112, 'c'), (57, -88), (49, -56),
            (46, -38, 'c'), (70, 10), (82, 50), (84, 86), (116, 200), (130, 300, 'c')]
    hem = scallops(130, -130, 300, 9, 10, 10)
    sv.blob(outline(side, hem), sv.soft(col, 0.12, -0.07), ln, 2.0)
    # lace underskirt edge
    for i in range(19):
        x = -126 + i * 14
        sv.circle(x, 306 - 10 * (x / 130.0) ** 2, 6, '#FFFFFF', ln, 1.0)
    sv.blob(outline(side, hem)[14:] if False else outline(side, hem), sv.soft(col, 0.12, -0.07), None)
    # collar
    sv.blob([(0, -130), (14, -131), (26, -140), (30, -126), (16, -116), (0, -122, 'c'), (-16, -116), (-30, -126),
             (-26, -140), (-14, -131)], '#FFFFFF', ln, 1.4)
    # puff sleeves over the shoulders
    for s in (1, -1):
        sl = [(52, -160), (74, -164), (92, -146), (94, -120), (84, -104), (70, -110), (60, -132)]
        sv.blob(sl if s > 0 else mirror(sl), sv.soft(col, 0.18, -0.04), ln, 1.8)
        sv.curve([(64 * s, -146), (76 * s, -130), (82 * s, -112)], ln, 1.2, op=0.4)
        sv.curve([(72 * s, -108), (84 * s, -106), (93 * s, -116)], '#FFFFFF', 3.0)
    folds(sv, col, [(-30, -20), (-10, -24), (10, -24), (30, -20)], [(-100, 290), (-34, 300), (34, 300), (100, 290)])
    sv.blob([(-47, -44), (0, -42), (47, -44), (48, -32), (0, -30), (-48, -32)], '#FFFFFF', ln, 1.2)
    bow(sv, 0, -38, 0.9, '#F7B6D2')
    sparkles(sv, [(-60, 140), (70, 180), (-20, 240), (40, 90)], 5)


def dress_peach_mermaid(sv):
    col = '#FFC2A0'
    ln = line_of(col)
    side = [(0, -84, 'c'), (24, -112), (40, -136, 'c'), (46, -136, 'c'), (60, -112, 'c'), (57, -88), (48, -56),
            (44, -38), (56, 0), (62, 40), (56, 100), (46, 170), (42, 220), (70, 300), (110, 380), (134, 424, 'c')]
    hem = scallops(134, -134, 424, 8, 8, 10)
    sv.blob(outline(side, hem), sv.soft(col, 0.12, -0.08), ln, 2.0)
    # fishtail ruffles
    fr = [(42, 222), (0, 232), (-42, 222, 'c'), (-70, 300), (-110, 380), (-134, 424, 'c')] + scallops(-134, 134, 424, 8, 8, 10)[1:-1] + \
         [(134, 424, 'c'), (110, 380), (70, 300), (42, 222, 'c')]
    sv.blob(fr, sv.soft(light(col, 0.05), 0.12, -0.06), ln, 1.6)
    folds(sv, col, [(-30, 236), (0, 238), (30, 236)], [(-90, 418), (0, 428), (90, 418)])
    folds(sv, col, [(-60, 260)], [(-124, 418)])
    folds(sv, col, [(60, 260)], [(124, 418)])
    # beaded V and shell straps
    sv.curve([(-40, -136), (-20, -108), (0, -84), (20, -108), (40, -136)], '#FFFFFF', 2.2, op=0.9)
    for i in range(8):
        t = i / 7.0
        for s in (1, -1):
            sv.circle(s * (4 + 34 * t), -88 - 46 * t, 2.0, '#FFFFFF')
    sv.curve([(-34, 40), (0, 46), (34, 40)], ln, 1.3, op=0.4)
    sparkles(sv, [(-20, -20), (26, 10), (-10, 120), (20, 180), (-60, 360), (70, 350)], 5)


def dress_coral_oneshoulder(sv):
    col = '#FF9E9C'
    ln = line_of(col)
    pts = [(-56, -108, 'c'), (-20, -120), (20, -140), (56, -160, 'c'), (70, -150), (66, -126), (58, -104),
           (56, -86), (48, -56), (46, -38), (64, 0), (84, 60), (96, 140), (104, 222, 'c'), (70, 206), (30, 178),
           (-10, 150), (-50, 128), (-84, 116, 'c'), (-80, 60), (-64, 0), (-46, -38), (-48, -56), (-56, -86)]
    sv.blob(pts, sv.soft(col, 0.12, -0.06), ln, 2.0)
    # ruffle along the shoulder line
    for i in range(6):
        t = i / 5.0
        x, y = -50 + 106 * t, -112 - 46 * t ** 1.1
        sv.circle(x, y - 2, 9 + 2 * (i % 2), sv.soft(light(col, 0.08), 0.12, -0.04), ln, 1.4)
    # draped folds toward the hip knot
    for a, b in (((-40, -80), (40, -20)), ((-44, -60), (44, -4)), ((-20, -100), (46, -40))):
        sv.curve([a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 6), b], shade(col, -0.2), 1.4, op=0.45)
    sv.circle(44, -18, 9, sv.soft(col, 0.1, -0.12), ln, 1.6)
    sv.blob([(44, -12), (56, 30), (50, 70, 'c'), (40, 32)], sv.soft(col, 0.06, -0.1), ln, 1.4)
    folds(sv, col, [(-30, 10), (10, 20), (60, 40)], [(-60, 120), (-6, 150), (80, 196)])
    sparkles(sv, [(-10, -100), (20, 60), (-50, 60)], 5)


def dress_lemon_tiers(sv):
    col = '#FFE69A'
    ln = line_of(col)
    side = [(0, -112, 'c'), (14, -128), (22, -162, 'c'), (32, -160, 'c'), (40, -130), (60, -112, 'c'), (57, -88),
            (49, -56), (46, -38, 'c'), (62, 20), (74, 60), (80, 86), (96, 170), (110, 252, 'c')]
    hem = scallops(110, -110, 252, 9, 8, 6)
    sv.blob(outline(side, hem), sv.soft(col, 0.1, -0.08), ln, 2.0)
    # tier seams with little ruffles
    for y, w in ((80, 80), (166, 96)):
        sv.blob([(w, y - 6, 'c'), (0, y), (-w, y - 6, 'c')] + scallops(-w - 2, w + 2, y + 6, 9, 6, 4)[1:-1],
                sv.soft(col, 0.16, -0.02), ln, 1.4, op=0.95)
    # halter straps meet behind the neck
    sv.curve([(-18, -128), (-22, -160)], ln, 1.6)
    sv.curve([(18, -128), (22, -160)], ln, 1.6)
    for (x, y) in ((-30, -80), (24, -60), (-14, 10), (40, 30), (-50, 50), (10, 110), (-60, 130), (66, 120),
                   (-30, 200), (50, 210), (-84, 222), (84, 226)):
        daisy(sv, x, y, 9)
    sv.blob([(-47, -44), (0, -42), (47, -44), (48, -32), (0, -30), (-48, -32)], '#9FDCC8', line_of('#9FDCC8'), 1.2)
    folds(sv, col, [(-30, -24), (30, -24)], [(-50, 70), (50, 70)])


def dress_starry_night(sv):
    col = '#8C92DA'
    ln = line_of(col)
    side = [(0, -100, 'c'), (22, -116), (44, -118), (60, -110, 'c'), (56, -86), (48, -56), (44, -38), (56, 0),
            (62, 40), (64, 100), (70, 200), (78, 300), (88, 412, 'c')]
    hem = [(88, 412, 'c'), (40, 418), (0, 420), (-40, 418), (-88, 412, 'c')]
    sv.blob(outline(side, hem), sv.lin([(0, '#A8A6E6'), (0.5, '#8C92DA'), (1, '#6E76C6')]), ln, 2.0)
    # slit on her left leg (viewer right)
    sv.blob([(40, 412, 'c'), (34, 250, 'c'), (46, 300), (60, 412, 'c')], figure.skin_shade(figure.SKIN), None, op=0.0)
    sv.curve([(34, 250), (36, 330), (40, 412)], ln, 1.6)
    for s in (1, -1):
        sv.curve([(40 * s, -118), (48 * s, -136), (56 * s, -152)], '#E8E4FF', 2.2)
    sv.curve([(-46, -40), (0, -34), (46, -40)], '#F1DC8E', 3.0)
    for x, y, r in ((-30, -70, 7), (26, -90, 5), (10, 20, 6), (-40, 80, 8), (40, 120, 6), (-20, 170, 5),
                    (30, 230, 8), (-50, 260, 6), (10, 320, 7), (-60, 380, 5), (60, 380, 6), (-10, 400, 4)):
        sv.star(x, y, r, '#FFF3B8', None, op=0.95)
    sparkles(sv, [(-14, -40), (44, 40), (-30, 130), (50, 300), (-40, 320), (20, 90)], 4)
    folds(sv, col, [(-20, 60), (10, 60)], [(-40, 410), (0, 414)], 1.4, 0.35)


def dress_peony_tulle(sv):
    col = '#FAD4E0'
    ln = line_of('#F2B8CC')
    # off-shoulder band across the upper arms
    band = [(-92, -142), (-60, -134), (0, -124), (60, -134), (92, -142, 'c'), (94, -118, 'c'), (60, -108), (0, -100),
            (-60, -108), (-94, -118, 'c')]
    side = [(0, -106, 'c'), (30, -110), (60, -112, 'c'), (57, -88), (49, -56), (46, -38, 'c'), (68, 10), (80, 50),
            (84, 86), (110, 180), (132, 330, 'c')]
    hem = scallops(132, -132, 330, 11, 9, 10)
    sv.blob(outline(side, hem), sv.soft(col, 0.1, -0.04), ln, 2.0)
    # layered petals of tulle
    for k, (y, w) in enumerate(((130, 102), (230, 120))):
        layer = [(w - 30, y - 100, 'c'), (-(w - 30), y - 100, 'c')] + scallops(-w, w, y, 9, 10, 8)[0:]
        sv.blob([(-(w - 26), y - 90)] + scallops(-w, w, y, 9, 10, 8) + [((w - 26), y - 90)],
                light(col, 0.1 + 0.06 * k), ln, 1.3, op=0.7)
    sv.blob(band, sv.soft(col, 0.12, -0.06), ln, 1.8)
    for i in range(9):
        x = -80 + i * 20
        sv.circle(x, -118 - (8 if abs(x) < 60 else 4) + abs(x) * 0.16, 2.2, '#FFFFFF')
    # a rose at the waist
    sv.circle(-30, -36, 12, sv.soft('#F49AB8', 0.1, -0.1), line_of('#F49AB8'), 1.4)
    sv.curve([(-36, -38), (-30, -44), (-24, -36), (-30, -30), (-34, -36)], line_of('#F49AB8'), 1.2)
    sv.blob([(-18, -34), (-4, -40), (-10, -26)], '#9FDCC0', line_of('#9FDCC0'), 1.0)
    sparkles(sv, [(40, 0), (-70, 150), (80, 200), (-20, 280), (40, 120)], 5)


def dress_rainbow_tutu(sv):
    col = '#FFD0E4'
    ln = line_of('#F4AECB')
    # tutu first, bodice over it
    tut = []
    n = 15
    for i in range(n + 1):
        t = i / float(n)
        x = 96 - 192 * t
        tut.append((x, 78 + 6 * math.sin(t * math.pi * n / 1.5) - 12 * (x / 96.0) ** 2, 'c'))
        if i < n:
            xm = 96 - 192 * (i + 0.5) / n
            tut.append((xm, 92 - 12 * (xm / 96.0) ** 2))
    skirt = [(40, -40, 'c'), (80, 10), (98, 60)] + tut + [(-98, 60), (-80, 10), (-40, -40, 'c')]
    rainbow = ['#FFB3C7', '#FFD3A8', '#FFF0A6', '#B6EBCB', '#A9D8F5', '#CDB5F0']
    sv.blob(skirt, sv.lin([(i / 5.0, c) for i, c in enumerate(rainbow)], 0, 0, 1, 0), ln, 1.8)
    for i in range(9):
        x = -80 + 20 * i
        sv.curve([(x * 0.4, -30), (x * 0.8, 30), (x, 84 - 12 * (x / 96.0) ** 2)], '#FFFFFF', 1.4, op=0.6)
    # heart-top bodice
    side = [(0, -100, 'c'), (16, -118), (36, -124), (56, -114), (60, -108, 'c'), (56, -86), (48, -56), (46, -30, 'c'),
            (20, -24), (0, -22)]
    sv.blob(sym(side), sv.soft(col, 0.1, -0.06), ln, 2.0)
    for s in (1, -1):
        sv.curve([(36 * s, -123), (48 * s, -140), (58 * s, -154)], ln, 3.0)
        sv.curve([(36 * s, -123), (48 * s, -140), (58 * s, -154)], light(col, 0.1), 1.4)
    sv.heart(0, -70, 22, '#FF9EC0', line_of('#FF9EC0'), 1.2)
    sparkles(sv, [(-30, -90), (30, -50), (-60, 40), (66, 30), (0, 60)], 5)


DRESSES = [
    ('Pink Ruffle', dress_pink_ruffle),
    ('Lilac Ball Gown', dress_lilac_gown),
    ('Mint Polka Sundress', dress_mint_dots),
    ('Sky Puff Princess', dress_sky_puff),
    ('Peach Mermaid', dress_peach_mermaid),
    ('Coral One-Shoulder', dress_coral_oneshoulder),
    ('Lemon Daisy Tiers', dress_lemon_tiers),
    ('Starry Night Gown', dress_starry_night),
    ('Peony Tulle', dress_peony_tulle),
    ('Rainbow Tutu', dress_rainbow_tutu),
]


def build(cats, save, union_box):
    out = []
    for i, (name, fn) in enumerate(DRESSES):
        sv = Svg()
        fn(sv)
        e = save(sv, 'dresses/dress_%02d.svg' % (i + 1))
        e['name'] = name
        out.append(e)
    cats['dresses'] = out
    eyes = []
    sv = Svg()
    figure.eyes(sv, '#6BA8E0')
    eyes.append(save(sv, 'eyeballs/eyes_01.svg'))
    cats['eyeballs'] = eyes
    hair = []
    for i, (name, fn, col) in enumerate(figure.HAIR_STYLES):
        sv = Svg()
        fn(sv, col)
        e = save(sv, 'hair/hair_%02d.svg' % (i + 1))
        e['name'] = name
        hair.append(e)
    cats['hair'] = hair
