"""Interface pictures (sized for the 1080 x 1920 canvas), particle pictures
and the six avatar portraits."""

import math

from svgkit import Svg, shade, light, line_of, mix, sym, mirror, rotate_pts, ellipse_pts, star_pts, heart_pts
import figure
import makeup

PINK, LILAC, MINT, PEACH, SKY, LEMON, GOLD = '#F59CC4', '#BFA0EE', '#8EDDC0', '#FFBE98', '#9ED2F4', '#FFE48E', '#F4C66A'


# ---------------------------------------------------------------- basic pieces

def pill(sv, x, y, w, h, col, depth=10):
    """A glossy rounded button with a darker lip underneath."""
    r = h / 2.0
    ln = line_of(col)
    sv.rect(x, y + depth, w, h - depth, r, shade(col, -0.18), ln, 3)
    sv.rect(x, y, w, h - depth, r, sv.lin([(0, light(col, 0.16)), (0.55, col), (1, shade(col, -0.05))]), ln, 3)
    sv.rect(x + r * 0.5, y + 8, w - r, (h - depth) * 0.34, (h - depth) * 0.17, '#FFFFFF', op=0.45)
    sv.sparkle(x + w - r * 0.9, y + (h - depth) * 0.3, h * 0.1)


def shadowed_card(sv, x, y, w, h, r, fill, edge, sw=6, shadow=14):
    for k in range(4):
        g = shadow * (1 - k / 4.0)
        sv.rect(x - g * 0.3, y + g * 0.6, w + g * 0.6, h + g * 0.4, r + g * 0.5, '#7A5A8E', op=0.05 + 0.02 * k)
    sv.rect(x, y, w, h, r, fill, edge, sw)


def round_badge(sv, cx, cy, r, col, ring='#FFFFFF'):
    ln = line_of(col)
    sv.circle(cx, cy + r * 0.06, r, shade(col, -0.18), ln, 3)
    sv.circle(cx, cy, r, sv.rad([(0, light(col, 0.2)), (0.7, col), (1, shade(col, -0.06))], 0.4, 0.35, 0.7), ln, 3)
    sv.circle(cx, cy, r * 0.86, None, ring, 3, op=0.8)
    sv.ellipse(cx - r * 0.25, cy - r * 0.5, r * 0.42, r * 0.18, '#FFFFFF', op=0.4, rot=-20)


# ---------------------------------------------------------------- glyphs (white, centred at 0,0, about 100 across)

def g_dress(sv, s=1.0, col='#FFFFFF', line=None):
    pts = [(0, -28 * s), (12 * s, -34 * s), (16 * s, -50 * s, 'c'), (22 * s, -48 * s, 'c'), (22 * s, -22 * s), (16 * s, -2 * s),
           (44 * s, 48 * s, 'c'), (0, 54 * s), (-44 * s, 48 * s, 'c'), (-16 * s, -2 * s), (-22 * s, -22 * s), (-22 * s, -48 * s, 'c'),
           (-16 * s, -50 * s, 'c'), (-12 * s, -34 * s)]
    sv.blob(pts, col, line, 3)
    sv.curve([(-17 * s, -4 * s), (0, 0), (17 * s, -4 * s)], line or shade(col, -0.2), 3 * s, op=0.8)


def g_lipstick(sv, s=1.0, col='#FFFFFF', line=None):
    d = shade(col, -0.12)
    sv.rect(-16 * s, 8 * s, 32 * s, 46 * s, 6 * s, col, line, 3)
    sv.rect(-12 * s, -14 * s, 24 * s, 24 * s, 4 * s, d, line, 3)
    sv.blob([(-9 * s, -14 * s, 'c'), (-9 * s, -40 * s), (9 * s, -56 * s, 'c'), (9 * s, -14 * s, 'c')], col, line, 3)


def g_brush(sv, s=1.0, col='#FFFFFF', line=None):
    sv.blob([(-5 * s, 0, 'c'), (5 * s, 0, 'c'), (7 * s, 50 * s), (0, 56 * s), (-7 * s, 50 * s)], col, line, 3)
    sv.rect(-9 * s, -14 * s, 18 * s, 16 * s, 4 * s, shade(col, -0.12), line, 3)
    sv.blob([(-9 * s, -12 * s, 'c'), (-18 * s, -34 * s), (0, -56 * s), (18 * s, -34 * s), (9 * s, -12 * s, 'c')], col, line, 3)


