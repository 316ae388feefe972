"""Pictures of the guidance and the sound settings: the pointing hand, the hint card, the round
sound, music, motion, settings and home buttons, the red cross over a switch that is off, and the drawer."""

from svgkit import Svg, shade, light, line_of
from ui import round_badge, shadowed_card, interface_saver

PINK, LILAC, MINT, PEACH, SKY = '#F59CC4', '#BFA0EE', '#8EDDC0', '#FFBE98', '#9ED2F4'
PLUM = '#6B4A5E'
RED = '#E4557A'

# The hand's fingertip, in its picture (160 x 210): the point the pointer places on its target.
HAND_SIZE = (160, 210)
HAND_TIP = (58, 10)


def hand(sv):
    """A white gloved hand pointing up, a pink cuff at the wrist."""
    ink = PLUM
    # Shadow, then the folded fingers and palm, then the pointing finger over them.
    sv.blob([(40, 100), (140, 92), (150, 150), (124, 186), (58, 190), (30, 150)], '#3A2340', op=0.18)
    sv.blob([(34, 92), (132, 86), (144, 140), (118, 176), (54, 180), (24, 140)], '#FFFFFF', ink, 5)
    for x in (78, 102, 124):
        sv.ellipse(x, 96, 14, 18, '#FFFFFF', ink, 4)
    sv.rect(40, 6, 36, 110, 18, '#FFFFFF', ink, 5)
    sv.ellipse(58, 20, 10, 6, '#FFE6F0', op=0.9)
    sv.ellipse(26, 128, 16, 24, '#FFFFFF', ink, 4, rot=-30)   # the thumb
    sv.rect(48, 168, 82, 34, 12, PINK, shade(PINK, -0.3), 4)
    sv.rect(56, 174, 66, 8, 4, '#FFFFFF', op=0.55)


def hint_card(sv):
    shadowed_card(sv, 10, 8, 1020, 300, 60, sv.lin([(0, '#FFFFFF'), (1, '#FFF1F7')]), '#F59CC4', 8, 16)
    sv.rect(36, 30, 968, 256, 42, None, '#FCE1EC', 4)
    for (x, y) in ((70, 64), (980, 256)):
        sv.sparkle(x, y, 14, '#F7C5DA')


def speaker(sv):
    w = '#FFFFFF'
    sv.poly([(-40, -16), (-18, -16), (8, -40), (8, 40), (-18, 16), (-40, 16)], w)
    sv.curve([(20, -20), (30, 0), (20, 20)], w, 8)
    sv.curve([(32, -34), (48, 0), (32, 34)], w, 8)


def note(sv):
    w = '#FFFFFF'
    sv.ellipse(-18, 28, 16, 12, w, rot=-20)
    sv.ellipse(26, 18, 16, 12, w, rot=-20)
    sv.rect(-6, -36, 9, 64, 4, w)
    sv.rect(37, -46, 9, 64, 4, w)
    sv.poly([(-6, -36), (46, -46), (46, -28), (-6, -18)], w)


def gear(sv):
    w = '#FFFFFF'
    import math
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 44 if i % 2 == 0 else 34
        pts.append((r * math.cos(a), r * math.sin(a)))
    sv.poly(pts, w)
    sv.circle(0, 0, 15, '#D0C4E4')


def motion(sv):
    """A ball flying right with speed lines behind it: the switch for the game's motion."""
    w = '#FFFFFF'
    sv.circle(18, 0, 24, w)
    for y, x0 in ((-18, -40), (0, -48), (18, -40)):
        sv.rect(x0, y - 4, 40 + (x0 + 40), 8, 4, w)


def home(sv):
    w = '#FFFFFF'
    sv.poly([(0, -44), (46, -4), (34, -4), (34, 40), (-34, 40), (-34, -4), (-46, -4)], w)
    sv.rect(-11, 10, 22, 30, 6, '#F3C7A8')


def arrow(sv):
    w = '#FFFFFF'
    sv.curve([(30, -34), (-8, 0), (30, 34)], w, 16)


def ban(sv):
    """A red ring and slash, laid over a round button while its switch is off."""
    sv.circle(90, 90, 74, None, RED, 14)
    sv.poly([(38, 52), (52, 38), (142, 128), (128, 142)], RED)


def drawer(sv):
    shadowed_card(sv, 8, 8, 184, 560, 92, sv.lin([(0, '#FFFFFF'), (1, '#F7EEFF')]), '#CDB4F0', 6, 14)


def build(man, save):
    ui = man.setdefault('ui', {})
    put = interface_saver(man, save)

    put('pointer_hand', hand, (0, 0) + HAND_SIZE)
    ui['pointer_hand']['tip'] = list(HAND_TIP)
    put('hint_card', hint_card, (0, 0, 1040, 320))
    put('switch_ban', ban, (0, 0, 180, 180))
    put('settings_drawer', drawer, (0, 0, 200, 580))
    for kind, col, glyph in (('sound', SKY, speaker), ('music', LILAC, note), ('motion', PINK, motion), ('settings', MINT, gear),
                             ('home', PEACH, home), ('drawer_close', PINK, arrow)):
        def badge(sv, c=col, g=glyph):
            round_badge(sv, 90, 86, 82, c)
            sv.raw('<g transform="translate(90 86)">', None)
            g(sv)
            sv.raw('</g>', None)
        put('set_' + kind, badge, (0, 0, 180, 180))
