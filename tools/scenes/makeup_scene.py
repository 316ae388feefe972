"""The make-up parts of the dress-up scenes: the tools in the four make-up lists, the face areas the
tools paint over, the scratch canvas with its four layers, the mask piece (the brush's footprint)
and the make-up effects.

World geometry comes from the art (tools/art/figure.py, makeup.py): art pixels with y down from the
face's origin, 100 pixels a world unit, so an art point (x, y) is the world point (x / 100, -y / 100).
"""

from scenekit import Bind, Node

# The make-up kinds: the catalogue container, the tool kind, the face-area tag.
KINDS = {'lipsticks': 'Lipstick', 'blushes': 'Blushes', 'eyelashes': 'Eyelashes', 'eyebrows': 'Eyebrows'}
SLOT_NAMES = {'lipsticks': 'Lipstick', 'blushes': 'Blush', 'eyelashes': 'Mascara', 'eyebrows': 'BrowPencil'}

MASK_TEMPLATE = 'templates/MaskPiece.json'
# The brush: the stamp picture (40 art pixels across, soft edged) at a third of its size, so that two or
# three strokes along the lips (about 0.5 x 0.2 units) cover them.
PIECE_SCALE = 0.34

# Face areas, in world units around the face (her left on the viewer's right).
LIPS = [(-19, -231), (-13, -237), (-5.5, -239), (0, -236.5), (5.5, -239), (13, -237), (19, -231),
        (12, -224), (0, -221.5), (-12, -224)]
LIPS_CENTRE = (0, -231)
LIPS_GROW = 1.25          # the area reaches a little past the lips' edge, where a stroke still counts
LASH_BOX = (0.40, 3.085, 0.62, 0.30)   # centre x (mirrored), centre y, width, height: the upper lid and lashes
BROW_BOX = (0.41, 3.372, 0.64, 0.17)
CHEEK = (0.58, 2.54)
CHEEK_RADIUS = 0.21

# Where each make-up effect plays, and its look: small and quick, since the camera is close on the face
# while she makes up.
EFFECT_SPOTS = [('lipstickParticle', (0, 2.31)), ('blushParticle', (0, 2.56)),
                ('eyelashesParticle', (0, 3.05)), ('eyeShadesParticle', (0, 3.38))]
EFFECT_LOOK = {'size': 0.07, 'speed': 0.7, 'lifetime': 0.6, 'count': 12}


def tune_effects(effects):
    for name, _ in EFFECT_SPOTS:
        effects[name].set('ParticleEffect', **EFFECT_LOOK)


def world(p):
    return (p[0] / 100.0, -p[1] / 100.0)


def face_areas(player, containers):
    """The areas the tools' tips are tested against.  A blush's area is on each blush item itself:
    rubbing it fades in the sprite on the area's own object.  Each area takes taps too: a tap there puts
    the shade of the tool a tap chose on whole.  Make-up items start masked (nothing is
    painted yet, so a first stroke shows its shade along the path); blushes are never masked."""
    face = Node('FaceAreas', player, position=[0, 0, 0])
    cx, cy = world(LIPS_CENTRE)
    pts = []
    for p in LIPS:
        x, y = world(p)
        pts.append([round((x - cx) * LIPS_GROW, 4), round((y - cy) * LIPS_GROW, 4)])
    Node('Lips', face, position=[cx, cy, 0], tag='Lipstick').add('PolygonCollider2D', points=pts).add('MakeupArea')
    for name, tag, (x, y, w, h) in (('LashLine', 'Eyelashes', LASH_BOX), ('Brows', 'Eyebrows', BROW_BOX)):
        area = Node(name, face, position=[0, y, 0], tag=tag).add('MakeupArea')
        for side in (-1, 1):
            area.add('BoxCollider2D', offset=[side * x, 0], size=[w, h])
    for cat in ('lipsticks', 'eyelashes', 'eyebrows'):
        for item in containers[cat].children:
            item.set('SpriteRenderer', maskInteraction='VisibleInsideMask')
    for item in containers['blushes'].children:
        item.tag = 'Blushes'
        ix, iy = item.position[0], item.position[1]
        for side in (-1, 1):
            item.add('CircleCollider2D', offset=[round(side * CHEEK[0] - ix, 4), round(CHEEK[1] - iy, 4)],
                     radius=CHEEK_RADIUS)
        item.add('MakeupArea')
    return face


def canvas():
    """The scratch canvas and its four layers of mask pieces."""
    root = Node('Scratch', position=[0, 0, 0])
    layers = {name: Node(name, root, position=[0, 0, 0])
              for name in ('LipstickPieces', 'EyelashesPieces', 'EyebrowsPieces', 'BlushesPieces')}
    root.add('Scratch', mask=MASK_TEMPLATE, lipstickParent=layers['LipstickPieces'],
             eyelashesParent=layers['EyelashesPieces'], eyebrowsParent=layers['EyebrowsPieces'],
             blushesParent=layers['BlushesPieces'])
    return root


def mask_template(art):
    stamp = art.m.get('categories', {}).get('masks', {}).get('stamp', {}).get('file')
    root = Node('MaskPiece', scale=[PIECE_SCALE, PIECE_SCALE, 1])
    root.add('SpriteMask', sprite=stamp)
    return root


def add_tools(kit, content, cat, tools, slot_w, slot_h, gap, card_art):
    """One tool per shade in a make-up list's content: a card (the slot the tool rests in) holding the
    tool, a picture of it in its shade, whose first child is the tip where it touches the face.  The
    tool's rectangle is the card's inner area, wider than the picture, so that a finger can take it;
    the picture keeps its proportions inside it."""
    kind = KINDS[cat]
    for i, e in enumerate(tools):
        slot = kit.image(content, '%s%02d' % (SLOT_NAMES[cat], i + 1), (gap + i * (slot_w + gap), 0, slot_w, slot_h),
                         card_art)
        tw, th = slot_w - 20, slot_h - 12
        tool = kit.image(slot, 'Tool', (10, 6, tw, th), e['file'], aspect=True, hit=True)
        tool.add('PointerEvents', onPointerDown=[Bind(tool, 'DraggingUIElement', 'OnPointerDownMan')],
                 onPointerUp=[Bind(tool, 'DraggingUIElement', 'OnPointerUpMan')])
        tool.add('DraggingUIElement', selectToolType=kind, toolIndex=i)
        # Where the picture lands in the tool's rectangle (as large as fits, centred), and its tip there.
        aw, ah = e['size']
        k = min(tw / float(aw), th / float(ah))
        px, py = (tw - aw * k) / 2.0, (th - ah * k) / 2.0
        tx, ty = px + e['tip'][0] * k, py + e['tip'][1] * k
        # The tip takes the pointer too (an invisible spot on the picture), so that a script can hold a
        # tool by its tip; a press there is the tool's press.
        kit.image(tool, 'Tip', (tx - 12, ty - 12, 24, 24), None, color='#FFFFFF00', hit=True)