def g_hair(sv, s=1.0, col='#FFFFFF', line=None):
    sv.blob([(0, -50 * s), (38 * s, -40 * s), (50 * s, -6 * s), (50 * s, 50 * s, 'c'), (-50 * s, 50 * s, 'c'), (-50 * s, -6 * s),
             (-38 * s, -40 * s)], col, line, 3)
    sv.blob([(0, -18 * s), (26 * s, -14 * s), (30 * s, 14 * s), (18 * s, 34 * s), (0, 40 * s), (-18 * s, 34 * s), (-30 * s, 14 * s),
             (-26 * s, -14 * s)], '#FFE9DF')
    sv.blob([(-34 * s, -10 * s), (-20 * s, -36 * s), (20 * s, -36 * s), (34 * s, -10 * s), (16 * s, -18 * s), (0, -8 * s, 'c'),
             (-16 * s, -18 * s)], col)
    for x in (-12, 12):
        sv.circle(x * s, 12 * s, 3.5 * s, '#8C7A96')
    sv.curve([(-5 * s, 24 * s), (0, 27 * s), (5 * s, 24 * s)], '#E58AA8', 2.5 * s)
    sv.circle(-40 * s, -34 * s, 8 * s, '#F7A8C8')


def g_shoe(sv, s=1.0, col='#FFFFFF', line=None):
    sv.blob([(-46 * s, -30 * s), (-36 * s, -32 * s), (-22 * s, 0), (20 * s, 8 * s), (46 * s, 20 * s), (44 * s, 30 * s, 'c'), (-10 * s, 28 * s),
             (-36 * s, 10 * s), (-46 * s, 0, 'c')], col, line, 3)
    sv.blob([(-42 * s, 4 * s), (-34 * s, 4 * s), (-36 * s, 40 * s, 'c'), (-40 * s, 40 * s, 'c')], col, line, 3)


def g_bag(sv, s=1.0, col='#FFFFFF', line=None):
    sv.curve([(-20 * s, -10 * s), (-16 * s, -44 * s), (16 * s, -44 * s), (20 * s, -10 * s)], col, 8 * s)
    sv.blob([(-38 * s, -14 * s, 'c'), (38 * s, -14 * s, 'c'), (44 * s, 46 * s, 'c'), (-44 * s, 46 * s, 'c')], col, line, 3)
    sv.circle(0, 8 * s, 6 * s, shade(col, -0.15))


def g_eye(sv, s=1.0, col='#FFFFFF', line=None):
    pts = []
    for i in range(25):
        u = -1 + i / 12.0
        pts.append((u * 46 * s, -30 * s * (1 - u * u) ** 0.7))
    for i in range(23, 0, -1):
        u = -1 + i / 12.0
        pts.append((u * 46 * s, 26 * s * (1 - u * u) ** 0.8))
    sv.poly(pts, col, line, 3)
    sv.circle(0, -2 * s, 20 * s, shade(col, -0.25))
    sv.circle(0, -2 * s, 9 * s, shade(col, -0.5))
    sv.circle(7 * s, -10 * s, 5 * s, '#FFFFFF')


def g_headband(sv, s=1.0, col='#FFFFFF', line=None):
    pts = [(math.cos(math.radians(a)) * 44 * s, 20 * s + math.sin(math.radians(a)) * 50 * s) for a in range(200, 341, 10)]
    sv.curve(pts, col, 10 * s)
    sv.blob([(0, -30 * s), (-26 * s, -46 * s), (-30 * s, -20 * s), (0, -30 * s, 'c')], col, line, 3)
    sv.blob([(0, -30 * s), (26 * s, -46 * s), (30 * s, -20 * s), (0, -30 * s, 'c')], col, line, 3)
    sv.circle(0, -30 * s, 7 * s, shade(col, -0.12))


def g_necklace(sv, s=1.0, col='#FFFFFF', line=None):
    for i in range(13):
        a = math.radians(20 + 140 * i / 12.0)
        sv.circle(math.cos(a) * 40 * s, -30 * s + math.sin(a) * 46 * s, 5.5 * s, col)
    sv.heart(0, 30 * s, 36 * s, col, line, 3)


