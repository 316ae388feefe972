"""The guided first contest in "GameTutorial", the guidance of "MenuTutorial", and the sound settings:
the button pairs in the menus, the sound drawer and the exit drawer in the dress-up scenes.  Called
from make_scenes.py, whose UI building blocks it uses (`kit`).

A guided step is an overlay: a dim veil in four pieces around a hole over the control to use (what
lies in the hole takes the pointer, the veil takes the rest), a hint card at the top, a pointing hand
gliding between its targets, and a relay: a button without a picture whose click hides the step and
shows the next one.  The scene's own controls click the relay of their step, and a button clicks only
while it is shown, so each control moves the guide on only at its own step.
"""

from menu_scene import PLAY_BOX
from scenekit import Bind, CompRef, Node

DIM = '#3A2340C0'
POINTER_SPEED = 520      # canvas units (screen pixels headless) a second
HAND_SCALE = 0.8
HINT_BOX = (20, 14, 1040, 250)


# ---------------------------------------------------------------- pieces of a step


def relay_click(step):
    return Bind(step.find('Next'), 'Button', 'Click')


def pointer(kit, art, parent, start, targets, world=False, loop='Yoyo', interval=0.3, speed=POINTER_SPEED):
    """The hand, its fingertip on the pointer object's centre."""
    e = art.m['ui']['pointer_hand']
    w, h = e['size']
    tx, ty = e.get('tip', [w / 2, h / 2])
    x, y = start
    p = kit.group(parent, 'Pointer', (x - 20, y - 20, 40, 40))
    kit.image(p, 'Hand', (20 - tx * HAND_SCALE, 20 - ty * HAND_SCALE, w * HAND_SCALE, h * HAND_SCALE), e['file'])
    p.add('MoveToTargetTutorial', targetPositions=list(targets),
          selectTargetPositionType='WorldSpace' if world else 'ViewPort', selectAnimationType=loop,
          speed=speed, intervalInSeconds=interval)
    return p


def spot(kit, parent, name, x, y):
    """An invisible point for a pointer to aim at."""
    return kit.group(parent, name, (x - 2, y - 2, 4, 4))


def step(kit, art, parent, name, hole, text, number, skip, active=False):
    """A step overlay: veil around `hole` (x, y, w, h), hint card, relay.  No hole: no veil."""
    s = kit.group(parent, name, kit.FULL, active=active)
    s.add('ActiveSwitch')
    if hole:
        x, y, w, h = hole
        for nm, box in (('VeilTop', (0, 0, kit.W, y)), ('VeilBottom', (0, y + h, kit.W, kit.H - y - h)),
                        ('VeilLeft', (0, y, x, h)), ('VeilRight', (x + w, y, kit.W - x - w, h))):
            if box[2] > 0 and box[3] > 0:
                kit.image(s, nm, box, None, color=DIM, hit=True)
        for nm, box in (('RingTop', (x - 6, y - 6, w + 12, 6)), ('RingBottom', (x - 6, y + h, w + 12, 6)),
                        ('RingLeft', (x - 6, y, 6, h)), ('RingRight', (x + w, y, 6, h))):
            kit.image(s, nm, box, None, color='#FFFFFFD0')
    card = kit.image(s, 'Hint', HINT_BOX, art.ui('hint_card'), hit=True)
    kit.label(card, 'Text', (40, 36, 780, 170), text, 44, kit.PLUM, bold=True)
    if number:
        kit.label(card, 'Step', (50, 196, 400, 40), 'Step %d of 13' % number, 32, kit.ROSE, bold=True,
                  align='MiddleLeft')
    if skip is not None:
        b = kit.button(card, 'SkipButton', (830, 70, 170, 110), [Bind(skip, 'ActiveSwitch', 'Hide')],
                       sprite=art.ui('button_lilac'), text='Skip', size=40)
        b.add('BackKey', priority=2)  # the back button leaves the guide, not the contest
    Node('Next', s).add('RectTransform').add('Button', onClick=[Bind(s, 'ActiveSwitch', 'Hide')])
    return s


