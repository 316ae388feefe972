"""Backdrops behind the character and the full-screen splash, menu and
loading backgrounds."""

import math

from svgkit import Svg, shade, light, line_of, mix, rotate_pts, star_pts, heart_pts, ellipse_pts

# Backdrops: 600 x 1100 px, centred on the world origin (x -300..300, y -550..550
# in character pixels).  The character's feet rest on the floor near y = 460.
BX, BY, BW, BH = -300, -550, 600, 1100


class Rng:
    """A tiny fixed generator so the scatter patterns never change."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uni(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


PASTELS = ['#F7A8C8', '#C9A8EE', '#9FE3C8', '#FFC8A2', '#A6D8F5', '#FFEA9E']


def balloon(sv, x, y, r, col, string_to=None):
    ln = line_of(col)
    if string_to:
        sv.curve([(x, y + r * 1.2), (x + 8, y + r * 1.2 + 40), (x - 6, y + r * 1.2 + 90), string_to], '#FFFFFF', 2.2, op=0.8)
    sv.blob([(x, y - r * 1.15), (x + r, y - r * 0.3), (x + r * 0.7, y + r * 0.8), (x, y + r * 1.18), (x - r * 0.7, y + r * 0.8),
             (x - r, y - r * 0.3)], sv.rad([(0, light(col, 0.22)), (0.6, col), (1, shade(col, -0.08))], 0.38, 0.32, 0.75), ln, 2.4)
    sv.blob([(x - 6, y + r * 1.15), (x + 6, y + r * 1.15), (x + 8, y + r * 1.3, 'c'), (x - 8, y + r * 1.3, 'c')], col, ln, 1.8)
    sv.ellipse(x - r * 0.38, y - r * 0.45, r * 0.16, r * 0.3, '#FFFFFF', op=0.7, rot=24)


def flower(sv, x, y, r, col, petals=5, centre='#FFE08A', rot=0):
    ln = line_of(col)
    for k in range(petals):
        a = math.radians(rot + k * 360.0 / petals)
        sv.circle(x + math.cos(a) * r * 0.58, y + math.sin(a) * r * 0.58, r * 0.5, sv.soft(col, 0.16, -0.06), ln, 1.6)
    sv.circle(x, y, r * 0.34, sv.soft(centre, 0.15, -0.1), line_of(centre), 1.4)
    sv.circle(x - r * 0.1, y - r * 0.1, r * 0.1, '#FFFFFF', op=0.7)


def leaf(sv, x, y, l, ang, col='#8FD6AE'):
    pts = rotate_pts([(x, y, 'c'), (x + l * 0.5, y - l * 0.28), (x + l, y, 'c'), (x + l * 0.5, y + l * 0.28)], ang, x, y)
    sv.blob(pts, sv.soft(col, 0.12, -0.08), line_of(col), 1.6)
    a = math.radians(ang)
    sv.curve([(x, y), (x + math.cos(a) * l * 0.8, y + math.sin(a) * l * 0.8)], shade(col, -0.15), 1.2, op=0.6)


def confetti(sv, rng, n, x0, y0, x1, y1, size=6, op=0.8):
    for i in range(n):
        x, y = rng.uni(x0, x1), rng.uni(y0, y1)
        c = rng.pick(PASTELS)
        k = i % 4
        if k == 0:
            sv.circle(x, y, size * 0.5, c, op=op)
        elif k == 1:
            sv.rect(x, y, size * 1.4, size * 0.6, size * 0.3, c, op=op)
        elif k == 2:
            sv.star(x, y, size * 0.8, c, op=op)
        else:
            sv.heart(x, y, size * 1.4, c, op=op)


def twinkles(sv, rng, n, x0, y0, x1, y1, r0=5, r1=12, op=0.9):
    for i in range(n):
        sv.sparkle(rng.uni(x0, x1), rng.uni(y0, y1), rng.uni(r0, r1), '#FFFFFF', op)


# ---------------------------------------------------------------- backdrops

def backdrop_party(sv):
    rng = Rng(11)
    sv.rect(BX, BY, BW, BH, 0, sv.lin([(0, '#D7C2F4'), (0.55, '#F6C6DF'), (1, '#F9D8E6')]))
    # soft stage lights
    for x, c in ((-200, '#FFFFFF'), (0, '#FFF4D8'), (200, '#FFFFFF')):
        sv.poly([(x - 20, -550), (x + 20, -550), (x + 170, 380), (x - 170, 380)], c, op=0.16)
    # garlands of bunting
    for row, (y, sag) in enumerate(((-470, 50), (-400, 60))):
        pts = [(-320 + i * 40, y + sag * (1 - ((i * 40 - 320) / 320.0) ** 2)) for i in range(17)]
        sv.curve(pts, '#FFFFFF', 2.4, op=0.9)
        for i in range(16):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            mx = (x0 + x1) / 2
            c = PASTELS[(i + row * 3) % len(PASTELS)]
            sv.poly([(x0 + 3, y0 + 1), (x1 - 3, y1 + 1), (mx, (y0 + y1) / 2 + 34)], sv.soft(c, 0.12, -0.06), line_of(c), 1.6)
    # balloons in bunches at the sides
    for (x, y, r, c) in ((-250, -180, 46, '#F7A8C8'), (-200, -250, 40, '#A6D8F5'), (-268, -290, 36, '#FFEA9E'),
                         (-210, -120, 34, '#C9A8EE'), (250, -200, 46, '#9FE3C8'), (205, -270, 40, '#F7A8C8'),
                         (268, -310, 34, '#FFC8A2'), (214, -140, 36, '#A6D8F5')):
        side = -1 if x < 0 else 1
        balloon(sv, x, y, r, c, (side * 236, 60))
    sv.blob([(-250, 50), (-222, 50), (-226, 70, 'c'), (-246, 70, 'c')], '#F49CC0', line_of('#F49CC0'), 1.6)
    sv.blob([(222, 50), (250, 50), (246, 70, 'c'), (226, 70, 'c')], '#F49CC0', line_of('#F49CC0'), 1.6)
    # stage floor
    sv.rect(BX, 360, BW, 190, 0, sv.lin([(0, '#F5B4D0'), (1, '#E59ABE')]))
    sv.rect(BX, 356, BW, 14, 0, '#FFFFFF', op=0.6)
    for i in range(-4, 5):
        sv.poly([(i * 70 - 2, 370), (i * 70 + 2, 370), (i * 140 + 3, 550), (i * 140 - 3, 550)], '#FFFFFF', op=0.18)
    sv.ellipse(0, 456, 190, 40, sv.rad([(0, '#FFFFFF', 0.55), (1, '#FFFFFF', 0)]))
    confetti(sv, rng, 70, -290, -360, 290, 340, 7, 0.75)
    twinkles(sv, rng, 18, -280, -540, 280, 340)


def backdrop_white_glass(sv):
    rng = Rng(23)
    sv.rect(BX, BY, BW, BH, 0, sv.lin([(0, '#EEF2FB'), (0.6, '#FBFBFF'), (1, '#F4F1FA')]))
    # tall glass panes with sky behind
    for i, x in enumerate((-280, -88, 104)):
        w = 176
        sv.rect(x, -500, w, 800, 40, sv.lin([(0, '#CFE8FA'), (0.6, '#E8F4FD'), (1, '#F6FAFF')]), '#C8D2E6', 6)
        # clouds
        for (cx, cy, r) in ((x + 60, -380 + i * 70, 30), (x + 96, -390 + i * 70, 38), (x + 132, -376 + i * 70, 26)):
            sv.circle(cx, cy, r, '#FFFFFF', op=0.9)
        sv.rect(x + 20, -376 + i * 70, 120, 22, 11, '#FFFFFF', op=0.9)
        # glass reflections
        sv.poly([(x + 20, -420), (x + 70, -480), (x + 90, -480), (x + 30, -400)], '#FFFFFF', op=0.55)
        sv.poly([(x + 40, 200), (x + 150, 60), (x + 164, 80), (x + 60, 230)], '#FFFFFF', op=0.45)
        sv.rect(x + w / 2 - 3, -500, 6, 800, 0, '#C8D2E6', op=0.6)
    # a glossy floor with soft tiles
    sv.rect(BX, 330, BW, 220, 0, sv.lin([(0, '#F3EFF8'), (1, '#E6E0F0')]))
    sv.rect(BX, 326, BW, 10, 0, '#D8D2E6')
    for i in range(-5, 6):
        sv.poly([(i * 60 - 1.5, 336), (i * 60 + 1.5, 336), (i * 130 + 3, 550), (i * 130 - 3, 550)], '#FFFFFF', op=0.8)
    for y in (380, 440, 510):
        sv.rect(BX, y, BW, 3, 0, '#FFFFFF', op=0.8)
    sv.ellipse(0, 456, 200, 44, sv.rad([(0, '#FFFFFF', 0.9), (1, '#FFFFFF', 0)]))
    # pastel hanging lamps
    for x, c in ((-200, '#F7A8C8'), (200, '#C9A8EE')):
        sv.curve([(x, -550), (x, -470)], '#C8D2E6', 2)
        sv.blob([(x - 30, -440, 'c'), (x - 20, -470), (x + 20, -470), (x + 30, -440, 'c')], sv.soft(c, 0.12, -0.06), line_of(c), 2)
        sv.ellipse(x, -426, 40, 20, sv.rad([(0, '#FFF8D8', 0.8), (1, '#FFF8D8', 0)]))
    twinkles(sv, rng, 22, -290, -520, 290, 320, 5, 13)


def backdrop_flower_top(sv):
    rng = Rng(37)
    sv.rect(BX, BY, BW, BH, 0, sv.lin([(0, '#E7F8EF'), (0.6, '#F6FBF1'), (1, '#FFF4E8')]))
    # soft polka pattern
    for r, y in enumerate(range(-520, 360, 70)):
        for i in range(-5, 6):
            x = i * 64 + (32 if r % 2 else 0)
            sv.circle(x, y, 7, '#FFFFFF', op=0.8)
    # hanging vines
    for k, x0 in enumerate(range(-270, 300, 60)):
        ln = 140 + (k * 53) % 150
        sv.curve([(x0, -560), (x0 + 10, -560 + ln * 0.5), (x0 - 6, -560 + ln)], '#7CCB9E', 3)
        for j in range(1, 5):
            t = j / 5.0
            leaf(sv, x0 + (4 if j % 2 else -4), -560 + ln * t, 22, 30 if j % 2 else 150)
        flower(sv, x0 - 6, -560 + ln + 10, 14, PASTELS[k % 6], 5, '#FFE08A', k * 20)
    # a thick garland of blooms across the top
    for i in range(13):
        x = -300 + i * 50
        y = -520 + 26 * math.sin(i * 1.3)
        leaf(sv, x - 10, y + 24, 34, 120 + 40 * math.sin(i))
        leaf(sv, x + 6, y + 20, 30, 60 + 30 * math.cos(i))
    for i in range(12):
        x = -280 + i * 51
        y = -510 + 22 * math.sin(i * 2.1)
        flower(sv, x, y, 28 + 6 * (i % 3), PASTELS[(i * 2) % 6], 5 + i % 2, '#FFE08A', i * 13)
    # lawn
    sv.blob([(-320, 360), (-150, 340), (0, 350), (150, 338), (320, 356), (320, 560, 'c'), (-320, 560, 'c')],
            sv.lin([(0, '#BDEBCF'), (1, '#9FDDBA')]), line_of('#BDEBCF'), 2)
    for i in range(18):
        x, y = rng.uni(-290, 290), rng.uni(380, 540)
        if abs(x) < 90 and 420 < y < 500:
            continue
        flower(sv, x, y, rng.uni(8, 13), rng.pick(['#FFFFFF', '#F7A8C8', '#FFEA9E']), 5, '#FFC36E', rng.uni(0, 70))
    sv.ellipse(0, 458, 150, 30, sv.rad([(0, '#7FC7A0', 0.35), (1, '#7FC7A0', 0)]))
    twinkles(sv, rng, 14, -280, -300, 280, 320)


def backdrop_flower_side(sv):
    rng = Rng(41)
    sv.rect(BX, BY, BW, BH, 0, sv.lin([(0, '#FFE2D4'), (0.6, '#FCEAF1'), (1, '#F6E4F4')]))
    # arch
    sv.blob([(-200, 360, 'c'), (-200, -260), (-140, -400), (0, -450), (140, -400), (200, -260), (200, 360, 'c')],
            sv.lin([(0, '#FFF6FA'), (1, '#FBEAF4')]), '#F4CFE0', 8)
    sv.blob([(-170, 360, 'c'), (-170, -250), (-120, -370), (0, -414), (120, -370), (170, -250), (170, 360, 'c')],
            None, '#FFFFFF', 4, op=0.9)
    # falling petals
    for i in range(26):
        x, y = rng.uni(-290, 290), rng.uni(-540, 300)
        c = rng.pick(['#F7A8C8', '#FFC8A2', '#FFFFFF'])
        sv.ellipse(x, y, 7, 4, c, op=0.85, rot=rng.uni(0, 180))
    # floor
    sv.rect(BX, 350, BW, 200, 0, sv.lin([(0, '#F6D3E2'), (1, '#EDBFD4')]))
    sv.rect(BX, 346, BW, 10, 0, '#FFFFFF', op=0.7)
    sv.ellipse(0, 456, 170, 36, sv.rad([(0, '#FFFFFF', 0.5), (1, '#FFFFFF', 0)]))
    # flower bushes up both sides
    for side in (-1, 1):
        for j in range(9):
            y = 420 - j * 90
            x = side * (270 - (j % 2) * 22)
            sv.circle(x, y, 70 - j * 3, sv.soft('#A8E3C2', 0.1, -0.08), line_of('#A8E3C2'), 2)
        for j in range(13):
            y = 440 - j * 62
            x = side * (250 - (j % 3) * 24)
            leaf(sv, x, y, 34, 200 if side > 0 else -20)
            flower(sv, x + side * 10, y - 20, 24 + (j % 3) * 4, PASTELS[(j + (3 if side > 0 else 0)) % 6], 5, '#FFE08A', j * 17)
    twinkles(sv, rng, 16, -220, -520, 220, 320)


BACKDROPS = [('party', backdrop_party), ('white_glass', backdrop_white_glass), ('flower_top', backdrop_flower_top),
             ('flower_side', backdrop_flower_side)]


# ---------------------------------------------------------------- full-screen backgrounds (1080 x 1920)

SW, SH = 1080, 1920


def rays(sv, cx, cy, n, r, col, op):
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        sv.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                col, op=op)


def dress_silhouette(sv, x, y, s, col):
    ln = line_of(col)
    sv.curve([(x, y - 40 * s), (x, y - 60 * s), (x + 10 * s, y - 66 * s), (x + 14 * s, y - 58 * s)], '#FFFFFF', 4 * s)
    sv.blob([(x, y - 30 * s), (x + 20 * s, y - 36 * s), (x + 26 * s, y), (x + 20 * s, y + 20 * s, 'c'), (x + 62 * s, y + 120 * s, 'c'),
             (x, y + 128 * s), (x - 62 * s, y + 120 * s, 'c'), (x - 20 * s, y + 20 * s, 'c'), (x - 26 * s, y), (x - 20 * s, y - 36 * s)],
            sv.soft(col, 0.14, -0.06), ln, 3 * s)
    sv.curve([(x - 22 * s, y + 20 * s), (x, y + 24 * s), (x + 22 * s, y + 20 * s)], '#FFFFFF', 4 * s)
    sv.sparkle(x + 26 * s, y + 70 * s, 10 * s)


def screen_splash(sv):
    rng = Rng(5)
    sv.rect(0, 0, SW, SH, 0, sv.lin([(0, '#F9C3DC'), (0.5, '#E6C8F6'), (1, '#C7D8FA')]))
    rays(sv, 540, 760, 24, 1600, '#FFFFFF', 0.12)
    sv.circle(540, 760, 520, sv.rad([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)]))
    # big heart frame in the middle (the title label goes on it)
    sv.heart(540, 760, 620, sv.rad([(0, '#FFF5FA'), (0.8, '#FBD9EA'), (1, '#F4B6D2')], 0.5, 0.4, 0.65), '#F29CC4', 10)
    sv.heart(540, 760, 560, None, '#FFFFFF', 6, op=0.8)
    for i in range(14):
        a = math.radians(i * 360 / 14.0)
        sv.circle(540 + 330 * math.cos(a), 760 + 320 * math.sin(a), 10, '#FFFFFF', op=0.9)
    dress_silhouette(sv, 330, 1180, 1.4, '#C9A8EE')
    dress_silhouette(sv, 750, 1180, 1.4, '#9FE3C8')
    dress_silhouette(sv, 540, 1230, 1.8, '#F7A8C8')
    for i in range(40):
        x, y = rng.uni(20, 1060), rng.uni(20, 1900)
        if 180 < x < 900 and 400 < y < 1500:
            continue
        k = i % 3
        c = rng.pick(PASTELS)
        if k == 0:
            sv.heart(x, y, rng.uni(30, 60), '#FFFFFF', None, op=0.7)
        elif k == 1:
            sv.star(x, y, rng.uni(14, 26), c, line_of(c), 2, op=0.9)
        else:
            sv.sparkle(x, y, rng.uni(14, 30))
    # soft floor glow at the bottom
    sv.ellipse(540, 1920, 700, 260, sv.rad([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)]))


def screen_menu(sv):
    rng = Rng(9)
    sv.rect(0, 0, SW, SH, 0, sv.lin([(0, '#FCE4EF'), (1, '#EFE2FA')]))
    # striped wallpaper
    for i in range(0, 14):
        sv.rect(i * 80, 0, 40, 1460, 0, '#FFFFFF', op=0.45)
    # arched window with sky
    sv.blob([(300, 1000, 'c'), (300, 420), (360, 300), (540, 240), (720, 300), (780, 420), (780, 1000, 'c')],
            sv.lin([(0, '#BFE2FA'), (1, '#F2F8FF')]), '#F4C3DA', 14)
    for (x, y, r) in ((420, 520, 40), (470, 500, 54), (530, 520, 40), (640, 700, 30), (680, 684, 42), (724, 704, 30)):
        sv.circle(x, y, r, '#FFFFFF', op=0.95)
    sv.rect(534, 250, 12, 750, 0, '#F4C3DA')
    sv.rect(300, 620, 480, 12, 0, '#F4C3DA')
    # clothes rails with dresses on both sides
    for side, x0 in ((-1, 40), (1, 800)):
        sv.rect(x0, 560, 240, 12, 6, '#E4B95C', line_of('#E4B95C'), 2)
        for k in range(3):
            x = x0 + 40 + k * 80
            dress_silhouette(sv, x, 650, 0.9, PASTELS[(k * 2 + (1 if side > 0 else 0)) % 6])
    # stage and curtains
    for side in (-1, 1):
        x = 0 if side < 0 else SW
        pts = [(x, 0, 'c'), (x - side * -220, 0, 'c'), (x + side * -150, 300), (x + side * -110, 700), (x + side * -60, 1200),
               (x, 1460, 'c')]
        sv.blob(pts, sv.lin([(0, '#F6A9CC'), (1, '#E58DB8')], 0, 0, 1, 0), '#D27CA6', 4)
        for k in range(3):
            sv.curve([(x - side * (40 + k * 50), 0), (x - side * (30 + k * 36), 600), (x - side * (14 + k * 14), 1300)],
                     '#D27CA6', 3, op=0.5)
    sv.rect(0, 0, SW, 110, 0, sv.lin([(0, '#F29CC4'), (1, '#F6B4D2')]), '#D27CA6', 4)
    for i in range(14):
        sv.circle(40 + i * 77, 110, 26, '#F6B4D2', '#D27CA6', 3)
    sv.rect(0, 1440, SW, 480, 0, sv.lin([(0, '#F9C9DF'), (1, '#EDB2CF')]))
    sv.rect(0, 1432, SW, 24, 0, '#FFFFFF', op=0.8)
    sv.ellipse(540, 1600, 420, 90, sv.rad([(0, '#FFFFFF', 0.7), (1, '#FFFFFF', 0)]))
    for i in range(24):
        sv.sparkle(rng.uni(40, 1040), rng.uni(140, 1400), rng.uni(10, 24))


def screen_loading(sv):
    rng = Rng(13)
    sv.rect(0, 0, SW, SH, 0, sv.lin([(0, '#D9C8F7'), (0.5, '#F5CFE4'), (1, '#FFE1D2')]))
    rays(sv, 540, 860, 30, 1700, '#FFFFFF', 0.1)
    # vanity mirror with bulbs
    sv.ellipse(540, 820, 330, 400, sv.soft('#F7C9DC', 0.06, -0.06), '#E59ABE', 8)
    sv.ellipse(540, 820, 280, 350, sv.lin([(0, '#E6F4FD'), (1, '#FFFFFF')]), '#FFFFFF', 8)
    sv.poly([(380, 640), (480, 520), (520, 540), (410, 680)], '#FFFFFF', op=0.8)
    sv.poly([(600, 1080), (700, 960), (720, 990), (630, 1110)], '#FFFFFF', op=0.7)
    for i in range(16):
        a = math.radians(i * 360 / 16.0 - 90)
        x, y = 540 + 330 * math.cos(a), 820 + 400 * math.sin(a)
        sv.circle(x, y, 26, sv.rad([(0, '#FFFFFF'), (1, '#FFF1B8')]), '#F2C86E', 3)
    # table with make-up
    sv.rect(100, 1280, 880, 60, 26, sv.soft('#F6B4D2', 0.1, -0.06), '#D27CA6', 4)
    sv.rect(160, 1340, 760, 420, 30, sv.soft('#F9C9DF', 0.1, -0.06), '#D27CA6', 4)
    for x in (280, 800):
        sv.rect(x - 60, 1400, 120, 60, 20, '#FFFFFF', '#E4A7C6', 4)
        sv.circle(x, 1430, 10, '#F2C86E')
    # lipstick, perfume, compact on the table
    sv.rect(300, 1160, 50, 120, 12, '#FFF0F6', '#E4A7C6', 4)
    sv.blob([(306, 1160, 'c'), (306, 1110), (344, 1090, 'c'), (344, 1160, 'c')], '#F27FAE', line_of('#F27FAE'), 4)
    sv.rect(680, 1170, 110, 110, 30, sv.lin([(0, '#E8DBFA'), (1, '#C9A8EE')]), line_of('#C9A8EE'), 4)
    sv.rect(712, 1130, 46, 44, 10, '#F2C86E', line_of('#F2C86E'), 4)
    sv.ellipse(480, 1262, 80, 22, '#FFC8A2', line_of('#FFC8A2'), 4)
    sv.ellipse(480, 1250, 80, 22, sv.soft('#FFD8BC', 0.1, -0.05), line_of('#FFC8A2'), 4)
    for i in range(30):
        x, y = rng.uni(20, 1060), rng.uni(20, 1900)
        if 180 < x < 900 and 380 < y < 1780:
            continue
        sv.sparkle(x, y, rng.uni(12, 28))
        if i % 3 == 0:
            sv.heart(rng.uni(40, 1040), rng.uni(1780, 1900), 40, '#FFFFFF', None, op=0.6)


SCREENS = [('splash', screen_splash), ('menu', screen_menu), ('loading', screen_loading)]


def build(man, save):
    bd = {}
    for name, fn in BACKDROPS:
        sv = Svg()
        fn(sv)
        bd[name] = save(sv, 'backdrops/%s.svg' % name, box=(BX, BY, BW, BH))
    man['backdrops'] = bd
    sc = {}
    for name, fn in SCREENS:
        sv = Svg()
        fn(sv)
        e = save(sv, 'backdrops/%s.svg' % name, box=(0, 0, SW, SH))
        sc[name] = {'file': e['file'], 'size': e['size']}
    man['screens'] = sc