def g_bracelet(sv, s=1.0, col='#FFFFFF', line=None):
    sv.ellipse(0, 0, 42 * s, 22 * s, None, col, 10 * s)
    for i in range(8):
        a = math.radians(10 + 160 * i / 7.0)
        sv.circle(math.cos(a) * 42 * s, math.sin(a) * 22 * s, 7 * s, col)
    sv.star(0, 26 * s, 16 * s, col, line, 2)


def g_blush(sv, s=1.0, col='#FFFFFF', line=None):
    sv.circle(0, 0, 40 * s, None, col, 6 * s)
    sv.circle(0, 0, 28 * s, col, op=0.7)
    for k in range(3):
        x = -14 * s + k * 14 * s
        sv.curve([(x + 5 * s, -8 * s), (x - 5 * s, 8 * s)], shade(col, -0.25), 4 * s)


def g_lashes(sv, s=1.0, col='#FFFFFF', line=None):
    pts = [(u * 44 * s, 8 * s - 24 * s * (1 - u * u) ** 0.6) for u in [-1 + i / 10.0 for i in range(21)]]
    sv.curve(pts, col, 8 * s)
    for i in range(6):
        u = -0.6 + i * 0.3
        x, y = u * 44 * s, 8 * s - 24 * s * (1 - u * u) ** 0.6
        sv.curve([(x, y), (x + u * 12 * s, y - 22 * s)], col, 5 * s)


def g_brows(sv, s=1.0, col='#FFFFFF', line=None):
    for side in (1, -1):
        sv.blob([(side * 6 * s, 6 * s, 'c'), (side * 22 * s, -12 * s), (side * 48 * s, -10 * s, 'c'), (side * 24 * s, -2 * s)], col, line, 3)


GLYPHS = {'dresses': g_dress, 'hair': g_hair, 'shoes': g_shoe, 'bags': g_bag, 'eyeballs': g_eye,
          'headbands': g_headband, 'necklaces': g_necklace, 'bracelets': g_bracelet, 'blushes': g_blush,
          'eyelashes': g_lashes, 'eyebrows': g_brows, 'lipsticks': g_lipstick}
CAT_COLS = {'dresses': PINK, 'hair': PEACH, 'shoes': LILAC, 'bags': MINT, 'eyeballs': SKY, 'headbands': LEMON,
            'necklaces': LILAC, 'bracelets': PEACH, 'blushes': PINK, 'eyelashes': LILAC, 'eyebrows': PEACH,
            'lipsticks': MINT}


