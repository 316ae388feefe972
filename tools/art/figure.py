"""The character: body, face base, eyes and hair styles.

All in character pixels (see make_art.py).  The avatars reuse the head, eyes
and hair drawn here, so everything takes its colours as arguments.
"""

import math

from svgkit import shade, light, dark, line_of, mix, sym, mirror, shift, scale_pts, rotate_pts, ellipse_pts

SKIN = '#FDE1D0'
INK = '#6B4A5E'

# Key points of the figure (character pixels).
FACE_C = (0, -302)
EYE_R = (40, -290)        # her left eye, on the viewer's right
EYE_W, EYE_UP, EYE_DN = 25.0, 21.0, 14.0
BROW_Y = -334
CHEEK_R = (58, -254)
MOUTH = (0, -231)
WRIST_R = (101, 46)       # the bag hand
WRIST_L = (-101, 46)      # the bracelet wrist
HAND_R = (102, 64)

FACE_HALF = [(0, -412), (50, -404), (83, -372), (93, -320), (91, -276), (80, -240), (60, -211),
             (31, -195), (0, -191)]


def skin_line(skin):
    return shade(skin, -0.30, 0.05)


def skin_shade(skin):
    return shade(skin, -0.07, 0.05)


# ---------------------------------------------------------------- body

LEG_R = [(3, 20), (30, 8), (58, 12), (60, 60), (52, 130), (42, 190), (44, 245), (37, 325), (28, 402),
         (27, 428), (14, 432), (13, 404), (11, 330), (9, 262), (12, 200), (10, 140), (6, 80), (3, 45)]

ARM_R = [(50, -154), (66, -156), (78, -146), (84, -124), (86, -96), (90, -44), (97, 8), (105, 44), (94, 50),
         (84, 10), (74, -40), (64, -84), (58, -112), (52, -134)]

TORSO_HALF = [(0, -216), (18, -214), (19, -184), (22, -166), (40, -158), (62, -151), (74, -136),
              (70, -116), (58, -100), (53, -80), (46, -58), (41, -38), (44, -14), (53, 6), (60, 26),
              (48, 42), (20, 48), (0, 50)]

HAND_RP = [(93, 42), (106, 41), (112, 57), (110, 74), (103, 84), (95, 81), (91, 68), (91, 54)]
THUMB_RP = [(93, 52), (87, 57), (85, 65), (88, 70), (93, 66)]

FOOT_R = [(14, 420), (27, 420), (31, 440), (28, 456), (20, 461), (12, 456), (10, 438)]


def body(sv, skin=SKIN):
    ln = skin_line(skin)
    sh = skin_shade(skin)
    lit = light(skin, 0.04)
    # legs and feet
    for side in (1, -1):
        leg = LEG_R if side > 0 else mirror(LEG_R)
        sv.blob(leg, sv.lin([(0, sh), (0.5, lit), (1, sh)], 0, 0, 1, 0), ln, 1.8)
        foot = FOOT_R if side > 0 else mirror(FOOT_R)
        sv.blob(foot, sv.soft(skin, 0.03, -0.05), ln, 1.6)
        kx = 26 * side
        sv.curve([(kx - 7, 196), (kx, 200), (kx + 7, 196)], ln, 1.2, op=0.45)
    # torso and neck
    sv.blob(sym(TORSO_HALF), sv.lin([(0, sh), (0.3, lit), (0.7, lit), (1, sh)], 0, 0, 1, 0), ln, 1.8)
    sv.blob([(-19, -206), (19, -206), (18, -186), (0, -176), (-18, -186)], sh, None, op=0.8)
    for side in (1, -1):
        sv.curve([(10 * side, -150), (26 * side, -146), (42 * side, -148)], ln, 1.2, op=0.35)
    # arms, in front of the torso sides
    for side in (1, -1):
        arm = ARM_R if side > 0 else mirror(ARM_R)
        sv.blob(arm, sv.lin([(0, lit), (1, sh)], 0, 0, 1, 0) if side > 0 else
                sv.lin([(0, sh), (1, lit)], 0, 0, 1, 0), ln, 1.8)
    # hands
    for side in (1, -1):
        hand = HAND_RP if side > 0 else mirror(HAND_RP)
        sv.blob(hand, sv.soft(skin, 0.03, -0.04), ln, 1.6)
        sv.blob(THUMB_RP if side > 0 else mirror(THUMB_RP), sv.soft(skin, 0.04, -0.02), ln, 1.4)
        sv.curve([(100 * side, 70), (101 * side, 80)], ln, 1.0, op=0.5)
    head(sv, skin)