def chain(steps):
    """Each step's relay shows the next step."""
    for a, b in zip(steps, steps[1:]):
        nxt = a.find('Next')
        nxt.comp('Button').fields['onClick'].append(Bind(a, 'ActiveSwitch', 'ShowObject', b))


def add_binds(node, comp, event, binds):
    c = node.comp(comp)
    c.fields[event] = list(c.fields.get(event) or []) + list(binds)


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


# ---------------------------------------------------------------- the guided contest


TEXTS = [
    ('dressupCategoryTutorial', "Your first contest! Tap Dresses\nto choose a dress."),
    ('dressSlideTutorial', "Slide the list up and down\nto see every dress."),
    ('dressPickTutorial', "Tap the dress you love\nto put it on."),
    ('hairCategoryTutorial', "Beautiful! Now tap Hair."),
    ('hairPickTutorial', "Tap a hairstyle you like."),
    ('shoeCategoryTutorial', "Now tap Shoes."),
    ('shoePickTutorial', "Tap a pair of shoes."),
    ('makeUpCategoryTutorial', "Time for make-up!\nTap this button."),
    ('makeupSlideTutorial', "Tap Lipstick to see\nthe lipsticks."),
    ('lipstickPickTutorial', "Press a lipstick\nand keep holding it..."),
    ('lipstickSlideTutorial', "...and rub it over her lips!"),
    ('eyeBrowsPickTutorial', "Lovely lips! Now tap Brows."),
    ('eyeBrowsSlideTutorial', "Drag a brow pencil\nalong her eyebrows."),
]


def face_marks(player):
    """World points on the face and over the tool strip for the stroke pointers (the make-up framing
    puts the tip of a strip's second tool near (-0.47, 1.92))."""
    m = Node('GuideMarks', player, position=[0, 0, 0])
    pts = {'ToolSpot': (-0.47, 1.92), 'LipsLeft': (-0.16, 2.30), 'LipsRight': (0.16, 2.30),
           'BrowOuter': (-0.66, 3.36), 'BrowInner': (-0.2, 3.40)}
    return {k: Node(k, m, position=[x, y, 0]) for k, (x, y) in pts.items()}