def small_icon(sv, kind, col='#FFFFFF'):
    """White glyphs for round buttons, about 100 x 100 around (0, 0)."""
    w = col
    if kind == 'camera':
        sv.rect(-46, -26, 92, 66, 14, w)
        sv.rect(-18, -40, 36, 18, 6, w)
        sv.circle(0, 8, 22, '#D0C4E4')
        sv.circle(0, 8, 14, w)
        sv.circle(30, -14, 5, '#D0C4E4')
    elif kind == 'gallery':
        sv.rect(-44, -36, 88, 72, 12, w)
        sv.poly([(-34, 26), (-10, -4), (6, 14), (16, 4), (34, 26)], '#D0C4E4')
        sv.circle(20, -16, 8, '#D0C4E4')
    elif kind == 'share':
        for (x, y) in ((-28, 0), (26, -26), (26, 26)):
            sv.circle(x, y, 12, w)
        sv.curve([(-28, 0), (26, -26)], w, 7)
        sv.curve([(-28, 0), (26, 26)], w, 7)
    elif kind == 'save':
        sv.curve([(0, -42), (0, 12)], w, 12)
        sv.poly([(-26, -6), (26, -6), (0, 24)], w)
        sv.rect(-40, 30, 80, 12, 6, w)
    elif kind == 'home':
        sv.poly([(0, -44), (46, -4), (34, -4), (34, 40), (-34, 40), (-34, -4), (-46, -4)], w)
        sv.rect(-10, 12, 20, 28, 4, '#D0C4E4')
        sv.heart(0, -8, 22, '#D0C4E4')
    elif kind == 'restart':
        pts = [(math.cos(math.radians(a)) * 32, math.sin(math.radians(a)) * 32) for a in range(-40, 231, 10)]
        sv.curve(pts, w, 11)
        a = math.radians(230)
        ex, ey = 32 * math.cos(a), 32 * math.sin(a)
        dx, dy = -math.sin(a), math.cos(a)
        sv.poly([(ex + dx * 20, ey + dy * 20), (ex - dy * 16, ey + dx * 16), (ex + dy * 16, ey - dx * 16)], w)
    elif kind in ('sound_on', 'sound_off'):
        sv.poly([(-40, -14), (-20, -14), (6, -38), (6, 38), (-20, 14), (-40, 14)], w)
        if kind == 'sound_on':
            sv.curve([(18, -14), (26, 0), (18, 14)], w, 7)
            sv.curve([(28, -28), (42, 0), (28, 28)], w, 7)
        else:
            sv.curve([(18, -16), (44, 16)], w, 8)
            sv.curve([(18, 16), (44, -16)], w, 8)
    elif kind in ('music_on', 'music_off'):
        sv.poly([(-16, -30), (32, -42), (32, -28), (-16, -16)], w)
        sv.rect(-16, -30, 8, 62, 3, w)
        sv.rect(24, -40, 8, 62, 3, w)
        sv.ellipse(-22, 32, 14, 10, w, rot=-20)
        sv.ellipse(18, 22, 14, 10, w, rot=-20)
        if kind == 'music_off':
            sv.curve([(-40, -40), (40, 40)], '#E88A9A', 9)
    elif kind == 'settings':
        pts = []
        for i in range(16):
            r = 44 if i % 2 == 0 else 34
            a = math.radians(i * 22.5)
            pts.append((r * math.cos(a), r * math.sin(a)))
        sv.poly(pts, w)
        sv.circle(0, 0, 14, '#D0C4E4')
    elif kind == 'video':
        sv.rect(-44, -28, 64, 56, 12, w)
        sv.poly([(24, -6), (46, -24), (46, 24), (24, 6)], w)
        sv.poly([(-22, -14), (0, 0), (-22, 14)], '#D0C4E4')
    elif kind == 'play':
        sv.blob([(-22, -38, 'c'), (40, 0, 'c'), (-22, 38, 'c')], w)
    elif kind == 'trash':
        sv.rect(-34, -30, 68, 10, 4, w)
        sv.rect(-10, -40, 20, 12, 4, w)
        sv.blob([(-28, -16, 'c'), (28, -16, 'c'), (22, 42, 'c'), (-22, 42, 'c')], w)
        for x in (-10, 0, 10):
            sv.curve([(x, -6), (x, 32)], '#D0C4E4', 4)
    elif kind == 'check':
        sv.curve([(-34, 2), (-10, 26), (36, -26)], w, 14)
    elif kind == 'plus':
        sv.curve([(0, -36), (0, 36)], w, 14)
        sv.curve([(-36, 0), (36, 0)], w, 14)


# ---------------------------------------------------------------- avatars

AVATARS = [
    # name, skin, hair style index, hair colour, eyes, lips, top colour, background
    ('Sunny', '#FFE3D2', 0, '#F3CF86', '#6BA8E0', '#F27FAE', '#F7A8C8', '#FDE4EF'),
    ('Coco', '#E9B99A', 6, '#6E4A3C', '#A0704E', '#E06A7E', '#9FE3C8', '#E3F7EE'),
    ('Mei', '#FCE6D4', 3, '#3F3C66', '#8C6A58', '#F28A9A', '#C9A8EE', '#EEE6FB'),
    ('Lulu', '#FFE0D6', 2, '#F5A9CC', '#A57FE2', '#F27FAE', '#A6D8F5', '#E4F2FC'),
    ('Amara', '#B87B5C', 1, '#3E2A24', '#7A5038', '#C85A6A', '#FFC8A2', '#FFEEE2'),
    ('Rosa', '#F2CBB0', 4, '#E07E6A', '#6CC08A', '#E34F66', '#FFEA9E', '#FFF7DA'),
]

AV_C, AV_R = (0.0, -292.0), 172.0