def head(sv, skin=SKIN, lips=True):
    ln = skin_line(skin)
    sh = skin_shade(skin)
    # ears
    for side in (1, -1):
        ex = 89 * side
        sv.ellipse(ex, -284, 10, 15, sv.soft(skin, 0.02, -0.06), ln, 1.6)
        sv.curve([(ex + 1 * side, -294), (ex + 4 * side, -285), (ex + 1 * side, -276)], ln, 1.2, op=0.5)
    # face
    face = sym(FACE_HALF)
    sv.blob(face, sv.rad([(0, light(skin, 0.035)), (0.75, skin), (1, sh)], 0.5, 0.42, 0.62), ln, 1.8)
    # soft cheek warmth built into the skin, very light
    for side in (1, -1):
        sv.ellipse(58 * side, -250, 22, 14, sv.rad([(0, shade(skin, -0.06, 0.2), 0.35), (1, shade(skin, -0.06, 0.2), 0)]))
    # nose
    sv.curve([(-4, -258), (0, -254.5), (4, -258)], ln, 1.7)
    sv.ellipse(-1.5, -266, 2.5, 4, '#FFFFFF', op=0.35)
    if lips:
        natural_lips(sv, skin)


def natural_lips(sv, skin):
    """A quiet mouth so the face reads before any lipstick is put on."""
    col = shade(mix(skin, '#E88A9A', 0.45), 0.0)
    sv.blob([(-13, -233), (-6, -236), (0, -234), (6, -236), (13, -233), (7, -226), (0, -224.5), (-7, -226)],
            col, None, op=0.55)
    sv.curve([(-12, -232), (-5, -230.5), (0, -231), (5, -230.5), (12, -232)], shade(col, -0.3), 1.6, op=0.8)


def slip(sv):
    """Plain soft underwear slip: bandeau with a little bow and lace hem."""
    base = '#F4E9F7'
    ln = line_of('#E3CDEB')
    half = [(0, -102), (30, -106), (56, -102, 'c'), (52, -80), (46, -58), (43, -38), (48, -14), (57, 8),
            (63, 30), (64, 48), (46, 50), (22, 52), (0, 52)]
    sv.blob(sym(half), sv.soft(base, 0.03, -0.04, vertical=False), ln, 1.6)
    # lace scallops
    for i in range(-6, 7):
        x = i * 10.2
        sv.circle(x, 52, 5.2, '#FFFFFF', ln, 1.0)
    sv.blob(sym(half), sv.soft(base, 0.03, -0.04, vertical=False), None)
    sv.curve([(-54, -98), (-28, -102), (0, -98), (28, -102), (54, -98)], ln, 1.2, op=0.6)
    # tiny bow
    sv.blob([(0, -98), (-11, -105), (-12, -92), (0, -96)], '#F7B8D2', line_of('#F7B8D2'), 1.2)
    sv.blob([(0, -98), (11, -105), (12, -92), (0, -96)], '#F7B8D2', line_of('#F7B8D2'), 1.2)
    sv.circle(0, -97.5, 3, '#F49CC0', line_of('#F7B8D2'), 1.0)
    sv.curve([(-40, -20), (0, -16), (40, -20)], ln, 1.0, op=0.35)


def shadow(sv):
    sv.ellipse(0, 456, 78, 14, sv.rad([(0, '#8E6FA8', 0.35), (1, '#8E6FA8', 0)]))


# ---------------------------------------------------------------- eyes


def eye_top(u, side):
    # u in -1..1 across the eye; the outer corner (u * side > 0) sits a touch higher
    b = max(0.0, 1 - u * u)
    return -EYE_UP * b ** 0.55 - 3.0 * u * side


def eye_bot(u, side):
    b = max(0.0, 1 - u * u)
    return EYE_DN * b ** 0.75 - 1.5 * u * side


