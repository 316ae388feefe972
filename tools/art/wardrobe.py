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


# ---------------------------------------------------------------- shoes
# Both feet in one picture.  The right foot (viewer's right) is drawn and
# mirrored; the foot sits around (20, 440), sole at y = 466.

def _pair(sv, draw):
    for s in (-1, 1):
        draw(sv, s)


def _m(pts, s):
    return pts if s > 0 else mirror(pts)


VAMP_LOW = [(8, 436), (20, 432), (32, 436), (35, 450), (31, 464), (20, 468), (9, 464), (5, 450)]


def shoe_ballet(sv):
    col = '#F7A8C8'
    ln = line_of(col)

    def d(sv, s):
        sv.blob(_m(VAMP_LOW, s), sv.soft(col, 0.14, -0.08), ln, 1.6)
        sv.curve(_m([(9, 440), (20, 437), (31, 440)], s), shade(col, -0.2), 1.4)
        x = 20 * s
        sv.blob([(x, 445), (x - 8, 439), (x - 9, 448)], '#FFFFFF', line_of('#F2D6E4'), 1.0)
        sv.blob([(x, 445), (x + 8, 439), (x + 9, 448)], '#FFFFFF', line_of('#F2D6E4'), 1.0)
        sv.circle(x, 445, 2.2, '#FFFFFF', line_of('#F2D6E4'), 0.8)
        sv.ellipse(x + 6 * s, 456, 3, 5, '#FFFFFF', op=0.5)
    _pair(sv, d)


def shoe_maryjane(sv):
    col = '#C4A2EC'
    ln = line_of(col)

    def d(sv, s):
        sv.blob(_m([(8, 432), (20, 428), (32, 432), (35, 450), (31, 464), (20, 468), (9, 464), (5, 450)], s),
                sv.soft(col, 0.14, -0.08), ln, 1.6)
        sv.blob(_m([(10, 426), (30, 424, 'c'), (31, 431, 'c'), (10, 433, 'c')], s), shade(col, -0.08), ln, 1.2)
        sv.circle(27 * s, 428, 2.4, '#FFF3C4', line_of('#F4D98C'), 0.8)
        sv.curve(_m([(10, 438), (20, 436), (30, 438)], s), shade(col, -0.2), 1.2)
        sv.ellipse(20 * s + 6 * s, 455, 3, 5, '#FFFFFF', op=0.5)
    _pair(sv, d)


def shoe_pumps(sv):
    col = '#FFB998'
    ln = line_of(col)

    def d(sv, s):
        sv.blob(_m([(27, 450), (34, 452), (33, 476, 'c'), (28, 476, 'c')], s), shade(col, -0.18), ln, 1.2)
        sv.blob(_m([(9, 438), (20, 442), (31, 438), (34, 452), (30, 466), (20, 470), (10, 466), (6, 452)], s),
                sv.soft(col, 0.14, -0.08), ln, 1.6)
        sv.curve(_m([(9, 439), (20, 443.5), (31, 439)], s), shade(col, -0.25), 1.2)
        sv.ellipse(25 * s, 458, 3, 6, '#FFFFFF', op=0.55)
        sv.sparkle(14 * s, 452, 3.5)
    _pair(sv, d)


def shoe_sneakers(sv):
    col = '#98DEC2'
    ln = line_of(col)

    def d(sv, s):
        sv.blob(_m([(9, 410), (31, 408), (33, 436), (37, 456), (33, 468), (20, 471), (7, 468), (3, 456), (7, 436)], s),
                sv.soft(col, 0.12, -0.08), ln, 1.6)
        sv.blob(_m([(3, 458, 'c'), (37, 458, 'c'), (35, 468), (20, 473), (5, 468)], s), '#FFFFFF', line_of('#E4E4EC'), 1.4)
        sv.blob(_m([(8, 448), (20, 444), (32, 448), (33, 458, 'c'), (7, 458, 'c')], s), '#FFFFFF', line_of('#E4E4EC'), 1.0, op=0.9)
        for y in (418, 426, 434):
            sv.curve(_m([(13, y), (20, y + 3), (27, y)], s), '#FFFFFF', 2.0)
        sv.circle(31 * s, 418, 3.2, '#F7A8C8', line_of('#F7A8C8'), 0.8)
    _pair(sv, d)


def shoe_boots(sv):
    col = '#A6D6F4'
    ln = line_of(col)

    def d(sv, s):
        sv.blob(_m([(8, 384), (32, 384), (33, 430), (36, 452), (32, 466), (20, 470), (8, 466), (4, 452), (7, 430)], s),
                sv.soft(col, 0.14, -0.08), ln, 1.6)
        sv.blob(_m([(5, 462, 'c'), (35, 462, 'c'), (33, 470), (20, 474), (7, 470)], s), shade(col, -0.22), ln, 1.2)
        # fluffy cuff
        for i in range(6):
            sv.circle((6 + i * 5.6) * s, 384 + (i % 2) * 2, 5.6, '#FFFFFF', line_of('#E6E8F2'), 1.0)
        sv.ellipse(26 * s, 430, 3, 9, '#FFFFFF', op=0.45)
        sv.star(14 * s, 420, 5, '#FFF0A8', line_of('#FFE07A'), 0.8)
    _pair(sv, d)


