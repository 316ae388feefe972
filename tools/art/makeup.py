"""Make-up: blushes, eyelashes, eyebrows and lipsticks on the face, the
tools that put them on, the brush stamp and the face-area masks."""

import math

from svgkit import Svg, shade, light, line_of, mix, sym, mirror, shift, rotate_pts, ellipse_pts
import figure
from figure import EYE_R, EYE_W, eye_top, eye_lid, CHEEK_R, MOUTH


# ---------------------------------------------------------------- blushes

BLUSHES = [
    ('Baby Pink', '#F59ABD', 'plain'), ('Peach Glow', '#FFAE88', 'plain'), ('Coral Crush', '#FF8C86', 'lines'),
    ('Lilac Haze', '#C49BEA', 'plain'), ('Rosy Heart', '#F47FA6', 'heart'), ('Apricot Freckles', '#F9A87A', 'freckles'),
]


def blush(sv, col, style, white=False):
    for s in (1, -1):
        x, y = CHEEK_R[0] * s, CHEEK_R[1]
        if white:
            sv.ellipse(x, y, 24, 16, '#FFFFFF')
            continue
        sv.ellipse(x, y, 22, 14, sv.rad([(0, col, 0.75), (0.55, col, 0.5), (1, col, 0)]))
        if style == 'lines':
            for k in range(3):
                xx = x - 9 + k * 8
                sv.curve([(xx + 3, y - 5), (xx - 3, y + 5)], shade(col, -0.12), 1.6, op=0.8)
        elif style == 'heart':
            sv.heart(x + 6 * s, y - 2, 10, light(col, 0.1), None, op=0.85)
            sv.sparkle(x - 8 * s, y - 6, 3.5, '#FFFFFF', 0.9)
        elif style == 'freckles':
            for dx, dy in ((-8, -3), (-2, 2), (4, -4), (9, 1), (-4, 6), (2, -9)):
                sv.circle(x + dx * s, y + dy, 1.3, shade(col, -0.25), op=0.7)


# ---------------------------------------------------------------- eyelashes

LASHES = [
    ('Natural', '#5C3E42', 'natural'), ('Doll Lashes', '#3E2C36', 'doll'), ('Cat Wing', '#2F2533', 'wing'),
    ('Flutter', '#5A3A3E', 'flutter'), ('Violet Mascara', '#7A5AB8', 'doll'), ('Sky Glam', '#4C6CB4', 'glam'),
]


def _lash(sv, base, direction, length, col, width=2.4, curl=0.35):
    bx, by = base
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    px, py = -dy, dx
    tip = (bx + dx * length + px * length * curl, by + dy * length + py * length * curl)
    mid = (bx + dx * length * 0.55 + px * length * curl * 0.3, by + dy * length * 0.55 + py * length * curl * 0.3)
    w = width / 2.0
    sv.blob([(bx - px * w, by - py * w), (mid[0] - px * w * 0.5, mid[1] - py * w * 0.5), (tip[0], tip[1], 'c'),
             (mid[0] + px * w * 0.5, mid[1] + py * w * 0.5), (bx + px * w, by + py * w)], col)


def lashes(sv, col, style, white=False):
    for s in (1, -1):
        cx, cy = EYE_R[0] * s, EYE_R[1]
        c = '#FFFFFF' if white else col
        lid = eye_lid(cx, cy, s, 20, -1.02, 1.06)
        thick = {'natural': 3.0, 'doll': 3.6, 'wing': 4.2, 'flutter': 3.2, 'glam': 4.0}[style]
        sv.curve(lid, c, thick + (6 if white else 0))
        # lashes along the outer two thirds, leaning outward
        counts = {'natural': 4, 'doll': 7, 'wing': 3, 'flutter': 5, 'glam': 8}[style]
        long_ = {'natural': 7, 'doll': 11, 'wing': 8, 'flutter': 9, 'glam': 13}[style]
        for k in range(counts):
            u = 0.05 + 0.95 * (k + 0.5) / counts if style != 'wing' else 0.55 + 0.4 * k / 2.0
            ux = u * s
            x = cx + ux * EYE_W
            y = cy + eye_top(ux, s)
            # outward normal of the lid, tilted toward the outer corner
            dx = 0.35 * s + 0.9 * ux
            dy = -1.0
            ln = long_ * (0.7 + 0.3 * u)
            _lash(sv, (x, y), (dx, dy), ln + (3 if white else 0), c, 2.6 + (3 if white else 0), 0.3 * s)
        if style == 'wing':
            ox, oy = cx + 1.04 * EYE_W * s, cy + eye_top(1.0, s)
            sv.blob([(ox - 10 * s, oy - 2), (ox + 12 * s, oy - 9, 'c'), (ox - 2 * s, oy + 3)], c)
        if style in ('flutter', 'glam'):
            for k in range(3 if style == 'flutter' else 4):
                u = 0.45 + 0.17 * k
                x = cx + u * EYE_W * s
                y = cy + figure.eye_bot(u * s, s)
                _lash(sv, (x, y + 1), (0.3 * s, 1.0), 4.5 + (3 if white else 0), c, 1.6 + (3 if white else 0), 0.0)
        if style == 'glam' and not white:
            sv.sparkle(cx + 26 * s, cy - 24, 4.5, '#FFFFFF', 0.95)