def eye_outline(cx, cy, side, n=28):
    pts = []
    for i in range(n + 1):
        u = -1 + 2.0 * i / n
        pts.append((cx + u * EYE_W, cy + eye_top(u, side)))
    for i in range(n - 1, 0, -1):
        u = -1 + 2.0 * i / n
        pts.append((cx + u * EYE_W, cy + eye_bot(u, side)))
    return pts


def eye_lid(cx, cy, side, n=16, a=-1.0, b=1.0):
    return [(cx + u * EYE_W, cy + eye_top(u, side)) for u in [a + (b - a) * i / n for i in range(n + 1)]]


def eyes(sv, iris, scale_=1.0, ink=INK):
    """Both eyes with the given iris colour."""
    from svgkit import clip_convex, poly_d
    for side in (1, -1):
        cx, cy = EYE_R[0] * side, EYE_R[1]
        outline = eye_outline(cx, cy, side)
        sv.poly(outline, sv.lin([(0, '#F1ECF6'), (0.4, '#FFFFFF'), (1, '#FFFFFF')]), shade(ink, 0.25), 1.2)
        # iris, kept inside the eye
        ix, iy = cx - 1.5 * side, cy - 2
        iris_poly = clip_convex(ellipse_pts(ix, iy, 15.5, 17.5, 40), outline)
        sv.poly(iris_poly, sv.lin([(0, shade(iris, -0.28, 0.1)), (0.45, iris), (1, light(iris, 0.16))]),
                shade(iris, -0.35, 0.1), 1.3)
        ring = clip_convex(ellipse_pts(ix, iy + 3.5, 10, 10.5, 32), outline)
        sv.poly(ring, None, light(iris, 0.22), 1.6, op=0.7)
        pupil = clip_convex(ellipse_pts(ix, iy + 0.5, 7.2, 8.4, 28), outline)
        sv.poly(pupil, shade(iris, -0.42, 0.1))
        # shadow of the lid on the eye
        shade_band = clip_convex([(cx - 30, cy - 30), (cx + 30, cy - 30), (cx + 30, cy - 12), (cx - 30, cy - 12)],
                                 outline)
        sv.poly(shade_band, shade(iris, -0.4, 0.0), op=0.22)
        # highlights
        sv.ellipse(ix + 5 * side, iy - 6, 4.6, 5.4, '#FFFFFF')
        sv.circle(ix - 5 * side, iy + 7, 2.2, '#FFFFFF', op=0.9)
        sv.circle(ix + 6 * side, iy + 6, 1.2, '#FFFFFF', op=0.8)
        # upper lid line, heavier toward the outer corner
        lid = eye_lid(cx, cy, side, 16, -1.05, 1.05)
        sv.curve(lid, ink, 2.4)
        # a small lower-lid hint
        sv.curve([(cx + 0.35 * EYE_W * side, cy + eye_bot(0.35, side) + 0.5),
                  (cx + 0.8 * EYE_W * side, cy + eye_bot(0.8, side) + 0.3)], shade(ink, 0.3), 1.0, op=0.5)


def eye_icon(sv):
    """A big single eye in white and greys, for tinting on the eye-colour buttons."""
    w, up, dn = 70, 48, 40
    pts = []
    n = 40
    for i in range(n + 1):
        u = -1 + 2.0 * i / n
        pts.append((u * w, -up * (1 - u * u) ** 0.6))
    for i in range(n - 1, 0, -1):
        u = -1 + 2.0 * i / n
        pts.append((u * w, dn * (1 - u * u) ** 0.7))
    sv.poly(pts, '#FFFFFF', '#9A98A8', 3)
    from svgkit import clip_convex
    iris = clip_convex(ellipse_pts(0, -4, 36, 38, 48), pts)
    sv.poly(iris, sv.lin([(0, '#B8B8C4'), (0.5, '#E4E4EC'), (1, '#FAFAFF')]), '#8C8A9C', 2.4)
    ring = clip_convex(ellipse_pts(0, 4, 24, 24, 40), pts)
    sv.poly(ring, None, '#FFFFFF', 3, op=0.8)
    sv.poly(clip_convex(ellipse_pts(0, -2, 15, 17, 32), pts), '#6E6C80')
    sv.ellipse(13, -18, 10, 12, '#FFFFFF')
    sv.circle(-12, 14, 5, '#FFFFFF', op=0.9)
    top = [(u * w * 1.04, -up * max(0, 1 - u * u) ** 0.6) for u in [-1 + i / 12.0 for i in range(25)]]
    sv.curve(top, '#7A788A', 5)
    for x, y, a in ((-52, -30, -130), (-20, -50, -100), (20, -50, -80), (52, -30, -50)):
        r = math.radians(a)
        sv.curve([(x, y), (x + 12 * math.cos(r), y + 12 * math.sin(r))], '#7A788A', 4)