def shoe_sandals(sv):
    col = '#F2C46C'
    ln = line_of(col)
    skin = figure.SKIN

    def d(sv, s):
        sv.blob(_m([(6, 462, 'c'), (34, 462, 'c'), (33, 470), (20, 474), (7, 470)], s), sv.soft(col, 0.08, -0.1), ln, 1.3)
        sv.curve(_m([(10, 440), (20, 436), (30, 440)], s), col, 3.6)
        sv.curve(_m([(10, 440), (20, 436), (30, 440)], s), light(col, 0.2), 1.2)
        sv.curve(_m([(8, 452), (20, 449), (32, 452)], s), col, 3.6)
        sv.curve(_m([(12, 424), (20, 426), (28, 424)], s), col, 3.2)
        sv.curve(_m([(20, 426), (20, 437)], s), col, 2.4)
        sv.circle(20 * s, 437, 3.2, '#F7A8C8', line_of('#F7A8C8'), 0.9)
    _pair(sv, d)


def shoe_glitter(sv):
    col = '#D9CFF2'
    ln = line_of('#B9A8E4')

    def d(sv, s):
        sv.blob(_m([(27, 450), (34, 452), (32, 476, 'c'), (28, 476, 'c')], s), '#B9A8E4', ln, 1.2)
        sv.blob(_m([(8, 434), (20, 440), (32, 434), (35, 452), (30, 466), (20, 470), (10, 466), (5, 452)], s),
                sv.lin([(0, '#F3EEFF'), (0.5, '#D9CFF2'), (1, '#C2B2EA')]), ln, 1.6)
        for (x, y) in ((12, 446), (24, 450), (16, 458), (28, 460), (20, 446), (10, 456)):
            sv.circle(x * s, y, 1.3, '#FFFFFF')
        sv.blob(_m([(20, 436), (25, 441), (20, 447), (15, 441)], s), '#F7A8C8', line_of('#F7A8C8'), 1.0)
        sv.sparkle(27 * s, 444, 4)
    _pair(sv, d)


def shoe_wedges(sv):
    col = '#FF9E9C'
    ln = line_of(col)

    def d(sv, s):
        # ribbons up the ankle
        for y0 in (392, 404):
            sv.curve(_m([(10, y0 + 20), (20, y0), (30, y0 + 20)], s), col, 2.6)
        sv.blob(_m([(5, 462, 'c'), (35, 462, 'c'), (36, 476, 'c'), (4, 476, 'c')], s), sv.soft('#F6E1C2', 0.06, -0.1),
                line_of('#F6E1C2'), 1.3)
        sv.blob(_m([(8, 432), (20, 428), (32, 432), (35, 448), (32, 462, 'c'), (8, 462, 'c'), (5, 448)], s),
                sv.soft(col, 0.14, -0.08), ln, 1.6)
        sv.curve(_m([(9, 436), (20, 433), (31, 436)], s), shade(col, -0.2), 1.2)
        bow(sv, 20 * s, 420, 0.32, col, tails=True)
        sv.ellipse(26 * s, 448, 3, 5, '#FFFFFF', op=0.5)
    _pair(sv, d)


SHOES = [
    ('Rosy Ballet Flats', shoe_ballet, 'flat', '#F7A8C8'),
    ('Lilac Mary Janes', shoe_maryjane, 'maryjane', '#C4A2EC'),
    ('Peach Pumps', shoe_pumps, 'pump', '#FFB998'),
    ('Mint Sneakers', shoe_sneakers, 'sneaker', '#98DEC2'),
    ('Sky Snow Boots', shoe_boots, 'boot', '#A6D6F4'),
    ('Golden Sandals', shoe_sandals, 'sandal', '#F2C46C'),
    ('Glitter Heels', shoe_glitter, 'heel', '#CFC2F0'),
    ('Coral Ribbon Wedges', shoe_wedges, 'wedge', '#FF9E9C'),
]