def guided_contest(kit, art, gm, c, player, tm, panel_box, tools_box):
    """The tutorial's canvas with the thirteen steps and the last hint; wires the scene's controls to
    the steps' relays.  Returns the canvas (shown for the first contest only) and the fields of the
    tutorial's guide `tm`."""
    root = kit.canvas('TutorialCanvas', 50)
    guide = kit.group(root, 'Guide', kit.FULL)
    guide.add('ActiveSwitch')
    marks = face_marks(player)
    cats = c.find('DressupCategories')
    mcats = c.find('MakeupCategories')
    cat_box = lambda i: (16, 438 + i * kit.CAT_STEP, 250, kit.CAT_H)  # noqa: E731
    mcat_box = cat_box
    lists = {cat: c.find(cat[0].upper() + cat[1:] + 'Content') for cat in ('dresses', 'hair', 'shoes')}
    cards = {cat: lists[cat].find('Frame/TutorialScroll/Viewport/Tutorial' + kit.BUTTONS_NAMES[cat])
             for cat in lists}
    tools = {cat: c.find('%sContent/Frame/Scroll/Viewport/%sTools' % (cat.capitalize(), cat.capitalize()))
             for cat in ('lipsticks', 'eyebrows')}
    big_hole = (0, 430, kit.W, tools_box[1] + tools_box[3] - 430 + 8)
    holes = [cat_box(0), panel_box, panel_box, cat_box(1), panel_box, cat_box(2), panel_box,
             (904, 282, 160, 140), mcat_box(3), tools_box, big_hole, mcat_box(2), big_hole]
    steps = []
    for i, ((field, text), hole) in enumerate(zip(TEXTS, holes)):
        steps.append(step(kit, art, guide, field[0].upper() + field[1:], hole, text, i + 1, guide, active=(i == 0)))
    finish = step(kit, art, guide, 'FinishHint', None, "All set? Tap Done! to show\nyour look to the judges.",
                  0, None)
    # The last hint has no veil: everything but its card takes taps. The card itself takes them, so a
    # tap on it never reaches the look's controls hidden under it in the header.
    chain(steps + [finish])

    def tap_pointer(s, box, target):
        x, y = centre(box)
        dx = -70 if x > kit.W * 0.6 else 70  # the hand rests beside the control, on the screen
        rest = spot(kit, s, 'Rest', x + dx, y + 90)
        pointer(kit, art, s, (x + dx, y + 90), [target, rest])

    # Category and mode buttons.
    for k, cat in ((0, 'dresses'), (3, 'hair'), (5, 'shoes')):
        b = cats.find(kit.CATEGORY_BUTTONS[cat])
        tap_pointer(steps[k], holes[k], b)
        add_binds(b, 'Button', 'onClick', [relay_click(steps[k])])
    mk = c.find('GotoMakeupButton')
    tap_pointer(steps[7], holes[7], mk)
    add_binds(mk, 'Button', 'onClick', [relay_click(steps[7])])
    for k, cat in ((8, 'lipsticks'), (11, 'eyebrows')):
        b = mcats.find(kit.CATEGORY_BUTTONS[cat])
        tap_pointer(steps[k], holes[k], b)
        add_binds(b, 'Button', 'onClick', [relay_click(steps[k])])

    # The dress list: slide, then pick; a card tapped straight away passes both steps.
    x, y, w, h = panel_box
    low, high = spot(kit, steps[1], 'Low', x + w / 2, y + h - 260), spot(kit, steps[1], 'High', x + w / 2, y + 330)
    pointer(kit, art, steps[1], (x + w / 2, y + h - 260), [low, high], loop='Restart', interval=0.4)
    lists['dresses'].find('Frame/TutorialScroll').set('ScrollRect', onValueChanged=[relay_click(steps[1])])
    for k, cat, slide in ((2, 'dresses', steps[1]), (4, 'hair', None), (6, 'shoes', None)):
        pick = cards[cat].children[min(2, len(cards[cat].children) - 1)]
        rest = spot(kit, pick, 'PointerRest', 200, 230)
        px, py = centre(panel_box)
        pointer(kit, art, steps[k], (px, py), [pick, rest])
        for card in cards[cat].children:
            add_binds(card, 'Button', 'onClick', ([relay_click(slide)] if slide else []) + [relay_click(steps[k])])

    # Make-up strokes: press a tool, rub it over the face area, let go.
    first_lip = tools['lipsticks'].children[1].find('Tool')  # a shade that scores more than the plain first
    rest = spot(kit, first_lip, 'PointerRest', 110, 200)
    tx, ty = centre(tools_box)
    pointer(kit, art, steps[9], (tx, ty), [first_lip, rest])
    pointer(kit, art, steps[10], (tx, ty), [marks['ToolSpot'], marks['LipsLeft'], marks['LipsRight']], world=True,
            loop='Restart', interval=0.25, speed=POINTER_SPEED * 1.2)
    pointer(kit, art, steps[12], (tx, ty), [marks['ToolSpot'], marks['BrowOuter'], marks['BrowInner']],
            world=True, loop='Restart', interval=0.25, speed=POINTER_SPEED * 1.2)
    for slot in tools['lipsticks'].children:
        t = slot.find('Tool')
        add_binds(t, 'PointerEvents', 'onPointerDown', [relay_click(steps[9])])
        add_binds(t, 'PointerEvents', 'onPointerUp', [relay_click(steps[10])])
    for slot in tools['eyebrows'].children:
        add_binds(slot.find('Tool'), 'PointerEvents', 'onPointerUp', [relay_click(steps[12])])

    # The last hint points at Done! and goes with it.
    done = c.find('FinalizePanel/CompleteButton') if _has(c, 'FinalizePanel/CompleteButton') else None
    if done is not None:
        dx, dy = 300 + 20 + 220, kit.BOTTOM_ROW_Y + 2 + 73
        rest = spot(kit, finish, 'Rest', dx + 60, dy - 120)
        target = spot(kit, finish, 'Done', dx, dy - 20)
        pointer(kit, art, finish, (dx + 60, dy - 120), [target, rest])
        add_binds(done, 'Button', 'onClick', [Bind(finish, 'ActiveSwitch', 'Hide')])

    fields = {f: s for (f, _), s in zip(TEXTS, steps)}
    tm.add('TutorialMangr', **fields)
    return root