# ---------------------------------------------------------------- hair
#
# Every style is drawn over the face, so nothing may cover the eyes, brows or
# cheeks: fringes end above y = -346 over the brows, side locks hug the face
# edge.  The crown line is shared by all styles (top near y = -440) so the
# headbands sit on every one of them.

CROWN_HALF = [(0, -441), (34, -437), (70, -422), (96, -392), (108, -350), (109, -312)]


def _hair_cols(col):
    return {'base': col, 'hi': light(col, 0.16), 'lo': shade(col, -0.16), 'line': line_of(col),
            'strand': shade(col, -0.24), 'gloss': light(col, 0.34)}


def _fill(sv, col):
    return sv.lin([(0, light(col, 0.08)), (0.6, col), (1, shade(col, -0.08))])


def blunt_fringe(tips=5, y_tip=-347, depth=15, half=86):
    """Straight bangs ending in soft pointed clumps."""
    pts = [(half + 4, -304, 'c'), (half, -334)]
    n = tips
    w = 2.0 * (half - 6) / n
    for i in range(n):
        x0 = (half - 6) - w * i
        xm = x0 - w * 0.5
        lift = 3 * abs(xm) / half
        pts.append((xm + w * 0.12, y_tip - lift, 'c'))
        if i < n - 1:
            pts.append((x0 - w, y_tip - depth - lift * 2))
    pts.append((-half, -334))
    pts.append((-half - 4, -304, 'c'))
    return pts


def swept_fringe(side=1):
    """Bangs parted on the far side, sweeping across and down toward `side`."""
    pts = [(92, -304, 'c'), (84, -334), (70, -350, 'c'), (56, -350), (36, -362, 'c'), (18, -368),
           (-4, -382, 'c'), (-24, -392), (-48, -404, 'c'), (-70, -380), (-86, -340), (-92, -304, 'c')]
    if side < 0:
        pts = [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(pts)]
    return pts


def crown(sv, c, fringe, top=None):
    """Hair cap over the skull, from temple to temple, closed by the fringe line."""
    half = top or CROWN_HALF
    outer = [(-p[0], p[1]) for p in reversed(half[1:])] + list(half)  # left temple -> over -> right temple
    pts = outer + list(fringe)
    sv.blob(pts, _fill(sv, c['base']), c['line'], 2.0)


def gloss(sv, c, y=-418, w=62):
    sv.blob([(-w, y + 10), (-w * 0.5, y - 6), (w * 0.3, y - 8), (w, y + 6), (w * 0.85, y + 13), (w * 0.3, y + 3),
             (-w * 0.45, y + 4), (-w * 0.9, y + 16)], c['gloss'], None, op=0.55)
    sv.sparkle(w * 0.55, y - 2, 6, '#FFFFFF', 0.9)


def strands(sv, c, lines, sw=1.4, op=0.7):
    for ln in lines:
        sv.curve(ln, c['strand'], sw, op=op)


def neck_back(sv, c, bottom=-152, reach=70):
    """Hair seen behind the neck, between the jaw and the shoulders: a touch
    darker than the locks in front, so it reads as lying behind."""
    for s in (1, -1):
        pts = [(70, -214), (46, -203), (30, -195), (21, -189, 'c'), (21, -170, 'c'), (30, -163), (46, -157),
               (reach, bottom), (reach + 8, -170), (reach + 8, -206)]
        sv.blob(pts if s > 0 else mirror(pts), sv.lin([(0, shade(c['base'], -0.12)), (1, shade(c['base'], -0.04))]),
                c['line'], 1.4, sop=0.6)
        strands(sv, c, [[(36 * s, -192), (38 * s, -166)], [(52 * s, -200), (56 * s, -158)]], 1.1, 0.4)