def shoe_icon(sv, kind):
    """Side view of a shoe in whites and greys, for tinting.  Drawn toe to the right."""
    W, G, D = '#FFFFFF', '#E7E7EE', '#A9A8B8'
    body = sv.lin([(0, W), (1, G)])
    if kind in ('flat', 'maryjane'):
        sv.blob([(-70, 10), (-64, -14), (-30, -4), (20, -8), (60, -2), (76, 16), (70, 28, 'c'), (-66, 28, 'c')], body, D, 4)
        sv.blob([(-72, 26, 'c'), (72, 26, 'c'), (70, 34), (-70, 34)], '#D4D4DE', D, 3)
        if kind == 'maryjane':
            sv.curve([(-34, -6), (-20, -30), (4, -30), (14, -8)], D, 7)
            sv.curve([(-34, -6), (-20, -30), (4, -30), (14, -8)], W, 3)
            sv.circle(8, -22, 5, G, D, 2.5)
        else:
            sv.blob([(44, -2), (34, -14), (32, 2)], W, D, 2.5)
            sv.blob([(44, -2), (56, -12), (56, 4)], W, D, 2.5)
            sv.circle(44, -2, 4, G, D, 2)
    elif kind in ('pump', 'heel', 'wedge'):
        if kind == 'wedge':
            sv.blob([(-66, -6, 'c'), (30, 26, 'c'), (30, 44, 'c'), (-66, 44, 'c')], '#D4D4DE', D, 3.5)
        else:
            sv.blob([(-64, 0), (-52, 0), (-56, 48, 'c'), (-62, 48, 'c')], '#D4D4DE', D, 3.5)
        sv.blob([(-70, -40), (-60, -42), (-40, -6), (10, 4), (56, 10), (78, 26), (72, 36, 'c'), (30, 34), (-20, 12),
                 (-56, 4), (-70, -6, 'c')], body, D, 4)
        if kind == 'heel':
            for x, y in ((-40, -10), (0, 12), (40, 20), (-20, 4)):
                sv.sparkle(x, y, 7, '#FFFFFF', 1.0)
            sv.blob([(10, -2), (18, 8), (10, 18), (2, 8)], G, D, 2.5)
        if kind == 'wedge':
            sv.curve([(-60, -30), (-30, -60), (0, -40)], D, 6)
            sv.curve([(-60, -30), (-30, -60), (0, -40)], W, 2.5)
    elif kind == 'sneaker':
        sv.blob([(-72, 20), (-70, -30), (-40, -40), (-10, -20), (30, -8), (66, 2), (80, 20), (76, 34, 'c'), (-72, 34, 'c')],
                body, D, 4)
        sv.blob([(-76, 22, 'c'), (82, 22, 'c'), (80, 40), (-74, 40)], '#D4D4DE', D, 3.5)
        for i in range(4):
            x = -30 + i * 14
            sv.curve([(x, -24 + i * 4), (x + 10, -14 + i * 4)], D, 3.5)
        sv.circle(-58, -20, 6, G, D, 2.5)
    elif kind == 'boot':
        sv.blob([(-64, 40), (-62, -64), (-10, -64), (-10, 0), (40, 8), (72, 22), (74, 40, 'c')], body, D, 4)
        sv.blob([(-68, 36, 'c'), (78, 36, 'c'), (76, 46), (-66, 46)], '#D4D4DE', D, 3.5)
        for i in range(5):
            sv.circle(-62 + i * 13, -64, 10, W, D, 3)
    elif kind == 'sandal':
        sv.blob([(-74, 22, 'c'), (76, 22, 'c'), (74, 36), (-72, 36)], body, D, 4)
        sv.blob([(-62, 22, 'c'), (-52, 22, 'c'), (-54, 54, 'c'), (-60, 54, 'c')], '#D4D4DE', D, 3)
        for x0, x1, h in ((-60, -30, 40), (0, 30, 26), (34, 60, 16)):
            sv.curve([(x0, 22), ((x0 + x1) / 2.0, 22 - h), (x1, 22)], D, 7)
            sv.curve([(x0, 22), ((x0 + x1) / 2.0, 22 - h), (x1, 22)], W, 3)
    sv.ellipse(-30, 2, 16, 5, '#FFFFFF', op=0.7, rot=-8)


# ---------------------------------------------------------------- bags
# Held in the right hand (viewer's right, hand at about (102, 64)); the
# handle rises to the hand, and a small curl of fingers is drawn over it.

def fingers(sv):
    skin = figure.SKIN
    ln = figure.skin_line(skin)
    sv.blob([(92, 56), (106, 54), (112, 64), (109, 76), (98, 80), (90, 72)], sv.soft(skin, 0.03, -0.04), ln, 1.5)
    for y in (63, 69, 75):
        sv.curve([(96, y), (104, y - 1)], ln, 1.0, op=0.6)


def handle(sv, col, x0, x1, ytop, ybase, sw=5):
    ln = line_of(col)
    pts = [(x0, ybase), (x0 + (x1 - x0) * 0.15, ytop + 6), ((x0 + x1) / 2.0, ytop), (x1 - (x1 - x0) * 0.15, ytop + 6),
           (x1, ybase)]
    sv.curve(pts, ln, sw + 2.2)
    sv.curve(pts, col, sw)


def bag_tote(sv):
    col = '#F7A8C8'
    ln = line_of(col)
    handle(sv, col, 84, 120, 62, 110)
    sv.blob([(72, 106, 'c'), (132, 106, 'c'), (140, 174, 'c'), (64, 174, 'c')], sv.soft(col, 0.12, -0.08), ln, 1.8)
    sv.rect(68, 104, 68, 10, 4, shade(col, -0.08), ln, 1.4)
    sv.heart(102, 142, 26, '#FFFFFF', line_of('#F2DCE6'), 1.2)
    sv.sparkle(124, 124, 5)
    fingers(sv)


def bag_heart(sv):
    col = '#FF9EB4'
    ln = line_of(col)
    sv.curve([(102, 66), (86, 90), (80, 112)], shade('#F4C76A', -0.1), 2.4)
    sv.curve([(102, 66), (118, 90), (124, 112)], shade('#F4C76A', -0.1), 2.4)
    sv.heart(102, 140, 64, sv.soft(col, 0.16, -0.08), ln, 1.8)
    sv.curve([(84, 122), (102, 130), (120, 122)], shade(col, -0.15), 1.4, op=0.6)
    sv.circle(102, 131, 4, '#F4C76A', line_of('#F4C76A'), 1.0)
    sv.ellipse(86, 124, 6, 4, '#FFFFFF', op=0.6, rot=-30)
    fingers(sv)