def avatar(sv, a):
    name, skin, style, hair_col, eye_col, lip_col, top, bg = a
    cx, cy = AV_C
    sv.circle(cx, cy, AV_R, sv.rad([(0, '#FFFFFF'), (1, bg)], 0.5, 0.4, 0.65))
    sv.clip = ellipse_pts(cx, cy, AV_R - 2, AV_R - 2, 72)
    for i in range(7):
        a_ = math.radians(-150 + i * 20)
        sv.sparkle(cx + 140 * math.cos(a_), cy + 140 * math.sin(a_), 8, '#FFFFFF', 0.9)
    # neck and shoulders in a little top
    ln = figure.skin_line(skin)
    sv.blob([(-20, -214), (20, -214), (22, -150), (-22, -150)], figure.skin_shade(skin), ln, 1.8)
    sv.blob([(0, -150), (24, -166), (62, -156), (96, -138), (118, -100), (130, -40), (0, -20), (-130, -40), (-118, -100),
             (-96, -138), (-62, -156), (-24, -166)], sv.soft(skin, 0.04, -0.05), ln, 1.8)
    sv.blob([(0, -136), (30, -158), (58, -156), (96, -138), (118, -100), (130, -40), (0, -20), (-130, -40), (-118, -100),
             (-96, -138), (-58, -156), (-30, -158)], sv.soft(top, 0.12, -0.06), line_of(top), 2)
    sv.curve([(-30, -158), (0, -136), (30, -158)], '#FFFFFF', 3, op=0.8)
    figure.head(sv, skin, lips=False)
    figure.eyes(sv, eye_col)
    makeup.lashes(sv, '#4A3440', 'natural')
    makeup.brows(sv, shade(hair_col, -0.12), 'arch')
    makeup.blush(sv, '#F59ABD', 'plain')
    makeup.lips(sv, lip_col)
    fn = figure.HAIR_STYLES[style][1]
    fn(sv, hair_col)
    sv.clip = None
    sv.circle(cx, cy, AV_R, None, '#FFFFFF', 10)
    sv.circle(cx, cy, AV_R + 5, None, line_of(bg), 3)


# ---------------------------------------------------------------- build

