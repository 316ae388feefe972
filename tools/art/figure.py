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

HAND_RP = [(93, 42), (106, 41), (112, 56), (110, 73), (103, 84), (95, 80), (92, 70), (86, 64), (88, 56), (92, 54)]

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