def bag_straw(sv):
    col = '#F3D9A4'
    ln = line_of(col)
    handle(sv, '#C9A8EE', 82, 122, 62, 112, 4.5)
    sv.circle(102, 146, 38, sv.rad([(0, light(col, 0.12)), (0.8, col), (1, shade(col, -0.08))]), ln, 1.8)
    for r in (30, 21, 12):
        sv.circle(102, 146, r, None, shade(col, -0.18), 1.3, op=0.7)
    for i in range(12):
        a = math.radians(i * 30)
        sv.curve([(102 + 6 * math.cos(a), 146 + 6 * math.sin(a)), (102 + 36 * math.cos(a), 146 + 36 * math.sin(a))],
                 shade(col, -0.14), 1.0, op=0.45)
    daisy(sv, 122, 122, 14, '#FFFFFF', '#F7A8C8')
    fingers(sv)


def bag_clutch(sv):
    col = '#C8A6EC'
    ln = line_of(col)
    # chain up to the hand
    for i in range(9):
        t = i / 8.0
        sv.ellipse(102 + 8 * math.sin(t * 3), 74 + 40 * t, 3, 2.2, None, '#E9C36A', 1.4)
    sv.rect(68, 112, 72, 46, 10, sv.soft(col, 0.14, -0.08), ln, 1.8)
    sv.blob([(68, 122, 'c'), (104, 142, 'c'), (140, 122, 'c'), (140, 114), (134, 112, 'c'), (74, 112, 'c'), (68, 114)],
            sv.soft(col, 0.2, 0.0), ln, 1.6)
    sv.circle(104, 140, 5, '#F4C76A', line_of('#F4C76A'), 1.2)
    for x in range(74, 136, 10):
        sv.circle(x + 3, 152, 1.2, '#FFFFFF', op=0.8)
    sv.sparkle(128, 128, 5)
    fingers(sv)


def bag_bucket(sv):
    col = '#9FE0C6'
    ln = line_of(col)
    handle(sv, shade(col, -0.1), 84, 120, 62, 104, 3.6)
    sv.blob([(74, 102, 'c'), (130, 102, 'c'), (134, 140), (124, 176, 'c'), (80, 176, 'c'), (70, 140)],
            sv.soft(col, 0.12, -0.08), ln, 1.8)
    sv.ellipse(102, 102, 28, 6, shade(col, -0.12), ln, 1.4)
    sv.curve([(74, 114), (90, 120), (102, 114), (114, 120), (130, 114)], '#FFFFFF', 2.4)
    bow(sv, 102, 117, 0.55, '#F7A8C8', tails=True)
    sv.sparkle(84, 150, 5)
    fingers(sv)


def bag_star(sv):
    col = '#FFE48E'
    ln = line_of(col)
    handle(sv, '#A6D6F4', 86, 118, 62, 100, 4)
    sv.star(102, 140, 44, sv.soft(col, 0.16, -0.06), ln, 1.8, inner=0.55)
    sv.star(102, 142, 26, None, shade(col, -0.14), 1.2, inner=0.55)
    sv.circle(102, 142, 4, '#A6D6F4', line_of('#A6D6F4'), 1.0)
    sv.sparkle(86, 124, 5)
    fingers(sv)


def bag_backpack(sv):
    col = '#A6D6F4'
    ln = line_of(col)
    handle(sv, shade(col, -0.05), 90, 114, 62, 100, 4)
    sv.rect(74, 98, 56, 72, 20, sv.soft(col, 0.12, -0.08), ln, 1.8)
    sv.rect(82, 134, 40, 28, 8, sv.soft(col, 0.2, -0.02), ln, 1.4)
    sv.curve([(82, 142), (122, 142)], ln, 1.2)
    # bunny ears
    for x in (88, 116):
        sv.ellipse(x, 92, 7, 16, sv.soft(col, 0.1, -0.04), ln, 1.6)
        sv.ellipse(x, 93, 3.5, 10, '#F7B8D2')
    sv.rect(74, 98, 56, 72, 20, None, ln, 1.8)
    sv.circle(92, 118, 2.6, '#6B4A5E')
    sv.circle(112, 118, 2.6, '#6B4A5E')
    sv.ellipse(102, 124, 3, 2, '#F49CC0')
    fingers(sv)


def bag_bow(sv):
    col = '#FFC0A0'
    ln = line_of(col)
    handle(sv, shade(col, -0.08), 80, 124, 62, 112, 5)
    sv.blob([(66, 114, 'c'), (138, 114, 'c'), (142, 150), (134, 168, 'c'), (70, 168, 'c'), (62, 150)],
            sv.soft(col, 0.12, -0.08), ln, 1.8)
    sv.curve([(64, 134), (102, 138), (140, 134)], shade(col, -0.12), 1.2, op=0.6)
    bow(sv, 102, 130, 0.9, '#FFFFFF', tails=False)
    for x in (74, 130):
        sv.circle(x, 160, 2, '#FFFFFF', op=0.8)
    fingers(sv)