def _has(node, path):
    try:
        node.find(path)
        return True
    except StopIteration:
        return False


def card_binds(kit, cat, i, gm, tm, fx):
    """The tutorial's own item buttons: dresses, hairstyles and bags through the guide (with the pick's
    sound and sparkle), the rest through the dress-up scene's picks."""
    ops = {'dresses': ('PickDress', 'dressParticles'), 'hair': ('PickHair', 'hairParticles'),
           'bags': ('PickBag', 'bagsParticles')}
    if cat not in ops:
        return [Bind(gm, 'MainGameScript', kit.PICKS[cat], i)]
    op, effect = ops[cat]
    return [Bind(tm, 'TutorialMangr', op, i), Bind(gm, 'MainGameScript', 'PlaySound'),
            Bind(fx[effect], 'ParticleEffect', 'Play')]


# ---------------------------------------------------------------- sound settings


def _round(kit, art, parent, name, box, picture, binds, caption=None, ban=False, active=True):
    b = kit.button(parent, name, box, binds, sprite=art.ui(picture), aspect=True, active=active)
    if ban:
        kit.image(b, 'Ban', kit.FULL, art.ui('switch_ban'), aspect=True)
    if caption:
        x, y, w, h = box
        kit.label(b, 'Caption', (-25, h - 4, w + 50, 50), caption, 34, kit.PLUM, bold=True)
    return b


def menu_settings(kit, art, roots):
    """The menu's switches: for each, the button shown while it is on (it turns it off) and the
    crossed-out one shown while it is off."""
    c = roots[0]
    panel = c.find('MainPanel')
    g = kit.group(panel, 'SoundSettings', kit.FULL)
    out = {}
    for key, x, caption in (('Sound', 40, 'Sound'), ('Music', 870, 'Music')):
        box = (x, 1380, 170, 170)
        pic = 'set_' + key.lower()
        out['off' + key + 'Button'] = _round(kit, art, g, key + 'OffButton', box, pic,
                                             [Bind(g, 'SettingMangr', key + 'ButtonPressed')], caption)
        out['on' + key + 'Button'] = _round(kit, art, g, key + 'OnButton', box, pic,
                                            [Bind(g, 'SettingMangr', key + 'ButtonPressed')], caption + ' off',
                                            ban=True, active=False)
    g.add('SettingMangr', **out)
    motion_switch(kit, art, g, (905, 1600, 120, 120), 'Motion')  # under Music, across from More games


def motion_switch(kit, art, parent, box, caption=None):
    """The calm-motion switch: one round button, crossed out while the game moves calmly."""
    b = _round(kit, art, parent, 'MotionButton', box, 'set_motion', [], caption)
    ban = kit.image(b, 'Ban', kit.FULL, art.ui('switch_ban'), aspect=True, active=False)
    b.add('MotionSwitch', ban=ban)
    b.comp('Button').fields['onClick'] = [Bind(b, 'MotionSwitch', 'Toggle')]
    return b


