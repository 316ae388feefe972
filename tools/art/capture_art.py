"""Pictures of the screenshots and the gallery: the camera button, the preview's frame, the save,
delete and share glyphs, the gallery preview's veil and the picture shown for a file that cannot be read.
Drawn in the same pastel style as ui.py."""

from svgkit import Svg, shade, line_of  # noqa: F401
from ui import interface_saver, shadowed_card, round_badge, PINK, LILAC  # noqa: F401

MINT, PEACH, ROSE = '#8EDDC0', '#FFBE98', '#E0679A'


def camera(sv, cx, cy, s=1.0, col='#FFFFFF', lens='#D9C6F2'):
    sv.rect(cx - 44 * s, cy - 26 * s, 88 * s, 62 * s, 14 * s, col)
    sv.rect(cx - 18 * s, cy - 38 * s, 36 * s, 16 * s, 6 * s, col)
    sv.circle(cx, cy + 5 * s, 21 * s, lens)
    sv.circle(cx, cy + 5 * s, 12 * s, col)
    sv.circle(cx + 30 * s, cy - 14 * s, 5 * s, lens)


def glyph(sv, kind):
    w = '#FFFFFF'
    if kind == 'save':  # a heart going down into a tray
        sv.heart(0, -14, 40, w)
        sv.poly([(-42, 14), (-42, 40), (42, 40), (42, 14)], None, w, 10, closed=False)
    elif kind == 'delete':  # a bin
        sv.rect(-34, -30, 68, 10, 4, w)
        sv.rect(-12, -42, 24, 12, 4, w)
        sv.poly([(-28, -16), (28, -16), (22, 44), (-22, 44)], w)
        for x in (-11, 0, 11):
            sv.rect(x - 2.5, -8, 5, 42, 2.5, '#F3C2B0')
    elif kind == 'share':  # three joined dots
        sv.curve([(-26, 0), (24, -28)], w, 8)
        sv.curve([(-26, 0), (24, 28)], w, 8)
        for x, y in ((-26, 0), (24, -28), (24, 28)):
            sv.circle(x, y, 15, w)
    elif kind == 'camera':
        camera(sv, 0, 0, 1.0)


def photo_frame(sv):
    """A white photo card with a pastel rim: the preview's frame, 900 x 1500."""
    shadowed_card(sv, 14, 10, 872, 1476, 48, sv.lin([(0, '#FFFFFF'), (1, '#FFF5FA')]), '#F2B6D2', 8, 18)
    sv.rect(40, 36, 820, 1424, 30, None, '#F8DDEA', 4)
    for x, y in ((70, 66), (830, 66), (70, 1430), (830, 1430)):
        sv.sparkle(x, y, 14)


PICTURE = (150, 110, 780, 1387)  # where the gallery's preview shows the picture, on the 1080 x 1920 screen


def preview_veil(sv):
    """The screen around the gallery's preview: a dim veil with a window for the picture and a photo
    rim around the window, 1080 x 1920 (drawn over the picture, which shows through the window)."""
    x, y, w, h = PICTURE
    sv.raw('<path d="M0 0H1080V1920H0Z M%d %dV%dH%dV%dZ" fill="#3A2340" fill-opacity="0.69" '
           'fill-rule="evenodd"/>' % (x, y, y + h, x + w, y), (0, 0, 1080, 1920))
    sv.raw('<path d="M%d %dH%dV%dH%dZ M%d %dV%dH%dV%dZ" fill="#FFFFFF" fill-rule="evenodd" stroke="#F2B6D2" '
           'stroke-width="8"/>' % (x - 44, y - 40, x + w + 44, y + h + 40, x - 44, x, y, y + h, x + w, y), None)
    sv.rect(x - 4, y - 4, w + 8, h + 8, 6, None, '#F8DDEA', 4)
    for px, py in ((x - 22, y - 20), (x + w + 22, y - 20), (x - 22, y + h + 20), (x + w + 22, y + h + 20)):
        sv.sparkle(px, py, 14)


def unreadable(sv):
    """What a file that is no picture shows in the list: a torn photo with a cross, 240 x 400."""
    shadowed_card(sv, 8, 6, 224, 384, 26, '#FBEFF4', '#E8A9C0', 5, 10)
    sv.poly([(50, 110), (190, 110), (190, 170), (160, 190), (130, 165), (100, 195), (70, 170), (50, 185)],
            '#FFFFFF', '#E8A9C0', 4)
    sv.poly([(50, 215), (70, 200), (100, 225), (130, 195), (160, 220), (190, 200), (190, 270), (50, 270)],
            '#FFFFFF', '#E8A9C0', 4)
    sv.circle(120, 320, 30, ROSE)
    sv.curve([(106, 306), (134, 334)], '#FFFFFF', 8)
    sv.curve([(134, 306), (106, 334)], '#FFFFFF', 8)


def build(man, save):
    put = interface_saver(man, save)

    for kind, col in (('camera', PINK), ('save', MINT), ('delete', PEACH), ('share', LILAC)):
        def badge(sv, k=kind, c=col):
            round_badge(sv, 90, 86, 82, c)
            sv.raw('<g transform="translate(90 86) scale(1.05)">', None)
            glyph(sv, k)
            sv.raw('</g>', None)
        put('capture_' + kind, badge, (0, 0, 180, 180))
    put('photo_frame', photo_frame, (0, 0, 900, 1500))
    put('preview_veil', preview_veil, (0, 0, 1080, 1920))
    put('picture_unreadable', unreadable, (0, 0, 240, 400))