def build(man, save):
    ui = {}

    def put(name, fn, box, size=None):
        sv = Svg()
        fn(sv)
        e = save(sv, 'ui/%s.svg' % name, box=box, size=size)
        ui[name] = {'file': e['file'], 'size': e['size']}

    for name, col in (('button_pink', PINK), ('button_lilac', LILAC), ('button_mint', MINT)):
        put(name, lambda sv, c=col: pill(sv, 4, 4, 412, 132, c), (0, 0, 420, 140))
    put('round_button', lambda sv: round_badge(sv, 70, 66, 62, PINK), (0, 0, 140, 140))
    put('round_button_lilac', lambda sv: round_badge(sv, 70, 66, 62, LILAC), (0, 0, 140, 140))

    def panel(sv):
        shadowed_card(sv, 14, 10, 872, 1064, 64, sv.lin([(0, '#FFFFFF'), (1, '#FFF4F9')]), '#F2B6D2', 8, 18)
        sv.rect(44, 40, 812, 1004, 44, None, '#FBE0EC', 4)
        for x in (90, 810):
            sv.sparkle(x, 84, 16)
        for i in range(7):
            sv.circle(270 + i * 60, 72, 6, '#F7C6DC')
    put('panel', panel, (0, 0, 900, 1100))

    def exit_prompt(sv):
        shadowed_card(sv, 14, 10, 772, 560, 60, sv.lin([(0, '#FFFFFF'), (1, '#F6F0FF')]), '#C9B2F0', 8, 18)
        sv.rect(44, 40, 712, 500, 40, None, '#EADFFB', 4)
        sv.heart(400, 40, 90, sv.soft(PINK, 0.12, -0.06), line_of(PINK), 4)
        sv.sparkle(100, 90, 16)
        sv.sparkle(700, 90, 16)
    put('exit_prompt', exit_prompt, (0, 0, 800, 600))

    def item_bg(sv):
        sv.rect(8, 12, 224, 224, 44, '#B79CD8', op=0.25)
        sv.rect(6, 4, 228, 226, 44, sv.lin([(0, '#FFFFFF'), (1, '#F7EEFF')]), '#CDB4F0', 6)
        sv.rect(20, 18, 200, 198, 34, None, '#F1E8FD', 3)
        sv.sparkle(200, 40, 10)
    put('item_button_bg', item_bg, (0, 0, 240, 240))

    def lock(sv):
        sv.curve([(24, 40), (24, 22), (40, 10), (56, 22), (56, 40)], '#A48CC8', 9)
        sv.curve([(24, 40), (24, 22), (40, 10), (56, 22), (56, 40)], '#E4DAF4', 4)
        sv.rect(12, 34, 56, 40, 12, sv.lin([(0, '#FFE7A0'), (1, GOLD)]), line_of(GOLD), 3)
        sv.heart(40, 54, 20, '#FFFFFF', None, op=0.9)
        sv.rect(18, 38, 44, 8, 4, '#FFFFFF', op=0.45)
    put('lock', lock, (0, 0, 80, 80))

    def coin(sv):
        sv.circle(40, 42, 36, shade(GOLD, -0.2), line_of(GOLD), 3)
        sv.circle(40, 39, 36, sv.rad([(0, '#FFF2C4'), (0.7, GOLD), (1, shade(GOLD, -0.08))], 0.4, 0.35, 0.7), line_of(GOLD), 3)
        sv.circle(40, 39, 27, None, '#FFF5D2', 3, op=0.9)
        sv.star(40, 40, 17, '#FFF6D8', line_of(GOLD), 2)
        sv.sparkle(60, 18, 7)
    put('coin', coin, (0, 0, 80, 80))

    def buy_panel(sv):
        shadowed_card(sv, 8, 6, 264, 288, 36, sv.lin([(0, '#FFFFFF'), (1, '#FFF2F8')]), '#F2B6D2', 6, 10)
        sv.rect(8, 6, 264, 70, 36, sv.lin([(0, light(PINK, 0.1)), (1, PINK)]), line_of(PINK), 6)
        sv.rect(14, 50, 252, 26, 0, PINK)
        sv.rect(8, 6, 264, 288, 36, None, '#F2B6D2', 6)
        sv.rect(40, 100, 200, 64, 32, '#FFF6E0', '#F4D98C', 3)
        sv.sparkle(246, 30, 10)
    put('buy_panel', buy_panel, (0, 0, 280, 300))

    put('scroll_track', lambda sv: sv.rect(4, 4, 24, 792, 12, '#EADFF6', '#D4C2EC', 3), (0, 0, 32, 800))

    def handle_(sv):
        sv.rect(2, 4, 28, 152, 14, sv.lin([(0, '#F7B6D4'), (0.5, '#FBD2E4'), (1, '#EE9CC2')], 0, 0, 1, 0), line_of(PINK), 3)
        for y in (66, 80, 94):
            sv.curve([(10, y), (22, y)], '#FFFFFF', 3)
    put('scroll_handle', handle_, (0, 0, 32, 160))

    def header(sv):
        sv.rect(0, 0, 1080, 220, 0, sv.lin([(0, '#F7B6D4'), (1, '#E3C6F6')]))
        sv.rect(0, 196, 1080, 24, 0, '#FFFFFF', op=0.5)
        for i in range(19):
            sv.circle(i * 60, 220, 22, '#FFFFFF', op=0.85)
        # two name plates and a centre badge
        for x in (40, 640):
            sv.rect(x, 40, 400, 120, 60, '#FFFFFF', '#F2B6D2', 5, op=0.9)
        sv.circle(540, 100, 78, sv.rad([(0, '#FFFFFF'), (1, '#FBE0EC')]), '#F2B6D2', 5)
        sv.star(540, 100, 44, sv.soft(GOLD, 0.2, -0.05), line_of(GOLD), 3)
        for (x, y) in ((470, 40), (610, 40), (30, 190), (1050, 190)):
            sv.sparkle(x, y, 14)
    put('header_bar', header, (0, 0, 1080, 220))

    def close(sv):
        round_badge(sv, 50, 48, 44, '#F59CB0')
        sv.curve([(34, 32), (66, 64)], '#FFFFFF', 11)
        sv.curve([(66, 32), (34, 64)], '#FFFFFF', 11)
    put('close', close, (0, 0, 100, 100))

    def back(sv):
        round_badge(sv, 70, 66, 62, LILAC)
        sv.curve([(96, 66), (48, 66)], '#FFFFFF', 14)
        sv.curve([(70, 40), (44, 66), (70, 92)], '#FFFFFF', 14)
    put('back', back, (0, 0, 140, 140))

    def mode(sv, glyph, col):
        round_badge(sv, 80, 76, 72, col)
        sv.raw('<g transform="translate(80 78) scale(0.95)">', None)
        glyph(sv, 1.0, '#FFFFFF', None)
        sv.raw('</g>', None)
    put('makeup_mode', lambda sv: mode(sv, g_lipstick, PINK), (0, 0, 160, 160))
    put('dressup_mode', lambda sv: mode(sv, g_dress, LILAC), (0, 0, 160, 160))

    for cat, glyph in GLYPHS.items():
        def draw(sv, g=glyph, c=CAT_COLS[cat]):
            round_badge(sv, 90, 86, 82, c)
            sv.raw('<g transform="translate(90 88) scale(1.1)">', None)
            g(sv, 1.0, '#FFFFFF', None)
            sv.raw('</g>', None)
        put('cat_' + cat, draw, (0, 0, 180, 180))

    def logo(sv):
        # a ribbon banner with a crown and hearts: the title label is laid over it
        sv.blob([(40, 230), (120, 200, 'c'), (120, 300, 'c'), (40, 290), (70, 260, 'c')], sv.soft('#E58DB8', 0.1, -0.06), '#C46E98', 4)
        sv.blob([(760, 230), (680, 200, 'c'), (680, 300, 'c'), (760, 290), (730, 260, 'c')], sv.soft('#E58DB8', 0.1, -0.06), '#C46E98', 4)
        sv.blob([(100, 170, 'c'), (400, 140), (700, 170, 'c'), (700, 290, 'c'), (400, 260), (100, 290, 'c')],
                sv.lin([(0, '#FBC6DE'), (0.5, '#F59CC4'), (1, '#E98CB8')]), '#C46E98', 5)
        sv.curve([(120, 186), (400, 158), (680, 186)], '#FFFFFF', 5, op=0.7)
        sv.curve([(120, 274), (400, 246), (680, 274)], '#FFFFFF', 3, op=0.5)
        # crown
        sv.poly([(300, 130), (300, 60), (345, 95), (400, 30), (455, 95), (500, 60), (500, 130)], sv.lin([(0, '#FFF0B8'), (1, GOLD)]),
                line_of(GOLD), 5)
        for x, y in ((300, 56), (400, 26), (500, 56)):
            sv.circle(x, y, 12, sv.soft('#F7A8C8', 0.2, -0.06), line_of('#F7A8C8'), 3)
        sv.rect(300, 112, 200, 22, 8, shade(GOLD, -0.05), line_of(GOLD), 4)
        sv.circle(400, 122, 8, '#A6D8F5', line_of('#A6D8F5'), 2)
        for x, y, r in ((180, 90, 22), (620, 90, 22), (90, 150, 14), (720, 140, 16), (400, 340, 20)):
            sv.sparkle(x, y, r)
        sv.heart(230, 120, 40, sv.soft('#C9A8EE', 0.2, -0.05), line_of('#C9A8EE'), 3, rot=-15)
        sv.heart(570, 120, 40, sv.soft('#9FE3C8', 0.2, -0.05), line_of('#9FE3C8'), 3, rot=15)
    put('title_logo', logo, (0, 0, 800, 380))

    put('star', lambda sv: (sv.star(50, 52, 44, sv.soft(GOLD, 0.22, -0.06), line_of(GOLD), 4), sv.sparkle(70, 30, 8)), (0, 0, 100, 100))
    put('star_empty', lambda sv: sv.star(50, 52, 44, '#EDE6F4', '#C8BCD8', 4), (0, 0, 100, 100))

    def vs(sv):
        sv.circle(110, 114, 100, shade('#F59CC4', -0.2), line_of('#F59CC4'), 4)
        sv.circle(110, 108, 100, sv.rad([(0, '#FFE0EE'), (0.7, '#F59CC4'), (1, '#E586B2')], 0.4, 0.35, 0.7), line_of('#F59CC4'), 4)
        rays_ = []
        for i in range(12):
            a = math.radians(i * 30)
            sv.poly([(110, 108), (110 + 96 * math.cos(a), 108 + 96 * math.sin(a)), (110 + 96 * math.cos(a + 0.26), 108 + 96 * math.sin(a + 0.26))],
                    '#FFFFFF', op=0.18)
        # V
        sv.poly([(34, 62), (66, 62), (82, 122), (98, 62), (128, 62), (96, 158), (68, 158)], '#FFFFFF', '#C46E98', 5)
        # S as a thick stroke
        s_pts = [(184, 76), (166, 62), (142, 66), (134, 88), (150, 106), (172, 116), (184, 136), (172, 156), (146, 158), (128, 144)]
        sv.curve(s_pts, '#C46E98', 26)
        sv.curve(s_pts, '#FFFFFF', 17)
        sv.sparkle(186, 40, 14)
        sv.sparkle(30, 176, 10)
    put('vs_badge', vs, (0, 0, 220, 220))

    for kind in ('camera', 'gallery', 'share', 'save', 'home', 'restart', 'sound_on', 'sound_off', 'music_on',
                 'music_off', 'settings', 'video', 'play', 'trash', 'check', 'plus'):
        def ic(sv, k=kind):
            sv.raw('<g transform="translate(60 60)">', None)
            small_icon(sv, k)
            sv.raw('</g>', None)
        put('icon_' + kind, ic, (0, 0, 120, 120))

    def ring(sv, col, w):
        sv.circle(128, 128, 120, None, col, w)
        sv.circle(128, 128, 120 - w / 2.0 - 2, None, '#FFFFFF', 3, op=0.8)
        for a in (-60, 200, 60):
            r = math.radians(a)
            sv.sparkle(128 + 120 * math.cos(r), 128 + 120 * math.sin(r), 16)
    put('avatar_ring', lambda sv: ring(sv, '#F59CC4', 10), (0, 0, 256, 256))
    put('avatar_highlight', lambda sv: ring(sv, GOLD, 16), (0, 0, 256, 256))

    man['ui'] = ui

    # particles, white for tinting
    fx = {}

    def put_fx(name, fn):
        sv = Svg()
        fn(sv)
        e = save(sv, 'effects/%s.svg' % name, box=(0, 0, 64, 64))
        fx[name] = {'file': e['file'], 'size': e['size']}
    put_fx('sparkle', lambda sv: (sv.circle(32, 32, 30, sv.rad([(0, '#FFFFFF', 0.8), (1, '#FFFFFF', 0)])),
                                  sv.sparkle(32, 32, 30, '#FFFFFF', 1.0, 0.18)))
    put_fx('star', lambda sv: (sv.star(32, 34, 28, '#FFFFFF', '#E8E8F0', 2), sv.star(32, 34, 14, '#F4F4FA')))
    put_fx('heart', lambda sv: (sv.heart(32, 32, 56, '#FFFFFF', '#E8E8F0', 2), sv.ellipse(20, 20, 6, 4, '#F4F4FA', rot=-35)))
    man['effects'] = fx

    avs = []
    for i, a in enumerate(AVATARS):
        sv = Svg()
        avatar(sv, a)
        box = (AV_C[0] - AV_R - 8, AV_C[1] - AV_R - 8, 2 * AV_R + 16, 2 * AV_R + 16)
        e = save(sv, 'avatars/avatar_%02d.svg' % (i + 1), box=box, size=(256, 256))
        avs.append({'file': e['file'], 'size': e['size'], 'name': a[0]})
    man['avatars'] = avs


def interface_saver(man, save):
    """put(name, draw, box): draws an interface picture, saves it as ui/<name>.svg and lists it in the
    manifest's ui table."""
    table = man.setdefault('ui', {})

    def put(name, fn, box):
        from svgkit import Svg
        sv = Svg()
        fn(sv)
        e = save(sv, 'ui/%s.svg' % name, box=box)
        table[name] = {'file': e['file'], 'size': e['size']}
    return put