BAGS = [
    ('Heart Tote', bag_tote), ('Sweetheart Purse', bag_heart), ('Daisy Straw Bag', bag_straw),
    ('Lilac Chain Clutch', bag_clutch), ('Mint Bucket Bag', bag_bucket), ('Star Bag', bag_star),
    ('Bunny Backpack', bag_backpack), ('Peach Bow Bag', bag_bow),
]


# ---------------------------------------------------------------- eye colours

EYES = [
    ('Cocoa', '#A0704E'), ('Hazel', '#B8904E'), ('Meadow Green', '#6CC08A'), ('Sky Blue', '#6BA8E0'),
    ('Violet', '#A57FE2'), ('Misty Grey', '#98A4BA'), ('Rose Pink', '#EE8DB8'), ('Amber', '#E6A94A'),
]


# ---------------------------------------------------------------- headbands
# A band over the crown: an arc centred at (0, -316), radii 104 x 118.

HB_C, HB_RX, HB_RY = (0, -316), 104.0, 118.0


def hb_point(deg, grow=0.0):
    a = math.radians(deg)
    return (HB_C[0] + (HB_RX + grow) * math.cos(a), HB_C[1] + (HB_RY + grow) * math.sin(a))


def hb_band(sv, col, w=7.0, a0=200, a1=340, stroke=True):
    n = 14
    outer = [hb_point(a0 + (a1 - a0) * i / n, w) for i in range(n + 1)]
    inner = [hb_point(a1 - (a1 - a0) * i / n, -w) for i in range(n + 1)]
    ends = [(p[0], p[1], 'c') for p in (outer[0], outer[-1], inner[0], inner[-1])]
    pts = [ends[0]] + outer[1:-1] + [ends[1], ends[2]] + inner[1:-1] + [ends[3]]
    sv.blob(pts, sv.soft(col, 0.14, -0.06), line_of(col) if stroke else None, 1.6)
    sv.curve([hb_point(a0 + 8 + (a1 - a0 - 16) * i / n, w * 0.35) for i in range(n + 1)], '#FFFFFF', 1.6, op=0.55)


def headband_bow(sv):
    col = '#F7A3C6'
    hb_band(sv, col)
    x, y = hb_point(238, 4)
    bow(sv, x, y, 1.25, col, tails=True)
    sv.sparkle(x + 34, y - 8, 5)


def headband_pearls(sv):
    hb_band(sv, '#F2E6F4', 4.5)
    for i in range(19):
        x, y = hb_point(202 + 136 * i / 18.0)
        sv.circle(x, y, 6.2, sv.rad([(0, '#FFFFFF'), (0.7, '#F6EEF6'), (1, '#E2D2E6')], 0.35, 0.35, 0.7), '#CBB6D2', 1.1)
        sv.circle(x - 2, y - 2, 1.8, '#FFFFFF')


def headband_flowers(sv):
    # leafy vine with blooms
    sv.curve([hb_point(200 + 140 * i / 14.0) for i in range(15)], '#86CFA8', 5)
    for i in range(12):
        a = 205 + 130 * i / 11.0
        x, y = hb_point(a, 4)
        rot = a + 90
        sv.ellipse(x, y, 9, 4.5, sv.soft('#A4E3BF', 0.1, -0.06), line_of('#A4E3BF'), 1.0, rot=rot + (30 if i % 2 else -30))
    cols = ['#F7A8C8', '#FFC8A2', '#C9A8EE', '#FFF1A8', '#F7A8C8', '#A6D8F5', '#FFC8A2']
    for i, c in enumerate(cols):
        a = 212 + 116 * i / 6.0
        x, y = hb_point(a, 2)
        r = 13 if i % 2 == 0 else 10
        for k in range(5):
            t = math.radians(k * 72 + i * 17)
            sv.circle(x + math.cos(t) * r * 0.55, y + math.sin(t) * r * 0.55, r * 0.52, sv.soft(c, 0.12, -0.05), line_of(c), 1.0)
        sv.circle(x, y, r * 0.36, '#FFE28A', line_of('#FFE28A'), 0.8)


def headband_tiara(sv):
    gold = '#F2C86E'
    hb_band(sv, gold, 4.5, 206, 334)
    # peaks around the top
    cx, cy = hb_point(270, 2)
    pts = []
    peaks = [(-54, 10), (-40, 22), (-26, 14), (-12, 34), (0, 46), (12, 34), (26, 14), (40, 22), (54, 10)]
    base = []
    for i in range(-6, 7):
        a = 270 + i * 5.4
        base.append(hb_point(a, 2))
    top = []
    for i, (dx, h) in enumerate(peaks):
        a = 270 + dx * 0.6
        bx, by = hb_point(a, 2)
        nx, ny = (bx - HB_C[0]) / HB_RX, (by - HB_C[1]) / HB_RY
        ln = math.hypot(nx, ny)
        top.append((bx + nx / ln * h, by + ny / ln * h, 'c'))
        if i < len(peaks) - 1:
            a2 = 270 + (dx + (peaks[i + 1][0] - dx) / 2.0) * 0.6
            mx, my = hb_point(a2, 2)
            top.append((mx + nx / ln * 6, my + ny / ln * 6))
    sv.blob(list(reversed(base)) + top, sv.lin([(0, '#FFF2C6'), (1, gold)]), line_of(gold), 1.6)
    # gems
    gx, gy = hb_point(270, 22)
    sv.blob([(gx, gy - 12), (gx + 8, gy), (gx, gy + 10), (gx - 8, gy)], sv.soft('#F7A8C8', 0.2, -0.1), line_of('#F7A8C8'), 1.2)
    for d in (-26, 26):
        x, y = hb_point(270 + d * 0.6, 10)
        sv.circle(x, y, 4.5, sv.soft('#A6D8F5', 0.2, -0.1), line_of('#A6D8F5'), 1.0)
    sv.sparkle(gx - 3, gy - 4, 4)
    sv.sparkle(gx + 30, gy - 20, 6)