# ---------------------------------------------------------------- eyebrows

BROWS = [
    ('Soft Arch', '#8A5E48', 'arch'), ('Honey Straight', '#C9A06A', 'straight'), ('Bold Cocoa', '#5C3C32', 'bold'),
    ('Auburn High', '#B0654C', 'thin'), ('Feathered', '#7A5444', 'feather'), ('Candy Pink', '#E98AB4', 'arch'),
]


def _brow_pts(s, style):
    # inner end near x = 16, outer near x = 66; y measured on the face
    if style == 'straight':
        top = [(16, -330), (30, -335), (48, -337), (66, -334)]
        th = [5.0, 4.6, 3.8, 2.0]
    elif style == 'bold':
        top = [(15, -328), (30, -337), (48, -341), (68, -334)]
        th = [7.0, 6.4, 5.2, 2.6]
    elif style == 'thin':
        top = [(18, -330), (32, -339), (48, -344), (66, -336)]
        th = [3.2, 3.0, 2.4, 1.2]
    else:
        top = [(16, -329), (30, -337), (48, -341), (67, -333)]
        th = [5.0, 4.6, 3.6, 1.6]
    upper = [(x * s, y) for x, y in top]
    lower = [(x * s, y + t) for (x, y), t in zip(top, th)]
    pts = [upper[0] + ('c',)] + upper[1:-1] + [upper[-1] + ('c',)] + list(reversed(lower[1:-1])) + [lower[0] + ('c',)]
    return pts, upper, lower


def brows(sv, col, style, white=False):
    for s in (1, -1):
        pts, upper, lower = _brow_pts(s, style)
        if white:
            sv.blob(pts, '#FFFFFF', '#FFFFFF', 7)
            continue
        sv.blob(pts, sv.lin([(0, light(col, 0.06)), (1, shade(col, -0.06))], 0, 0, 1, 0) if s > 0 else
                sv.lin([(0, shade(col, -0.06)), (1, light(col, 0.06))], 0, 0, 1, 0), shade(col, -0.15), 0.8)
        if style == 'feather':
            for k in range(7):
                t = k / 6.0
                i = min(2, int(t * 3))
                f = t * 3 - i
                ux = upper[i][0] + (upper[i + 1][0] - upper[i][0]) * f
                uy = upper[i][1] + (upper[i + 1][1] - upper[i][1]) * f
                sv.curve([(ux - 1 * s, uy + 4), (ux + 3 * s, uy - 3)], shade(col, -0.2), 1.0, op=0.8)


# ---------------------------------------------------------------- lipsticks

LIPSTICKS = [
    ('Bubblegum', '#F27FAE'), ('Cherry', '#E34F66'), ('Coral Kiss', '#FF8A73'), ('Berry', '#B6508A'),
    ('Nude Peach', '#E6A08C'), ('Lilac Gloss', '#B78DE2'),
]

LIP_UP = [(-19, -231, 'c'), (-13, -237), (-5.5, -239), (0, -236.5, 'c'), (5.5, -239), (13, -237), (19, -231, 'c')]
LIP_DN = [(19, -231, 'c'), (12, -224), (0, -221.5), (-12, -224), (-19, -231, 'c')]