def hair_straight(sv, col):
    c = _hair_cols(col)
    neck_back(sv, c, -150, 68)
    for s in (1, -1):
        lock = [(88, -330), (104, -340), (112, -290), (114, -200), (116, -110), (118, -52), (104, -36, 'c'),
                (96, -52), (86, -40, 'c'), (76, -60), (70, -120), (68, -180), (78, -232), (88, -262), (92, -300)]
        sv.blob(lock if s > 0 else mirror(lock), _fill(sv, col), c['line'], 2.0)
        strands(sv, c, [[(100 * s, -300), (104 * s, -200), (106 * s, -80)], [(84 * s, -230), (82 * s, -150), (88 * s, -70)]])
    crown(sv, c, blunt_fringe())
    strands(sv, c, [[(0, -436), (-6, -400), (-16, -352)], [(30, -432), (38, -396), (44, -352)],
                    [(-36, -430), (-50, -394), (-60, -350)], [(64, -418), (74, -380), (80, -340)]], op=0.5)
    gloss(sv, c)


def hair_waves(sv, col):
    c = _hair_cols(col)
    neck_back(sv, c, -150, 70)
    for s in (1, -1):
        lock = [(88, -330), (106, -344), (116, -300), (112, -250), (122, -200), (114, -150), (126, -100),
                (118, -48), (128, -14), (108, 0, 'c'), (100, -30), (86, -6, 'c'), (84, -40), (74, -80),
                (82, -120), (70, -160), (76, -210), (86, -250), (92, -300)]
        sv.blob(lock if s > 0 else mirror(lock), _fill(sv, col), c['line'], 2.0)
        strands(sv, c, [[(100 * s, -300), (104 * s, -250), (112 * s, -200), (104 * s, -150), (114 * s, -100), (108 * s, -40)],
                        [(86 * s, -230), (90 * s, -170), (84 * s, -120), (94 * s, -70)]])
    crown(sv, c, swept_fringe(1))
    strands(sv, c, [[(-50, -430), (-20, -410), (20, -380), (60, -352)], [(-70, -414), (-30, -392), (30, -364)],
                    [(-80, -400), (-84, -360)]], op=0.5)
    gloss(sv, c, -420, 58)


def hair_pigtails(sv, col):
    c = _hair_cols(col)
    for s in (1, -1):
        tail = [(96, -392), (128, -396), (150, -360), (152, -300), (140, -240), (150, -180), (144, -130),
                (126, -100, 'c'), (132, -140), (120, -190), (126, -250), (112, -300), (104, -340)]
        sv.blob(tail if s > 0 else mirror(tail), _fill(sv, col), c['line'], 2.0)
        strands(sv, c, [[(118 * s, -380), (140 * s, -330), (132 * s, -260), (140 * s, -190), (134 * s, -140)],
                        [(110 * s, -360), (124 * s, -300), (118 * s, -240)]])
    # short sides hugging the face
    for s in (1, -1):
        side = [(88, -330), (106, -344), (110, -300), (104, -260), (96, -236, 'c'), (90, -262), (92, -300)]
        sv.blob(side if s > 0 else mirror(side), _fill(sv, col), c['line'], 1.8)
    crown(sv, c, blunt_fringe(6, -347, 13))
    strands(sv, c, [[(0, -436), (-4, -400), (-10, -352)], [(36, -430), (44, -396), (50, -352)],
                    [(-40, -428), (-54, -392), (-62, -350)]], op=0.5)
    gloss(sv, c)
    # hair ties: little pearls
    for s in (1, -1):
        sv.circle(104 * s, -384, 9, sv.soft('#FFFFFF', 0.0, -0.1), line_of('#E8DCEF'), 1.4)
        sv.circle(101 * s, -387, 3, '#FFFFFF')