def headband_cat(sv):
    col = '#C9A8EE'
    for d in (-1, 1):
        a = 270 + d * 34
        bx, by = hb_point(a)
        rot = d * 24
        ear = rotate_pts([(bx - 18, by + 4), (bx - 4, by - 32, 'c'), (bx + 16, by + 2)], rot, bx, by)
        inner = rotate_pts([(bx - 10, by + 1), (bx - 3, by - 20, 'c'), (bx + 8, by)], rot, bx, by)
        sv.blob(ear, sv.soft(col, 0.14, -0.06), line_of(col), 1.6)
        sv.blob(inner, sv.soft('#F7B8D2', 0.1, -0.04), None)
    hb_band(sv, col, 5.5)
    x, y = hb_point(300, 2)
    sv.sparkle(x + 8, y - 20, 5)


def headband_stars(sv):
    col = '#A6D8F5'
    hb_band(sv, col, 6)
    for i, a in enumerate((222, 246, 270, 294, 318)):
        x, y = hb_point(a, 3)
        sv.star(x, y, 11 if i == 2 else 8.5, sv.soft('#FFE48E', 0.16, -0.05), line_of('#FFE48E'), 1.2)
    sv.sparkle(*hb_point(258, 22), r=5)
    sv.sparkle(*hb_point(284, 20), r=4)


def headband_knot(sv):
    col = '#FFE08E'
    hb_band(sv, col, 9)
    for i in range(5):
        a = 212 + i * 29
        x, y = hb_point(a)
        sv.circle(x, y, 2.4, '#FFFFFF', op=0.9)
    x, y = hb_point(270, 4)
    sv.blob([(x - 16, y - 4), (x - 4, y - 16), (x + 12, y - 14), (x + 18, y), (x + 6, y + 10), (x - 12, y + 8)],
            sv.soft(col, 0.2, -0.08), line_of(col), 1.6)
    sv.curve([(x - 8, y - 8), (x, y - 2), (x + 8, y - 8)], shade(col, -0.2), 1.2)
    sv.curve([(x - 6, y + 4), (x + 2, y), (x + 10, y + 4)], shade(col, -0.2), 1.2)


def headband_hearts(sv):
    col = '#FF9EB4'
    for d in (-1, 1):
        bx, by = hb_point(270 + d * 24)
        tip = (bx + d * 26, by - 46)
        sv.curve([(bx, by), (bx + d * 6, by - 16), (bx + d * 18, by - 30), tip], '#D98AA8', 2.4)
        sv.heart(tip[0], tip[1] - 8, 30, sv.soft(col, 0.2, -0.06), line_of(col), 1.6, rot=d * 14)
        sv.ellipse(tip[0] - 5, tip[1] - 14, 3, 2, '#FFFFFF', op=0.8)
    hb_band(sv, col, 5.5)
    sv.sparkle(0, -470, 6)


HEADBANDS = [
    ('Satin Bow', headband_bow), ('Pearl Band', headband_pearls), ('Flower Crown', headband_flowers),
    ('Golden Tiara', headband_tiara), ('Kitty Ears', headband_cat), ('Starry Band', headband_stars),
    ('Sunny Knot', headband_knot), ('Heart Boppers', headband_hearts),
]


# ---------------------------------------------------------------- necklaces
# A chain from the sides of the neck (x = +-21, y = -176) dipping to y = -134.

def chain_pts(dip=-134, side_y=-170, half=21, wide=30, n=16):
    pts = []
    for i in range(n + 1):
        t = -1 + 2.0 * i / n
        x = t * (half + (wide - half) * math.sin(math.pi * (1 - abs(t)) / 1.0) * 0.5 + (wide - half) * 0.5 * (1 - t * t))
        y = side_y + (dip - side_y) * (1 - t * t) ** 0.8
        pts.append((x, y))
    return pts


def necklace_pearls(sv):
    for (x, y) in chain_pts(-138)[1:-1]:
        sv.circle(x, y, 4.2, sv.rad([(0, '#FFFFFF'), (0.7, '#F7F0EE'), (1, '#E4D6D2')], 0.35, 0.35, 0.7), '#CDB9B6', 1.0)
        sv.circle(x - 1.3, y - 1.4, 1.2, '#FFFFFF')


def necklace_heart(sv):
    sv.curve(chain_pts(-146), '#E4B95C', 1.8)
    sv.heart(0, -136, 22, sv.soft('#FF9EB8', 0.2, -0.08), line_of('#FF9EB8'), 1.4)
    sv.ellipse(-3, -140, 2.5, 1.8, '#FFFFFF', op=0.8)
    sv.sparkle(9, -144, 3.5)