def lips(sv, col, white=False):
    mx, my = MOUTH
    if white:
        pts = LIP_UP + LIP_DN[1:-1]
        big = [(p[0] * 1.14, my + (p[1] - my) * 1.2) + tuple(p[2:]) for p in pts]
        sv.blob(big, '#FFFFFF')
        return
    ln = shade(col, -0.25)
    upper = LIP_UP + [(12, -231), (0, -230, 'c'), (-12, -231)]
    lower = [(-19, -231, 'c'), (-12, -231), (0, -230, 'c'), (12, -231)] + LIP_DN[:-1]
    sv.blob(lower, sv.lin([(0, shade(col, -0.04)), (1, light(col, 0.08))]), ln, 1.2)
    sv.blob(upper, sv.lin([(0, light(col, 0.04)), (1, shade(col, -0.1))]), ln, 1.2)
    sv.curve([(-18, -231), (-9, -231), (0, -230), (9, -231), (18, -231)], shade(col, -0.35), 1.3)
    sv.ellipse(4, -226, 5.5, 1.9, '#FFFFFF', op=0.6, rot=-4)
    sv.ellipse(-7, -235.5, 3, 1.2, '#FFFFFF', op=0.45)


# ---------------------------------------------------------------- tools (UI pictures; the tip is at the top)

def tool_lipstick(sv, col):
    gold = '#F2C86E'
    # case, sleeve, bullet
    sv.rect(-34, 40, 68, 150, 14, sv.lin([(0, shade('#F7C9DC', -0.04)), (0.35, '#FFF0F6'), (1, shade('#F7C9DC', -0.1))], 0, 0, 1, 0),
            line_of('#F7C9DC'), 3)
    sv.rect(-34, 150, 68, 12, 4, sv.lin([(0, shade(gold, -0.05)), (0.4, '#FFF3CC'), (1, shade(gold, -0.1))], 0, 0, 1, 0),
            line_of(gold), 2.4)
    sv.heart(0, 104, 30, '#FFFFFF', None, op=0.8)
    sv.rect(-26, -10, 52, 54, 6, sv.lin([(0, shade(gold, -0.05)), (0.4, '#FFF3CC'), (1, shade(gold, -0.1))], 0, 0, 1, 0),
            line_of(gold), 2.6)
    sv.blob([(-20, -8, 'c'), (-20, -62), (-14, -84), (12, -104, 'c'), (20, -96), (20, -8, 'c')],
            sv.lin([(0, shade(col, -0.12)), (0.4, light(col, 0.12)), (1, shade(col, -0.16))], 0, 0, 1, 0), line_of(col), 2.6)
    sv.ellipse(-9, -48, 3.5, 24, '#FFFFFF', op=0.5)
    sv.sparkle(24, -92, 8)


def tool_brush(sv, col):
    wood = '#F7C9DC'
    sv.blob([(-9, 0, 'c'), (9, 0, 'c'), (12, 150), (8, 190), (0, 198), (-8, 190), (-12, 150)],
            sv.lin([(0, shade(wood, -0.06)), (0.4, '#FFF0F6'), (1, shade(wood, -0.12))], 0, 0, 1, 0), line_of(wood), 2.6)
    sv.heart(0, 150, 14, '#FFFFFF', None, op=0.8)
    sv.rect(-14, -30, 28, 34, 6, sv.lin([(0, '#C7C9D8'), (0.4, '#FFFFFF'), (1, '#B3B5C8')], 0, 0, 1, 0), '#9A9CB4', 2.4)
    # bristles, tinted with the shade at the top
    sv.blob([(-14, -28, 'c'), (-26, -60), (-24, -92), (-10, -112), (0, -116), (10, -112), (24, -92), (26, -60), (14, -28, 'c')],
            sv.lin([(0, light(col, 0.12)), (0.45, col), (0.7, '#F6E7D8'), (1, '#EAD6C4')]), line_of(col), 2.4)
    for x in (-12, 0, 12):
        sv.curve([(x * 0.6, -34), (x, -70), (x * 0.7, -104)], shade(col, -0.12), 1.4, op=0.5)
    sv.sparkle(20, -104, 7)


def tool_wand(sv, col):
    cap = '#C9A8EE'
    sv.rect(-16, 30, 32, 160, 12, sv.lin([(0, shade(cap, -0.06)), (0.4, '#F6EEFF'), (1, shade(cap, -0.14))], 0, 0, 1, 0),
            line_of(cap), 2.6)
    sv.star(0, 110, 9, '#FFFFFF', None, op=0.85)
    sv.rect(-5, -40, 10, 74, 4, '#D6D8E4', '#A2A4B8', 2)
    # spiral brush in the shade
    sv.rect(-7, -108, 14, 72, 7, shade(col, -0.1), line_of(col), 2)
    for i in range(10):
        y = -102 + i * 7
        sv.curve([(-14, y + 3), (0, y - 1), (14, y + 3)], col, 3.2)
    sv.sparkle(16, -104, 6)