def hair_bob(sv, col):
    c = _hair_cols(col)
    for s in (1, -1):
        side = [(88, -330), (108, -346), (118, -300), (120, -250), (118, -212), (104, -196, 'c'), (84, -200),
                (66, -206, 'c'), (80, -230), (88, -262), (92, -300)]
        sv.blob(side if s > 0 else mirror(side), _fill(sv, col), c['line'], 2.0)
        strands(sv, c, [[(102 * s, -320), (110 * s, -260), (106 * s, -206)], [(92 * s, -270), (88 * s, -210)]])
    crown(sv, c, blunt_fringe(8, -347, 11))
    strands(sv, c, [[(0, -436), (-2, -400), (-4, -352)], [(34, -430), (40, -396), (46, -350)],
                    [(-36, -430), (-46, -394), (-54, -350)], [(66, -418), (76, -380), (80, -344)],
                    [(-66, -418), (-76, -380), (-80, -344)]], op=0.5)
    gloss(sv, c)


def hair_ponytail(sv, col):
    c = _hair_cols(col)
    # the tail sweeps out from the crown to her left (viewer's right)
    tail = [(60, -426), (110, -448), (150, -420), (160, -360), (150, -290), (160, -230), (150, -170),
            (128, -136, 'c'), (136, -180), (128, -240), (136, -300), (124, -356), (100, -396)]
    sv.blob(tail, _fill(sv, col), c['line'], 2.0)
    strands(sv, c, [[(100, -430), (138, -400), (144, -340), (138, -280), (146, -220), (138, -170)],
                    [(110, -410), (130, -360), (124, -300), (132, -240)]])
    for s in (1, -1):
        side = [(88, -330), (104, -340), (106, -300), (100, -262), (92, -246, 'c'), (90, -270), (92, -300)]
        sv.blob(side if s > 0 else mirror(side), _fill(sv, col), c['line'], 1.8)
    crown(sv, c, swept_fringe(-1))
    strands(sv, c, [[(-60, -352), (-20, -380), (20, -410), (50, -430)], [(-30, -364), (10, -396), (50, -420)]], op=0.5)
    gloss(sv, c, -416, 56)
    # scrunchie
    sv.ellipse(88, -426, 16, 11, sv.soft('#F7A8C8', 0.06, -0.06), line_of('#F7A8C8'), 1.6, rot=-30)
    sv.curve([(80, -432), (88, -428), (96, -420)], line_of('#F7A8C8'), 1.2, op=0.6)


def hair_buns(sv, col):
    c = _hair_cols(col)
    neck_back(sv, c, -160, 64)
    for s in (1, -1):
        bx = 84 * s
        sv.circle(bx, -424, 31, sv.rad([(0, light(col, 0.12)), (0.7, col), (1, shade(col, -0.08))], 0.4, 0.35, 0.7),
                  c['line'], 2.0)
        sv.curve([(bx - 18 * s, -440), (bx, -446), (bx + 18 * s, -432), (bx + 16 * s, -412)], c['strand'], 1.4, op=0.6)
        sv.curve([(bx - 14 * s, -424), (bx + 2 * s, -428), (bx + 10 * s, -414)], c['strand'], 1.4, op=0.6)
        lock = [(88, -330), (106, -344), (112, -290), (112, -230), (106, -170), (96, -150, 'c'), (90, -176),
                (80, -210), (86, -250), (92, -300)]
        sv.blob(lock if s > 0 else mirror(lock), _fill(sv, col), c['line'], 2.0)
        strands(sv, c, [[(100 * s, -300), (104 * s, -230), (100 * s, -170)]])
    crown(sv, c, blunt_fringe(5, -347, 15))
    strands(sv, c, [[(0, -436), (-4, -400), (-10, -352)], [(36, -430), (44, -396), (50, -352)],
                    [(-40, -428), (-54, -392), (-62, -350)]], op=0.5)
    gloss(sv, c)