def necklace_choker(sv):
    col = '#B79BE6'
    sv.blob([(-21, -186, 'c'), (0, -182), (21, -186, 'c'), (21, -178, 'c'), (0, -174), (-21, -178, 'c')],
            sv.soft(col, 0.12, -0.06), line_of(col), 1.2)
    bow(sv, 0, -178, 0.42, '#F7A8C8', tails=False)
    sv.circle(0, -168, 3, '#FFFFFF', '#CDB9D6', 0.8)


def necklace_star(sv):
    sv.curve(chain_pts(-144), '#C9CBDA', 1.6)
    sv.curve([(0, -146), (0, -140)], '#C9CBDA', 1.6)
    sv.star(0, -130, 11, sv.soft('#A6D8F5', 0.2, -0.08), line_of('#A6D8F5'), 1.3)
    sv.sparkle(12, -138, 4)


def necklace_daisies(sv):
    sv.curve(chain_pts(-140), '#8FD3AE', 2)
    for (x, y) in chain_pts(-140, n=8)[1:-1]:
        daisy(sv, x, y, 8.5, '#FFFFFF', '#FFD36E')


def necklace_layers(sv):
    gold = '#EBC061'
    sv.curve(chain_pts(-156, half=21, wide=24), gold, 1.4)
    sv.curve(chain_pts(-140, half=21, wide=30), gold, 1.4)
    sv.curve(chain_pts(-120, half=21, wide=36), gold, 1.4)
    for (x, y, r) in ((0, -151, 3.5), (0, -134, 5), (0, -112, 7)):
        sv.circle(x, y, r, sv.soft(gold, 0.2, -0.08), line_of(gold), 1.0)
    sv.sparkle(4, -114, 3)


def necklace_gems(sv):
    col = '#9FE3C8'
    pts = chain_pts(-148)
    sv.curve(pts, '#E4B95C', 1.8)
    for i, (x, y) in enumerate(chain_pts(-150, n=10)[2:-2]):
        r = 5.5 if i == 3 else 4.2
        sv.blob([(x, y - r), (x + r * 0.8, y), (x, y + r * 1.4), (x - r * 0.8, y)], sv.soft(col, 0.2, -0.08), line_of(col), 1.0)
    sv.blob([(0, -146), (8, -136), (0, -120), (-8, -136)], sv.soft('#F7A8C8', 0.2, -0.08), line_of('#F7A8C8'), 1.2)
    sv.sparkle(-3, -136, 3.5)


def necklace_butterfly(sv):
    for (x, y) in chain_pts(-142, n=22)[1:-1]:
        sv.circle(x, y, 1.8, '#D6C2F4')
    col = '#C9A8EE'
    x, y = 0, -134
    for s in (1, -1):
        sv.blob([(x, y), (x + 15 * s, y - 12), (x + 17 * s, y - 2), (x + 4 * s, y + 2)], sv.soft(col, 0.2, -0.06), line_of(col), 1.1)
        sv.blob([(x, y + 1), (x + 11 * s, y + 4), (x + 9 * s, y + 13), (x + 2 * s, y + 8)], sv.soft('#F7A8C8', 0.16, -0.06), line_of('#F7A8C8'), 1.1)
    sv.ellipse(x, y + 1, 2, 7, '#8C6FB8')
    sv.sparkle(14, -146, 3.5)


NECKLACES = [
    ('Pearl Strand', necklace_pearls), ('Sweet Heart', necklace_heart), ('Velvet Choker', necklace_choker),
    ('Wishing Star', necklace_star), ('Daisy Chain', necklace_daisies), ('Golden Layers', necklace_layers),
    ('Mint Gems', necklace_gems), ('Butterfly', necklace_butterfly),
]


# ---------------------------------------------------------------- bracelets
# Around her right wrist (viewer's left), centred at (-98, 37), tilted with the forearm.

BR_C, BR_TILT = (-98.0, 37.0), 10.0


def _band_pts(rx=10.5, ry=4.2, n=12):
    """Points along the front half of the band (the side facing us)."""
    out = []
    for i in range(n + 1):
        a = math.radians(180 - 180.0 * i / n)
        out.append((BR_C[0] + rx * math.cos(a), BR_C[1] + ry * math.sin(a)))
    return rotate_pts(out, BR_TILT, BR_C[0], BR_C[1])


def bracelet_beads(sv, cols, r=3.2, n=7):
    for i, (x, y) in enumerate(_band_pts(n=n - 1)):
        c = cols[i % len(cols)]
        sv.circle(x, y, r, sv.rad([(0, light(c, 0.3)), (1, c)], 0.35, 0.35, 0.7), line_of(c), 0.9)


def bracelet_pearl(sv):
    bracelet_beads(sv, ['#FFFFFF'], 3.4, 7)


def bracelet_bangle(sv):
    pts = _band_pts()
    sv.curve(pts, line_of('#F0C468'), 6.4)
    sv.curve(pts, '#F4CD76', 4.4)
    sv.curve(pts[3:9], '#FFF2C6', 1.4)
    sv.sparkle(pts[6][0], pts[6][1], 3)