def drawers(kit, art, c, gm):
    """The sound drawer (beside the back button) and the exit drawer (beside the mode button): a
    handle that rolls a drawer down, and an arrow that rolls it up again."""
    for kind, x, items in (('Sound', 172, ('Sound', 'Music', 'Motion')), ('Exit', 748, ('Menu',))):
        g = kit.group(c, kind + 'Drawer', (x, 282, 150, 150 + 160 * len(items)))
        h = 150 + 160 * len(items)
        panel = kit.image(g, 'Drawer', (0, 0, 150, h), art.ui('settings_drawer'))
        panel.set('RectTransform', pivot=[0.5, 1], anchoredPosition=[75, 0])
        panel.add('Animator', parameters=['Open'], scaleFactors=[[1, 500, 1]], duration=0.25, ease='OutQuad')
        panel.scale = [1, 0.002, 1]
        fields = {}
        for k, item in enumerate(items):
            box = (10, 150 + k * 160, 130, 130)
            if item == 'Menu':
                _round(kit, art, panel, 'MenuButton', box, 'set_home', [Bind(g, 'HandleAnimation', 'GotoMainMenu')])
            elif item == 'Motion':
                motion_switch(kit, art, panel, box)
            else:
                b = _round(kit, art, panel, item + 'Button', box, 'set_' + item.lower(),
                           [Bind(g, 'HandleAnimation', item + 'ButtonPressed')])
                fields[item.lower() + 'Ban'] = kit.image(b, 'Ban', kit.FULL, art.ui('switch_ban'), aspect=True,
                                                         active=False)
        handle = 'set_settings' if kind == 'Sound' else 'set_home'
        opener = _round(kit, art, g, 'OpenButton', (5, 0, 140, 140), handle, [Bind(g, 'HandleAnimation', 'OpenDrawer')])
        closer = _round(kit, art, g, 'CloseButton', (5, 0, 140, 140), 'set_drawer_close',
                        [Bind(g, 'HandleAnimation', 'CloseDrawer')], active=False)
        g.add('HandleAnimation', selectType='SoundSytem' if kind == 'Sound' else 'ExitGameSystem',
              animator=CompRef(panel, 'Animator'), openDrawer=opener, closeDrawer=closer, **fields)
        # Under the exit prompt, which is modal.
        c.children.remove(g)
        c.children.insert(c.children.index(c.find('ExitPanel')), g)


# ---------------------------------------------------------------- the guided menu


def guided_menu(kit, art, roots):
    """A pointer on the login panel's "Let's go!" and one on Play, with a hint each."""
    c = roots[0]
    login = c.find('LoginPanel/Card')
    go = login.find('ConfirmButton')
    x, y = 220 + 230, 1060 + 75
    # Kept clear of the card's rim: one line, made smaller rather than run edge to edge.
    kit.label(login, 'GuideHint', (110, 990, 680, 60), 'Choose your name and your avatar!', 38, kit.ROSE,
              bold=True).set('Text', wrap=False, shrinkToFit=True)
    rest = spot(kit, login, 'PointerRest', x + 80, y + 60)
    pointer(kit, art, login, (x + 80, y + 60), [go, rest])
    main = c.find('MainPanel')
    play = main.find('PlayButton')
    g = kit.group(main, 'Guide', kit.FULL)
    # The hand hangs below its fingertip: it presses Play high on its right, right of the word, and
    # rests up and to the right, so that it never reaches the hint under the button ("Meet a rival...")
    # nor the banner's room.
    x, y = PLAY_BOX[2] * 0.73, 35
    tap = spot(kit, play, 'Tap', x, y)
    x, y = PLAY_BOX[0] + x, PLAY_BOX[1] + y
    rest = spot(kit, g, 'PointerRest', x + 80, y - 60)
    pointer(kit, art, g, (x + 80, y - 60), [tap, rest])
    # One hand at a time: the one on Play waits while the login panel is up.
    c.find('LoginPanel').add('EnableEvent', onEnable=[Bind(g, 'ActiveSwitch', 'Hide')])
    add_binds(go, 'Button', 'onClick', [Bind(g, 'ActiveSwitch', 'Show')])
    g.add('ActiveSwitch')
    # Under the title, above the model's head: clear of the model and of the buttons.
    card = kit.image(g, 'Hint', (232, 466, 616, 136), art.ui('hint_card'))
    kit.label(card, 'Text', (48, 14, 520, 108), 'Tap Play to meet\nyour first rival!', 40, kit.PLUM, bold=True)