def hair_curls(sv, col):
    c = _hair_cols(col)
    fill = _fill(sv, col)
    # a cloud of curls around the head, kept clear of the face
    ring = []
    for i in range(17):
        a = math.radians(-200 + 220.0 * i / 16)  # from lower left, over the top, to lower right
        ring.append((math.cos(a), math.sin(a)))
    lump = []
    for s in (1, -1):
        for (x, y, r) in ((100, -300, 26), (112, -260, 25), (108, -218, 24), (96, -184, 22), (118, -196, 20),
                          (80, -170, 18), (112, -336, 26)):
            lump.append((x * s, y, r))
    for x, y, r in lump:
        sv.circle(x, y, r, fill, c['line'], 1.8)
    crown(sv, c, blunt_fringe(6, -348, 12), [(0, -442), (40, -438), (74, -424), (100, -396), (112, -356), (112, -312)])
    for i in range(11):
        a = math.radians(-170 + 160.0 * i / 10)
        x, y = 100 * math.cos(a), -330 + 104 * math.sin(a)
        sv.circle(x, y, 20, fill, c['line'], 1.8)
    # curl swirls
    for x, y, r in lump:
        sv.curve([(x - r * 0.4, y), (x, y - r * 0.4), (x + r * 0.4, y), (x, y + r * 0.3)], c['strand'], 1.3, op=0.55)
    for i in range(11):
        a = math.radians(-170 + 160.0 * i / 10)
        x, y = 100 * math.cos(a), -330 + 104 * math.sin(a)
        sv.curve([(x - 8, y + 2), (x - 2, y - 7), (x + 7, y - 2)], c['hi'], 1.6, op=0.8)
    # fringe curls over the forehead
    for i in range(7):
        x = -66 + 22 * i
        sv.circle(x, -358 - (6 if i % 2 else 0), 13, fill, c['line'], 1.6)
        sv.curve([(x - 6, -356), (x, -363), (x + 6, -357)], c['hi'], 1.4, op=0.8)
    gloss(sv, c, -420, 50)


def hair_braid(sv, col):
    c = _hair_cols(col)
    neck_back(sv, c, -156, 64)
    # the braid falls over her left shoulder (viewer's right)
    links = [(96, -250), (100, -218), (102, -186), (104, -154), (104, -122), (104, -90), (102, -58), (100, -28)]
    side = [(88, -330), (106, -344), (114, -300), (112, -262), (100, -246, 'c'), (90, -262), (92, -300)]
    sv.blob(side, _fill(sv, col), c['line'], 2.0)
    for i, (x, y) in enumerate(links):
        w = 20 - i * 0.9
        o = 4 if i % 2 else -4
        sv.blob([(x + o - w, y - 10), (x + o, y - 20), (x + o + w, y - 8), (x + o + w * 0.6, y + 10), (x + o - w * 0.7, y + 12)],
                _fill(sv, col), c['line'], 1.8)
        sv.curve([(x + o - w * 0.5, y - 4), (x + o + w * 0.4, y + 4)], c['strand'], 1.2, op=0.6)
    sv.blob([(96, -22), (110, -20), (112, 4), (100, 16), (90, 2)], _fill(sv, col), c['line'], 1.6)
    sv.ellipse(101, -24, 12, 6, sv.soft('#C9A8EE', 0.05, -0.05), line_of('#C9A8EE'), 1.4)
    other = [(-88, -330), (-106, -344), (-112, -300), (-110, -250), (-98, -214, 'c'), (-88, -250), (-92, -300)]
    sv.blob(other, _fill(sv, col), c['line'], 2.0)
    crown(sv, c, swept_fringe(1))
    strands(sv, c, [[(-50, -430), (-20, -410), (20, -380), (60, -352)], [(-70, -414), (-30, -392), (30, -364)],
                    [(40, -424), (80, -400), (100, -350)]], op=0.5)
    gloss(sv, c, -420, 58)


HAIR_STYLES = [
    ('Honey Straight', hair_straight, '#F3CF86'),
    ('Cocoa Waves', hair_waves, '#A9785A'),
    ('Lilac Pigtails', hair_pigtails, '#C8A6EC'),
    ('Midnight Bob', hair_bob, '#4D4A78'),
    ('Cherry Ponytail', hair_ponytail, '#E07E6A'),
    ('Mint Space Buns', hair_buns, '#86D9C4'),
    ('Cloud Curls', hair_curls, '#6E4A3C'),
    ('Pearl Braid', hair_braid, '#F4E6CF'),
]