def tool_pencil(sv, col):
    body = mix(col, '#FFFFFF', 0.35)
    sv.rect(-11, -40, 22, 230, 5, sv.lin([(0, shade(body, -0.08)), (0.45, light(body, 0.12)), (1, shade(body, -0.14))], 0, 0, 1, 0),
            line_of(body), 2.4)
    sv.rect(-11, 170, 22, 20, 5, '#F7B8D2', line_of('#F7B8D2'), 2.2)
    sv.rect(-11, 162, 22, 10, 2, '#D6D8E4', '#A2A4B8', 1.8)
    sv.blob([(-11, -40, 'c'), (11, -40, 'c'), (2.5, -86), (-2.5, -86)], '#F6DDBE', line_of('#F6DDBE'), 2)
    sv.blob([(-4.6, -72, 'c'), (4.6, -72, 'c'), (1.2, -90, 'c'), (-1.2, -90, 'c')], col, line_of(col), 1.4)
    sv.sparkle(12, -70, 6)


TIP_Y = {'lipsticks': -96, 'blushes': -106, 'eyelashes': -100, 'eyebrows': -88}


def stamp(sv):
    sv.circle(0, 0, 20, sv.rad([(0, '#FFFFFF', 1.0), (0.55, '#FFFFFF', 1.0), (0.8, '#FFFFFF', 0.55), (1, '#FFFFFF', 0)]))


# ---------------------------------------------------------------- build

def _face_set(save, union_box, folder, stem, entries, draw, mask_rel):
    svs = []
    for e in entries:
        sv = Svg()
        draw(sv, e, False)
        svs.append(sv)
    mk = Svg()
    draw(mk, entries[0], True)
    if stem == 'lashes':
        for e in entries[1:]:
            draw(mk, e, True)
    if stem == 'brows':
        for e in entries[1:]:
            draw(mk, e, True)
    box = union_box(svs + [mk])
    out = []
    for i, (e, sv) in enumerate(zip(entries, svs)):
        it = save(sv, '%s/%s_%02d.svg' % (folder, stem, i + 1), box=box)
        it['name'] = e[0]
        it['color'] = e[1]
        out.append(it)
    m = save(mk, mask_rel, box=box)
    return out, m


def build(cats, save, union_box):
    masks = {}
    cats['blushes'], masks['cheeks'] = _face_set(
        save, union_box, 'blushes', 'blush', BLUSHES, lambda sv, e, w: blush(sv, e[1], e[2], w), 'mask/cheeks_area.svg')
    cats['eyelashes'], masks['lashes'] = _face_set(
        save, union_box, 'eyelashes', 'lashes', LASHES, lambda sv, e, w: lashes(sv, e[1], e[2], w), 'mask/lashes_area.svg')
    cats['eyebrows'], masks['brows'] = _face_set(
        save, union_box, 'eyebrows', 'brows', BROWS, lambda sv, e, w: brows(sv, e[1], e[2], w), 'mask/brows_area.svg')
    cats['lipsticks'], masks['lips'] = _face_set(
        save, union_box, 'lipsticks', 'lips', LIPSTICKS, lambda sv, e, w: lips(sv, e[1], w), 'mask/lips_area.svg')
    sv = Svg()
    stamp(sv)
    st = save(sv, 'mask/stamp.svg', margin=0)
    masks['stamp'] = {'file': st['file'], 'size': st['size']}
    cats['masks'] = masks

    tools = {}

    def tool_list(key, stem, entries, fn):
        out = []
        for i, e in enumerate(entries):
            sv = Svg()
            fn(sv, e[1])
            t = save(sv, 'tools/%s_%02d.svg' % (stem, i + 1), margin=4)
            x0, y0, w, h = sv.box(4)
            tip_y = TIP_Y[key]
            out.append({'file': t['file'], 'size': t['size'], 'color': e[1], 'name': e[0],
                        'tip': [int(round(0 - x0)), int(round(tip_y - y0))]})
        tools[key] = out
    tool_list('lipsticks', 'lipstick', LIPSTICKS, tool_lipstick)
    tool_list('blushes', 'blush_brush', BLUSHES, tool_brush)
    tool_list('eyelashes', 'eyelash_wand', LASHES, tool_wand)
    tool_list('eyebrows', 'brow_pencil', BROWS, tool_pencil)
    cats['tools'] = tools
