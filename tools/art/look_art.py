"""Pictures of the look's controls in the dress-up scenes: undo, redo, reset (the top row) and the
outfits button (a hanger), round badges in the pastel style of ui.py; and the frame of an outfit slot."""

from svgkit import Svg  # noqa: F401
from ui import interface_saver, shadowed_card, round_badge, LILAC

MINT, PEACH, SKY = '#8EDDC0', '#FFBE98', '#9CCBF2'


def arrow(sv, back):
    """A curved arrow turning back (undo) or on (redo), white, centred at 0,0."""
    w = '#FFFFFF'
    d = -1 if back else 1
    sv.curve([(-30 * d, 26), (-30 * d, -6), (0, -22), (30 * d, -6)], w, 12)
    sv.poly([(20 * d, -30), (46 * d, -4), (14 * d, 8)], w)


def reset(sv):
    """A full circle of an arrow: back to the start."""
    w = '#FFFFFF'
    sv.curve([(26, -22), (34, 0), (22, 26), (0, 34), (-22, 26), (-34, 0), (-22, -24), (0, -32)], w, 11)
    sv.poly([(-6, -48), (16, -32), (-6, -14)], w)


def hanger(sv):
    """A coat hanger: the saved outfits."""
    w = '#FFFFFF'
    sv.curve([(-8, -30), (-6, -42), (6, -44), (10, -34), (0, -22), (0, -12)], w, 8)
    sv.poly([(0, -14), (46, 24), (-46, 24)], None, w, 9)
    sv.rect(-48, 20, 96, 12, 6, w)


def slot_frame(sv):
    """The card an outfit's thumbnail sits on, 200 x 320."""
    shadowed_card(sv, 8, 6, 184, 304, 26, '#FFFFFF', '#E3C6F6', 5, 10)


def build(man, save):
    put = interface_saver(man, save)

    for name, col, glyph in (('look_undo', SKY, lambda sv: arrow(sv, True)),
                             ('look_redo', SKY, lambda sv: arrow(sv, False)),
                             ('look_reset', PEACH, reset),
                             ('look_outfits', LILAC, hanger)):
        def badge(sv, c=col, g=glyph):
            round_badge(sv, 70, 66, 62, c)
            sv.raw('<g transform="translate(70 68) scale(0.95)">', None)
            g(sv)
            sv.raw('</g>', None)
        put(name, badge, (0, 0, 140, 140))
    put('outfit_slot', slot_frame, (0, 0, 200, 320))