def bracelet_charms(sv):
    pts = _band_pts()
    sv.curve(pts, '#E4B95C', 1.6)
    for i, c in ((3, '#FF9EB8'), (6, '#C9A8EE'), (9, '#9FE3C8')):
        x, y = pts[i]
        sv.heart(x, y + 5, 9, sv.soft(c, 0.2, -0.06), line_of(c), 0.9)


def bracelet_friendship(sv):
    pts = _band_pts()
    for k, c in enumerate(('#F7A8C8', '#A6D8F5', '#FFE48E')):
        sv.curve(shift(pts, 0, -2 + 2 * k), c, 2.2)
    for i in range(1, 12, 2):
        x, y = pts[i]
        sv.curve([(x - 1.5, y - 3), (x + 1.5, y + 3)], '#FFFFFF', 1.0, op=0.8)


def bracelet_tennis(sv):
    pts = _band_pts(n=8)
    sv.curve(pts, '#D6D8E6', 2)
    for x, y in pts:
        sv.blob([(x, y - 2.8), (x + 2.8, y), (x, y + 2.8), (x - 2.8, y)], sv.soft('#E6F4FF', 0.2, -0.1), '#9DB4CC', 0.8)
    sv.sparkle(pts[4][0], pts[4][1] - 1, 3.5)


def bracelet_flowers(sv):
    pts = _band_pts(n=5)
    sv.curve(_band_pts(), '#9FE3C8', 1.8)
    for i, (x, y) in enumerate(pts):
        daisy(sv, x, y, 6.5, ('#FFFFFF', '#F7B8D2', '#FFF1A8')[i % 3], '#FFB870')


def bracelet_star(sv):
    pts = _band_pts()
    sv.curve(pts, '#C9CBDA', 1.6)
    x, y = pts[6]
    sv.star(x, y + 6, 6.5, sv.soft('#FFE48E', 0.16, -0.06), line_of('#FFE48E'), 1.0)
    bracelet_beads(sv, ['#A6D8F5'], 1.8, 5)


def bracelet_ribbon(sv):
    pts = _band_pts()
    sv.curve(pts, line_of('#F7A8C8'), 5.4)
    sv.curve(pts, '#F7B8D2', 3.6)
    x, y = pts[6]
    bow(sv, x, y + 1, 0.36, '#F7A8C8', tails=True)


BRACELETS = [
    ('Pearl Bracelet', bracelet_pearl), ('Golden Bangle', bracelet_bangle), ('Heart Charms', bracelet_charms),
    ('Friendship Braid', bracelet_friendship), ('Crystal Line', bracelet_tennis), ('Daisy Beads', bracelet_flowers),
    ('Lucky Star', bracelet_star), ('Ribbon Bow', bracelet_ribbon),
]


# ---------------------------------------------------------------- build

def _simple(save, folder, stem, items, extra=None):
    out = []
    for i, it in enumerate(items):
        name, fn = it[0], it[1]
        sv = Svg()
        fn(sv)
        e = save(sv, '%s/%s_%02d.svg' % (folder, stem, i + 1))
        e['name'] = name
        out.append(e)
    return out


def build(cats, save, union_box):
    cats['dresses'] = _simple(save, 'dresses', 'dress', DRESSES)
    hair = []
    for i, (name, fn, col) in enumerate(figure.HAIR_STYLES):
        sv = Svg()
        fn(sv, col)
        e = save(sv, 'hair/hair_%02d.svg' % (i + 1))
        e['name'] = name
        hair.append(e)
    cats['hair'] = hair
    cats['shoes'] = _simple(save, 'shoes', 'shoes', SHOES)
    icons = []
    for i, (name, fn, kind, tint) in enumerate(SHOES):
        sv = Svg()
        shoe_icon(sv, kind)
        e = save(sv, 'icons/shoes_icon_%02d.svg' % (i + 1), margin=4)
        icons.append({'file': e['file'], 'size': e['size'], 'tint': tint, 'name': name})
    cats['shoeIcons'] = icons
    cats['bags'] = _simple(save, 'bags', 'bag', BAGS)
    # eye colours share one placement: every picture has the same box
    svs = []
    for name, col in EYES:
        sv = Svg()
        figure.eyes(sv, col)
        svs.append(sv)
    box = union_box(svs)
    eyes, icons = [], []
    for i, ((name, col), sv) in enumerate(zip(EYES, svs)):
        e = save(sv, 'eyeballs/eyes_%02d.svg' % (i + 1), box=box)
        e['name'] = name
        e['iris'] = col
        eyes.append(e)
        ic = Svg()
        figure.eye_icon(ic)
        ie = save(ic, 'icons/eyeball_icon_%02d.svg' % (i + 1), margin=4)
        icons.append({'file': ie['file'], 'size': ie['size'], 'tint': col, 'name': name})
    cats['eyeballs'] = eyes
    cats['eyeballIcons'] = icons
    cats['headbands'] = _simple(save, 'headbands', 'headband', HEADBANDS)
    cats['necklaces'] = _simple(save, 'necklaces', 'necklace', NECKLACES)
    cats['bracelets'] = _simple(save, 'bracelets', 'bracelet', BRACELETS)
