#!/usr/bin/env python3
"""Writes Velmora's scenes and templates: content/build.json, content/scenes/*.json,
content/templates/*.json and the scenes' shared parts in content/templates/<folder>/, the opponent names (content/text/names.txt) and the fonts
(content/fonts/, copied from the system's DejaVu fonts when missing).

Run from anywhere:  python3 tools/scenes/make_scenes.py [--check] [--velmora GAME | --schema FILE]
Standard library only; the output is the same on every run for the same art and code.

Pictures, their places on the character and the UI pieces come from the art's list
tools/art/manifest.json.  Component classes, fields and operations are checked against the game's
own registry as `velmora --dump-schema` prints it: from the newest built game when it is newer than
the committed copy tools/scenes/schema.json (which is then brought up to date), else from the copy.
Anything the registry does not have stops the generator with a message naming it.

Coordinates: UI boxes are (x, y, w, h) in canvas units from the parent's top-left corner, y down,
on the 1080 x 1920 reference canvas.  World positions are in units (100 px of art per unit), y up,
the character centred on x = 0 with her feet near y = -4.6 and her face near (0, 3).
"""

import argparse
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backkeys  # noqa: E402
import window  # noqa: E402
from scenekit import (Bind, CompRef, Node, Output, Registry, load_registry, write_scene, write_template,  # noqa: E402
                      finish_check, shown, write_text, dump)
import makeup_scene  # noqa: E402
import menu_scene  # noqa: E402
import promo_scene  # noqa: E402
import rating_dialog  # noqa: E402
import contest_scene  # noqa: E402
import ads_scene  # noqa: E402
import privacy_forms  # noqa: E402
import tutorial_scene  # noqa: E402
import capture_scene  # noqa: E402
import compose  # noqa: E402
import look_controls  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CONTENT = os.path.join(ROOT, 'content')
MANIFEST = os.path.join(ROOT, 'tools', 'art', 'manifest.json')

W, H = 1080, 1920
BAR = 26  # scroll bar thickness
FONT = 'fonts/DejaVuSans.ttf'
BOLD = 'fonts/DejaVuSans-Bold.ttf'
ITEM_TEMPLATE = 'templates/ItemButton.json'

# ---------------------------------------------------------------- look

PLUM = '#6B4A5E'        # text on light ground
ROSE = '#E0679A'        # headings
WHITE = '#FFFFFF'
CARD = '#FFFFFFEE'      # light card over the backdrops
DIM = '#3A2340B0'       # veil behind modal panels
SOFT = '#FFF3F8'
LILAC_TINT = '#DCCDEA'  # locked items' card tint
GOLD = '#C98A1C'

SCENES = ['Splash', 'MenuLoading', 'MainMenu', 'MenuTutorial', 'GameTutorial', 'MainGame']

# ---------------------------------------------------------------- art


class Art:
    def __init__(self, path):
        with open(path, encoding='utf-8') as f:
            self.m = json.load(f)
        self.cats = self.m.get('categories', {})

    def items(self, cat):
        return self.cats.get(cat, [])

    def ui(self, name):
        e = self.m.get('ui', {}).get(name)
        return self._file(e)

    def screen(self, name):
        return self._file(self.m.get('screens', {}).get(name))

    def effect(self, name):
        return self._file(self.m.get('effects', {}).get(name))

    def backdrop(self, name):
        return self.m.get('backdrops', {}).get(name)

    def avatars(self):
        return [a['file'] for a in self.m.get('avatars', []) if self._file(a)]

    def character(self, part):
        return self.m.get('character', {}).get(part)

    def tools(self, cat):
        return self.cats.get('tools', {}).get(cat, [])

    def order(self, cat, fallback):
        """Sorting order on the stage: the art's draw order (back to front), ten apart, the dresses at
        -3 (the contest sorts the worn dress to -1 or -5 at its end, which keeps it between the shoes and
        the necklaces)."""
        order = self.m.get('drawOrder')
        if isinstance(order, list) and cat in order:
            return (order.index(cat) - order.index('dresses')) * 10 - 3 if 'dresses' in order else \
                order.index(cat) * 10
        if isinstance(order, dict) and cat in order:
            return order[cat]
        return fallback

    @staticmethod
    def _file(e):
        if not e:
            return None
        f = e['file'] if isinstance(e, dict) else e
        return f if os.path.isfile(os.path.join(CONTENT, f)) else None


# ---------------------------------------------------------------- UI building blocks


def rect(n, box):
    """Places a UI node: (x, y, w, h) from the parent's top-left, or ('stretch', l, t, r, b)."""
    if box[0] == 'stretch':
        _, l, t, r, b = box
        n.add('RectTransform', anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
              anchoredPosition=[(l - r) / 2, (b - t) / 2], sizeDelta=[-(l + r), -(t + b)])
    else:
        x, y, w, h = box
        n.add('RectTransform', anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 0.5],
              anchoredPosition=[x + w / 2, -(y + h / 2)], sizeDelta=[w, h])
    return n


FULL = ('stretch', 0, 0, 0, 0)


def group(parent, name, box, active=True):
    return rect(Node(name, parent, active=active), box)


def image(parent, name, box, sprite=None, color=WHITE, aspect=False, hit=False, active=True):
    n = rect(Node(name, parent, active=active), box)
    n.add('UiImage', sprite=sprite, color=color, preserveAspect=aspect or None, raycastTarget=hit)
    return n


def label(parent, name, box, text, size=44, color=PLUM, bold=False, align='MiddleCenter', active=True,
          rich=True):
    n = rect(Node(name, parent, active=active), box)
    n.add('Text', text=text, font=BOLD if bold else FONT, fontSize=size, color=color, alignment=align,
          richText=rich, raycastTarget=False)
    return n


def button(parent, name, box, binds=(), sprite=None, color=WHITE, text=None, size=44, text_color=WHITE,
           icon=None, icon_box=None, active=True, aspect=False):
    n = rect(Node(name, parent, active=active), box)
    n.add('UiImage', sprite=sprite, color=color, preserveAspect=aspect or None)
    n.add('Button', onClick=list(binds))
    backkeys.mark(n)
    x, y, w, h = box if box[0] != 'stretch' else (0, 0, 0, 0)
    if icon:
        image(n, 'Icon', icon_box or (w * 0.15, h * 0.15, w * 0.7, h * 0.7), icon, aspect=True)
    if text is not None:
        label(n, 'Label', ('stretch', 12, 0, 12, 8), text, size, text_color, bold=True)
    return n


def clear_button(parent, name, box, binds=(), active=True):
    """An invisible button over an area (the whole card, the whole screen)."""
    n = rect(Node(name, parent, active=active), box)
    n.add('UiImage', color='#FFFFFF00')
    n.add('Button', onClick=list(binds), normalColor=WHITE, pressedColor=WHITE)
    return n


def canvas(name, order=0):
    return Node(name).add('Canvas', referenceResolution=[W, H], matchWidthOrHeight=0, sortingOrder=order)


def scroll_list(parent, name, box, content_name, content_len, art, title=None, active=True,
                horizontal=False):
    """A list that scrolls: panel / Frame / Scroll (scroll view) / [Viewport / content, Scrollbar].
    The scroll bar is child 1 of child 0 of child 0 of the panel and carries the scroll reset, which
    sets it to 1: the top of a vertical list, the left end of a horizontal one (its bar runs right to
    left)."""
    x, y, w, h = box
    panel = rect(Node(name, parent, active=active), box)
    panel.add('UiImage', sprite=art.ui('panel'), color=WHITE)
    frame = group(panel, 'Frame', ('stretch', 14, 14, 14, 30) if not horizontal else ('stretch', 24, 18, 24, 22))
    top = 70 if title else 0
    scroll = group(frame, 'Scroll', ('stretch', 0, top, 0, 0))
    if horizontal:
        view = group(scroll, 'Viewport', ('stretch', 0, 0, 0, BAR + 6))
    else:
        view = group(scroll, 'Viewport', ('stretch', 0, 0, BAR + 8, 0))
    view.add('UiImage', color='#FFFFFF00')
    content = Node(content_name, view)
    bar = Node('Scrollbar', scroll)
    if horizontal:
        content.add('RectTransform', anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5],
                    anchoredPosition=[0, 0], sizeDelta=[content_len, 0])
        content.add('LayoutGroup', kind='Horizontal', paddingLeft=TOOL_GAP, paddingRight=TOOL_GAP,
                    spacing=[TOOL_GAP, 0], fitContent=True)
        bar.add('RectTransform', anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                anchoredPosition=[0, 0], sizeDelta=[-20, BAR])
        bar.add('UiImage', sprite=art.ui('scroll_track_h') or None, color=WHITE if art.ui('scroll_track_h') else '#EADFF6')
    else:
        content.add('RectTransform', anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                    anchoredPosition=[0, 0], sizeDelta=[0, content_len])
        content.add('LayoutGroup', kind='Vertical', paddingLeft=(VIEW_W - CARD_SIZE) / 2, paddingTop=LIST_TOP,
                    paddingBottom=CARD_STEP - CARD_SIZE, spacing=[0, CARD_STEP - CARD_SIZE], fitContent=True)
        bar.add('RectTransform', anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5],
                anchoredPosition=[-2, 0], sizeDelta=[BAR, -20])
        bar.add('UiImage', sprite=art.ui('scroll_track'), color=WHITE)
    handle_art = art.ui('scroll_handle_h') if horizontal else art.ui('scroll_handle')
    handle = image(bar, 'Handle', FULL, handle_art, color=WHITE if handle_art else '#F59CC4', hit=True)
    bar.add('Scrollbar', handleRect=handle, direction='RightToLeft' if horizontal else 'BottomToTop', value=1,
            size=0.3)
    bar.add('RESETScroll')
    scroll.add('ScrollRect', content=content, viewport=view, horizontal=horizontal, vertical=not horizontal,
               horizontalScrollbar=bar if horizontal else None, verticalScrollbar=None if horizontal else bar,
               scrollSensitivity=window.wheel_step(TOOL_STEP if horizontal else CARD_STEP))
    if title:
        label(frame, 'Title', (0, 0, w - 28, 64), title, 44, ROSE, bold=True)
    return panel, content


# ---------------------------------------------------------------- services of every scene


SOUNDS = {
    'buttonClick': 'sounds/click.wav',
    'victory': 'sounds/victory.wav',
    'matchMaking': 'sounds/matchmaking_loop.wav',
    'ding': 'sounds/ding.wav',
    'timeCounter': 'sounds/tick.wav',
    'throwClip': 'sounds/whoosh.wav',
    'popUp': 'sounds/pop.wav',
    'positiveSound': 'sounds/positive.wav',
    'fail': 'sounds/fail.wav',
    'glitterSound': 'sounds/sparkle.wav',
    'modeSelection': 'sounds/coin.wav',
}


def audio_service():
    a = Node('AudioMangr')
    fx = Node('Effects', a).add('AudioSource', loop=False, volume=1.0)
    loop = Node('Loop', a).add('AudioSource', loop=True, volume=0.8)
    music = Node('Music', a).add('AudioSource', clip='sounds/music.wav', loop=True, volume=0.6)
    a.add('AudioMangr', audioSource=fx, loopAudioSource=loop, musicSource=music,
          BGMusic=['sounds/music.wav'], **SOUNDS)
    return a


def popup_service(art):
    root = canvas('PopupCanvas', 100)
    panel = group(root, 'PopupPanel', FULL, active=False)
    panel.add('UiImage', color=DIM, raycastTarget=True)
    card = image(panel, 'Card', (90, 400, 900, 1100), art.ui('panel'), hit=True)
    heading = label(card, 'Heading', (60, 84, 780, 110), 'Velmora', 64, ROSE, bold=True)
    body = label(card, 'Body', (80, 210, 740, 470), '', 46, PLUM)
    upper = label(card, 'UpperBody', (60, 204, 780, 90), '', 46, PLUM, bold=True, active=False)
    frame = image(card, 'ImageFrame', (280, 300, 340, 340), art.ui('item_button_bg'), active=False)
    img = image(frame, 'Image', (40, 40, 260, 260), None, aspect=True)
    lower = label(card, 'LowerBody', (60, 650, 780, 80), '', 46, PLUM, active=False)
    store = button(card, 'StoreButton', (240, 740, 420, 140), sprite=art.ui('button_mint'),
                   text='Get coins', size=48, active=False)
    close = button(card, 'CloseButton', (240, 900, 420, 140), sprite=art.ui('button_pink'), text='OK', size=52)
    root.add('ManagePopups', popupPanel=panel, heading=heading, body=body, upperBody=upper,
             lowerBody=lower, image=img, storeButton=store)
    store.set('Button', onClick=[Bind(root, 'ManagePopups', 'OpenStore')])
    close.set('Button', onClick=[Bind(root, 'ManagePopups', 'HidePopup')])
    return root


def store_service(art):
    root = canvas('StoreCanvas', 90)
    panel = group(root, 'StorePanel', FULL, active=False)
    panel.add('UiImage', color=DIM, raycastTarget=True)
    card = image(panel, 'Card', (90, 330, 900, 1260), art.ui('panel'), hit=True)
    label(card, 'Title', (150, 84, 600, 100), 'Coin Shop', 64, ROSE, bold=True)
    close = button(card, 'CloseButton', (736, 44, 130, 130), sprite=art.ui('close'), aspect=True)
    coins = group(card, 'Offers', (60, 200, 780, 980))
    # The scrolling area: Offers / Scroll / [Viewport / Content, Scrollbar]
    scroll = group(coins, 'Scroll', FULL)
    view = group(scroll, 'Viewport', ('stretch', 0, 0, 40, 0))
    view.add('UiImage', color='#FFFFFF00')
    content = Node('Content', view)
    content.add('RectTransform', anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                anchoredPosition=[0, 0], sizeDelta=[0, 970])  # the two cards with 10 above and below:
    # they fit the 980 of the viewport, so the bar stays hidden until an offer is added
    bar = group(scroll, 'Scrollbar', FULL)
    bar.set('RectTransform', anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5],
            anchoredPosition=[0, 0], sizeDelta=[26, 0])
    bar.add('UiImage', sprite=art.ui('scroll_track'))
    handle = image(bar, 'Handle', FULL, art.ui('scroll_handle'), hit=True)
    bar.add('Scrollbar', handleRect=handle, direction='BottomToTop', value=1, size=1)
    bar.add('RESETScroll')
    scroll.add('ScrollRect', content=content, viewport=view, horizontal=False, vertical=True,
               verticalScrollbar=bar, scrollSensitivity=window.wheel_step(CARD_STEP))
    offer = image(content, 'FreeCoinsOffer', (10, 10, 720, 520), art.ui('item_button_bg'))
    image(offer, 'Coin', (40, 60, 200, 200), art.ui('coin'), aspect=True)
    label(offer, 'Amount', (260, 60, 420, 100), '500 coins', 60, GOLD, bold=True, align='MiddleLeft')
    label(offer, 'Note', (260, 160, 420, 120), 'Free for watching a short video', 42, PLUM,
          align='MiddleLeft')
    watch = button(offer, 'WatchAdButton', (150, 330, 420, 140), sprite=art.ui('button_mint'),
                   text='Watch', size=52)
    image(watch, 'Video', (40, 30, 80, 80), art.ui('icon_video'), aspect=True)
    watch.find('Label').set('RectTransform', anchoredPosition=[40, 4])
    tip = image(content, 'TipCard', (10, 560, 720, 400), art.ui('item_button_bg'))
    label(tip, 'Tip', (40, 30, 640, 340),
          'Spend coins on locked dresses, shoes and more in the dress-up lists.', 42, PLUM)
    loading = group(panel, 'LoadingAdPanel', FULL, active=False)
    loading.add('UiImage', color=DIM, raycastTarget=True)
    label(loading, 'Label', (90, 860, 900, 200), 'Loading a video...', 56, WHITE, bold=True)
    noad = group(panel, 'NoAdPanel', FULL, active=False)
    noad.add('UiImage', color=DIM, raycastTarget=True)
    label(noad, 'Label', (90, 820, 900, 280), 'No video right now.\nPlease try again soon!', 56, WHITE,
          bold=True)
    root.add('StoreMangr', storePanel=panel, loadingAdPanel=loading, noAdPanel=noad)
    watch.set('Button', onClick=[Bind(root, 'StoreMangr', 'WatchAd500Coins')])
    close.set('Button', onClick=[Bind(root, 'StoreMangr', 'HideStorePanel')])
    return root


def services(art):
    kit = sys.modules[__name__]
    return ([audio_service(), popup_service(art), store_service(art), rating_dialog.rating_service(kit, art)] +
            privacy_forms.services(kit, art) + ads_scene.services(art))


# ---------------------------------------------------------------- a model on the menu screens


def model_preview(parent, name, box, art, dress=3, hair=0, shoes=0):
    """The character drawn with UI images: body, shoes, dress, hair, placed as on the stage."""
    x, y, w, h = box
    g = group(parent, name, box)
    k = h / 9.6                   # canvas units per world unit (head top 4.45 to feet -4.65)
    cx, cy = w / 2, h * (4.5 / 9.6)  # the world origin within the box

    def put(nm, e):
        if not e or not Art._file(e):
            return
        px, py = e.get('pos', [0, 0])
        sw, sh = e['size'][0] / 100.0 * k, e['size'][1] / 100.0 * k
        image(g, nm, (cx + px * k - sw / 2, cy - py * k - sh / 2, sw, sh), e['file'])

    put('Shadow', art.character('shadow'))
    put('Body', art.character('body'))
    for cat, idx, nm in (('eyeballs', 0, 'Eyes'), ('lipsticks', 0, 'Lips'), ('shoes', shoes, 'Shoes'),
                         ('dresses', dress, 'Dress'), ('hair', hair, 'Hair'), ('headbands', 2, 'Headband')):
        items = art.items(cat)
        if items:
            put(nm, items[min(idx, len(items) - 1)])
    return g


def title(parent, box, art):
    """The logo (crown over a ribbon) with the game's name on the ribbon."""
    x, y, w, h = box
    k = w / 800.0
    logo = image(parent, 'Title', box, art.ui('title_logo'), aspect=True)
    label(logo, 'Name', (100 * k, 150 * k, 600 * k, 130 * k), 'Velmora', int(round(100 * k)), '#B23A78',
          bold=True)
    return logo


def backdrop(parent, art, screen):
    return image(parent, 'Backdrop', FULL, art.screen(screen), color=WHITE if art.screen(screen) else SOFT)


# ---------------------------------------------------------------- splash, loading, menus


def splash_scene(art):
    c = canvas('Canvas')
    backdrop(c, art, 'splash')
    logo = title(c, (140, 120, 800, 380), art)
    logo.add('PLayAnimation')
    logo.add('LegacyAnimation', kind='Pulse', amplitude=0.03, period=2.4)
    model_preview(c, 'Model', (390, 440, 300, 600), art, dress=3, hair=2)
    start = clear_button(c, 'StartButton', FULL)
    # Below the backdrop's dress rack, the hem of whose middle dress reaches y 1460.
    # The caption under it ends above a bottom banner.
    pill = image(start, 'Pill', (240, 1475, 600, 180), art.ui('button_pink'))
    label(pill, 'Label', ('stretch', 0, 0, 0, 12), 'Start', 72, WHITE, bold=True)
    tap = label(c, 'TapToContinue', (140, 1662, 800, 90), 'Tap to continue', 48, PLUM, bold=True)
    tap.add('LegacyAnimation', kind='Blink', amplitude=0.6, period=1.4)
    pill.add('LegacyAnimation', kind='Pulse', amplitude=0.04, period=1.2)
    s = Node('Splash').add('SplashScreen', tapToContinue=tap, startButton=start)
    start.set('Button', onClick=[Bind(s, 'SplashScreen', 'LoadNextScene')])
    return [c, s] + services(art)


def loading_scene(art):
    c = canvas('Canvas')
    backdrop(c, art, 'loading')
    title(c, (240, 320, 600, 285), art)
    model_preview(c, 'Model', (340, 700, 400, 690), art, dress=1, hair=1, shoes=1)
    letters = group(c, 'Letters', (190, 1450, 700, 200))
    nodes = {}
    for i, ch in enumerate('loading'):
        nodes[ch] = label(letters, ch, (i * 100, 20, 100, 160), ch, 110, ROSE, bold=True)
        nodes[ch].add('LegacyAnimation', kind='Pulse', amplitude=0.12, period=0.7 + 0.06 * i)
    label(c, 'Hint', (90, 1680, 900, 80), 'Getting the wardrobe ready', 44, PLUM)
    m = Node('Loading').add('LoadingScript').add('LoadingAnimation', **nodes)
    return [c, m]


# ---------------------------------------------------------------- the dress-up scene

DRESSUP = ['dresses', 'hair', 'shoes', 'bags', 'eyeballs', 'headbands', 'necklaces']
MAKEUP = ['blushes', 'eyelashes', 'eyebrows', 'lipsticks']
# Draw order on the character when the art gives none.
ORDER = {'shadow': 1, 'body': 10, 'eyeballs': 12, 'blushes': 13, 'eyebrows': 14, 'lipsticks': 15,
         'eyelashes': 16, 'slip': 20, 'shoes': 25, 'dresses': 30, 'necklaces': 40, 'bracelets': 45,
         'bags': 50, 'hair': 60, 'headbands': 70}
# Item scores: the clothes she starts in (item 0) are plain; every other item adds 10 to 16, a locked
# one 4 more. Leaving the look as it came scores 6 and loses even the first contest (25); choosing an
# item in each of the seven dress-up lists reaches 70, the last rung of the ladder.
PLAIN_SCORE = 2
SCORES = [10, 12, 14, 11, 13, 15, 12, 16, 11, 14]
LOCKED_BONUS = 4
LOCKED = {8: (3, 6), 10: (4, 7, 9), 6: (3, 5)}
LABELS = {'dresses': 'Dresses', 'hair': 'Hair', 'shoes': 'Shoes', 'bags': 'Bags', 'eyeballs': 'Eyes',
          'headbands': 'Headbands', 'necklaces': 'Necklaces', 'bracelets': 'Bracelets', 'blushes': 'Blush',
          'eyelashes': 'Lashes', 'eyebrows': 'Brows', 'lipsticks': 'Lipstick'}
CATEGORY_BUTTONS = {'dresses': 'DressesButton', 'hair': 'HairButton', 'shoes': 'ShoesButton',
                    'bags': 'BagsButton', 'eyeballs': 'EyeColourButton', 'headbands': 'HeadbandsButton',
                    'necklaces': 'NecklacesButton', 'bracelets': 'BraceletsButton', 'blushes': 'BlushButton',
                    'eyelashes': 'LashesButton', 'eyebrows': 'BrowsButton', 'lipsticks': 'LipstickButton'}
TITLES = {'dresses': 'Dresses', 'hair': 'Hair', 'shoes': 'Shoes', 'bags': 'Bags', 'eyeballs': 'Eye colour',
          'headbands': 'Headbands', 'necklaces': 'Necklaces', 'bracelets': 'Bracelets',
          'blushes': 'Blush', 'eyelashes': 'Lashes', 'eyebrows': 'Brows', 'lipsticks': 'Lipstick'}
BUTTONS_NAMES = {'dresses': 'DressesButtons', 'hair': 'HairButtons', 'shoes': 'ShoesButtons',
                 'bags': 'BagsButtons', 'eyeballs': 'EyeColourButtons', 'headbands': 'HeadbandsButtons',
                 'necklaces': 'NecklacesButtons'}
CARD_SIZE = 260
CARD_STEP = 290
LIST_TOP = 45     # room above the first card for its buy panel
BUY_PANEL_H = 300
BACKDROPS = [('Party', 'party'), ('WhiteGlass', 'white_glass'), ('FlowerTop', 'flower_top'),
             ('FlowerSide', 'flower_side')]
# Item indices whose bracelet pick shows the wrist sparkle.
# The bottom row (backdrop and done buttons) ends 150 px above the screen's foot, where a bottom banner
# goes; the lists, the category column and the make-up strip end above that row.
BOTTOM_ROW_Y = 1620
CAT_STEP, CAT_H = 148, 140
PANEL_BOX = (728, 438, 336, BOTTOM_ROW_Y - 10 - 438)
VIEW_W = PANEL_BOX[2] - 28 - (BAR + 8)  # the list's width inside the panel's margins and scroll bar
TOOLS_BOX = (16, 1364, 1048, 256)        # the make-up strip, under her face in the make-up framing
TOOL_W, TOOL_H = 170, TOOLS_BOX[3] - 40 - BAR - 6
TOOL_GAP = 16
TOOL_STEP = TOOL_W + TOOL_GAP


def locked_set(n):
    return LOCKED.get(n, (n // 2, n - 2) if n >= 4 else ())


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


# Where the doll stands, as (position, scale): in dress-up mode whole from her head (below the header's
# top) to her feet (above the bottom row); a step to the left while an item list is open on the right,
# which keeps her bag and right wrist in sight and her left wrist clear of the category column; in
# make-up mode at the art's own place and size, which the make-up framing closes in on.
DOLL_DRESSUP = ([0, 0.55, 0], 0.84)
DOLL_ASIDE = ([-0.3, 0.55, 0], 0.84)
DOLL_MAKEUP = ([0, 0, 0], 1)


def doll_places(player):
    """The doll's place markers; she starts at the dress-up one."""
    places = Node('DollPlaces')
    for name, (pos, scale) in (('Dressup', DOLL_DRESSUP), ('Aside', DOLL_ASIDE), ('Makeup', DOLL_MAKEUP)):
        Node(name, places, position=pos, scale=[scale, scale, 1])
    player.position, player.scale = DOLL_DRESSUP[0], [DOLL_DRESSUP[1], DOLL_DRESSUP[1], 1]
    return places


def character(art):
    player = Node('Player', position=[0, 0, 0])
    for part in ('shadow', 'body', 'slip'):
        e = art.character(part)
        if e:
            Node(part.capitalize(), player, position=e['pos'] + [0]).add(
                'SpriteRenderer', sprite=Art._file(e), sortingOrder=art.order(part, ORDER[part]))
    containers = {}
    for cat in DRESSUP + MAKEUP:
        cont = Node(cat, player, position=[0, 0, 0])
        containers[cat] = cont
        items = art.items(cat)
        locked = locked_set(len(items))
        for i, e in enumerate(items):
            shown = (i == 0) if cat in DRESSUP else False
            it = Node(stem(e['file']), cont, active=shown, position=e['pos'] + [0])
            it.add('SpriteRenderer', sprite=Art._file(e), sortingOrder=art.order(cat, ORDER[cat]))
            score = PLAIN_SCORE if i == 0 else SCORES[(i - 1) % len(SCORES)] + (LOCKED_BONUS if i in locked else 0)
            it.add('ItemScoreScript', score=score, locked=i in locked)
    return player, containers


def icon_container(name, entries):
    c = Node(name, active=False)
    for e in entries:
        Node(stem(e['file']), c).add('SpriteRenderer', sprite=Art._file(e), color=e.get('tint', WHITE),
                                     sortingOrder=0)
    return c


def effects(art):
    root = Node('Effects')
    spots = [('dressParticles', (0, -0.6)), ('hairParticles', (0, 3.9)), ('shoesParticles', (-0.35, -4.45)),
             ('shoesParticles2', (0.35, -4.45)), ('bagsParticles', (1.02, -1.13)),
             ('eyeballParticle', (0, 2.94)), ('headbandsParticles', (0, 4.0)),
             ('necklaceParticles', (0, 1.5)), ('braceletsParticles', (-0.98, -0.39))] + makeup_scene.EFFECT_SPOTS
    colours = ['#FF8FC0', '#FFD36E', '#C9A8EE', '#FFFFFF']
    out = {}
    for i, (name, (x, y)) in enumerate(spots):
        n = Node(name, root, position=[x, y, 0])
        n.add('ParticleEffect', sprite=art.effect('star' if i % 2 else 'sparkle'), color=colours[i % 4],
              endColor=colours[i % 4][:7] + '00', count=18, speed=2.2, lifetime=0.8, size=0.28, gravity=0,
              sortingOrder=200)
        out[name] = n
    br = art.items('bracelets')
    spark = Node('BraceletSparkle', out['braceletsParticles'], active=False, position=[0, 0, 0])
    spark.add('SpriteRenderer', sprite=art.effect('sparkle'), color='#FFE6A0', sortingOrder=201)
    spark.add('LegacyAnimation', kind='Pulse', amplitude=0.2, period=0.9)
    if br:
        # The bracelet worn on the wrist while the sparkle shows.
        b = br[0]
        Node('Bracelet', spark, position=[b['pos'][0] + 0.98, b['pos'][1] + 0.39, 0]).add(
            'SpriteRenderer', sprite=Art._file(b), sortingOrder=art.order('bracelets', ORDER['bracelets']))
    makeup_scene.tune_effects(out)
    return root, out


def tutorial_scroll(panel, art, buttons_name, content_len):
    """A second scroll view in a list panel's frame, after the catalogue's (which keeps child path
    0, 0, 1 for its scroll reset); returns its content, named "Tutorial" + the catalogue's."""
    spare, content = scroll_list(Node('Spare'), 'Spare', PANEL_BOX, 'Tutorial' + buttons_name, content_len, art,
                                 title='spare')
    scroll = spare.find('Frame/Scroll')
    scroll.parent.children.remove(scroll)
    scroll.parent = None
    scroll.name = 'TutorialScroll'
    panel.find('Frame').attach(scroll)
    return content


def category_button(parent, name, y, art, cat, binds):
    b = button(parent, name, (0, y, 250, CAT_H), binds, sprite=art.ui('item_button_bg'))
    image(b, 'Icon', (65, 5, 120, 92), art.ui('cat_' + cat), aspect=True)
    label(b, 'Label', (0, 93, 250, 44), LABELS[cat], 36, PLUM, bold=True)
    return b


def item_card(parent, name, i, picture, binds, art, color=WHITE):
    """A hand-made card of a vertical list (bracelets), laid out like the item buttons."""
    card = button(parent, name, ((VIEW_W - CARD_SIZE) / 2, LIST_TOP + i * CARD_STEP, CARD_SIZE, CARD_SIZE),
                  binds, sprite=art.ui('item_button_bg'))
    image(card, 'Picture', (30, 30, CARD_SIZE - 60, CARD_SIZE - 60), picture, color=color, aspect=True)
    return card


def item_button_template(art):
    """One item of a wardrobe list.  The buy panel is taller than the card and reaches up over the
    gap above it (the card before it in the list is drawn first, so the panel lies over it)."""
    s = CARD_SIZE
    root = Node('ItemButton')
    root.add('RectTransform', anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
             anchoredPosition=[0, -LIST_TOP], sizeDelta=[s, s])
    root.add('UiImage', sprite=art.ui('item_button_bg'), color=WHITE)
    content = image(root, 'ContentImage', (30, 30, s - 60, s - 60), None, aspect=True)
    apply_ = clear_button(root, 'ApplyButton', FULL)
    lock = image(root, 'LockImage', (s - 90, 14, 76, 76), art.ui('lock'), aspect=True)
    show = clear_button(root, 'ShowBuyPanelButton', FULL)
    buy_panel = image(root, 'BuyPanel', (0, s - BUY_PANEL_H, s, BUY_PANEL_H), art.ui('buy_panel'), hit=True,
                      active=False)
    label(buy_panel, 'Title', (0, 10, s, 56), 'Unlock', 38, WHITE, bold=True)
    price = group(buy_panel, 'Price', (36, 92, s - 72, 70))
    image(price, 'Coin', (14, 7, 56, 56), art.ui('coin'), aspect=True)
    price_text = label(price, 'PriceText', (76, 0, s - 72 - 86, 70), '150', 44, GOLD, bold=True,
                       align='MiddleLeft')
    buy = button(buy_panel, 'BuyButton', (0, BUY_PANEL_H - 130, 130, 130), sprite=art.ui('round_button'),
                 text='Buy', size=40)
    ad = button(buy_panel, 'AdButton', (s - 130, BUY_PANEL_H - 130, 130, 130),
                sprite=art.ui('round_button_lilac'), icon=art.ui('icon_video'), icon_box=(27, 25, 76, 76))
    root.add('ItemButtonScript', buyButton=buy, adButton=ad, applyButton=apply_, showBuyPanelButton=show,
             priceText=price_text, contentImage=content, buyPanel=buy_panel, lockImage=lock,
             objectPrice=150, locked=True)
    ad.set('Button', onClick=[Bind(root, 'ItemButtonScript', 'WatchAdToUnlockIt')])
    return root


def header(c, art):
    """The contest header: the two players' cards and the versus badge."""
    hdr = group(c, 'Header', (0, 0, W, 270))
    ui = {}
    for side, x, who in (('Player', 16, 'You'), ('Opponent', 764, 'Rival')):
        card = image(hdr, side + 'Card', (x, 14, 300, 250), art.ui('item_button_bg'))
        ring = image(card, 'AvatarRing', (70, 10, 160, 160), art.ui('avatar_ring'), aspect=True)
        av = image(ring, 'Avatar', (14, 14, 132, 132), (art.avatars() or [None])[0], aspect=True)
        nm = label(card, 'Name', (10, 172, 280, 64), who, 40, PLUM, bold=True).set('Text', wrap=False,
                                                                                  shrinkToFit=True)
        ui[side] = (av, nm)
    image(hdr, 'Versus', (490, 2, 100, 100), art.ui('vs_badge'), aspect=True)
    return ui


PICKS = {'dresses': 'PickDress', 'hair': 'PickHair', 'shoes': 'PickShoes', 'bags': 'PickBags',
         'eyeballs': 'PickEyeballs', 'headbands': 'PickHeadbands', 'necklaces': 'PickNecklaces'}


def dressup_scene(art, reg, tutorial=False):
    """The dress-up scene.  The tutorial variant is played before the first contest is over, when the
    catalogue builds no item buttons: there the scene gives the seven dress-up arrays itself and its
    lists hold hand-made cards (free items) bound to the pick operations."""
    cam = Node('MainCamera', position=[0, 0, -10]).add('Camera', orthographicSize=5,
                                                        backgroundColor='#FBE3EE')
    bgs = Node('Backgrounds')
    bg_nodes = []
    for i, (name, key) in enumerate(BACKDROPS):
        e = art.backdrop(key) or {}
        n = Node(name, bgs, active=(i == 0), position=(e.get('pos', [0, 0]) + [0]))
        n.add('SpriteRenderer', sprite=Art._file(e) if e else None, sortingOrder=art.order('backdrop', -100))
        bg_nodes.append(n)
    bgs.add('BackGroundSelection', bG=bg_nodes)

    player, cont = character(art)
    makeup_scene.face_areas(player, cont)
    places = doll_places(player)
    shoe_icons = icon_container('EarringsCustomButtonIcons', art.items('shoeIcons'))
    eye_icons = icon_container('eyeballCustomButtonIcons', art.items('eyeballIcons'))
    fx_root, fx = effects(art)
    gm = Node('GameManager')
    tm = Node('TutorialManager') if tutorial else None

    c = canvas('Canvas')
    # The contest header has a canvas of its own: it stays when completing hides the dress-up canvas.
    # It is drawn under the dress-up canvas (which has nothing where the header is), so the exit
    # prompt's veil dims it with the rest.
    hc = canvas('HeaderCanvas', -1)
    hdr = header(hc, art)

    def gm_bind(op, arg=None, has_arg=None):
        return Bind(gm, 'MainGameScript', op, arg, has_arg)

    back = button(c, 'BackButton', (16, 282, 140, 140), [gm_bind('BackButton')], sprite=art.ui('back'),
                  aspect=True)
    to_makeup = button(c, 'GotoMakeupButton', (904, 282, 160, 140), [gm_bind('GotoMakeup')],
                       sprite=art.ui('makeup_mode'), aspect=True)
    to_dressup = button(c, 'GotoDressupButton', (904, 282, 160, 140), [gm_bind('GotoDressup')],
                        sprite=art.ui('dressup_mode'), aspect=True, active=False)

    # Content panels (lists), right column.
    panels = {}
    buttons_parents = {}
    first_lists, later_lists = [], []
    # Bracelets: hand-made buttons that play the bracelet pick.  Opening another list leaves this
    # one shown, so it comes first and the other lists draw over it.
    br = art.items('bracelets')
    panel, content = scroll_list(c, 'BraceletsContent', PANEL_BOX, 'BraceletsButtons',
                                 LIST_TOP + len(br) * CARD_STEP,
                                 art, TITLES['bracelets'], active=False)
    panels['bracelets'] = panel
    for i, e in enumerate(br):
        item_card(content, 'Bracelet%02d' % (i + 1), i, Art._file(e), [gm_bind('PickBracelets', i)], art)
    content.add('SpriteAssigning', selectType='Bracelets')
    for cat in DRESSUP:
        n = len(art.items(cat))
        panel, content = scroll_list(c, cat[0].upper() + cat[1:] + 'Content', PANEL_BOX,
                                     BUTTONS_NAMES[cat], LIST_TOP + n * CARD_STEP, art, TITLES[cat],
                                     active=False)
        panels[cat] = panel
        buttons_parents[cat] = content
        if tutorial:
            # The first contest's free cards scroll in a view of their own, beside the catalogue's
            # (which stays empty until a later contest of this scene builds it); one of the two shows.
            content = tutorial_scroll(panel, art, BUTTONS_NAMES[cat], LIST_TOP + n * CARD_STEP)
            first_lists.append(content.parent.parent)
            later_lists.append(buttons_parents[cat].parent.parent)
            icons_of = {'shoes': art.items('shoeIcons'), 'eyeballs': art.items('eyeballIcons')}.get(cat)
            for i, e in enumerate(art.items(cat)):
                pic, tint = Art._file(e), WHITE
                if icons_of:
                    pic, tint = Art._file(icons_of[i]), icons_of[i].get('tint', WHITE)
                if cat == 'dresses':
                    pic = None  # filled from the dresses array when the list is shown
                item_card(content, BUTTONS_NAMES[cat] + str(i), i, pic,
                          tutorial_scene.card_binds(sys.modules[__name__], cat, i, gm, tm, fx), art, tint)
            if cat == 'dresses':
                content.add('SpriteAssigning', selectType='Dresses')
    # Make-up lists: a strip under the face, one tool per shade, dragged onto the face.
    for cat in MAKEUP:
        tools = art.tools(cat)
        panel, content = scroll_list(c, cat[0].upper() + cat[1:] + 'Content', TOOLS_BOX,
                                     cat[0].upper() + cat[1:] + 'Tools', TOOL_GAP + len(tools) * TOOL_STEP, art,
                                     active=False, horizontal=True)
        panels[cat] = panel
        makeup_scene.add_tools(sys.modules[__name__], content, cat, tools, TOOL_W, TOOL_H, TOOL_GAP,
                               art.ui('item_button_bg'))

    # Category panels, left column.
    dcat = group(c, 'DressupCategories', (16, 438, 250, 7 * CAT_STEP + CAT_H))
    order = ['dresses', 'hair', 'shoes', 'bags', 'eyeballs', 'headbands', 'necklaces', 'bracelets']
    for i, cat in enumerate(order):
        category_button(dcat, CATEGORY_BUTTONS[cat], i * CAT_STEP, art, cat, [gm_bind('GotoContent', panels[cat])])
    mcat = group(c, 'MakeupCategories', (16, 438, 250, 7 * CAT_STEP + CAT_H), active=False)
    icons = []
    for i, cat in enumerate(MAKEUP):
        b = category_button(mcat, CATEGORY_BUTTONS[cat], i * CAT_STEP, art, cat,
                            [gm_bind('GotoContent', panels[cat]), Bind(mcat, 'MakeUpIcons', 'IconAnimate', i)])
        b.add('Tween', animateScale=True, fromScale=[1, 1, 1], toScale=[1.12, 1.12, 1], duration=0.2,
              ease='OutBack')
        icons.append(b)
    mcat.add('MakeUpIcons', makeup=icons)

    # Backdrop buttons, bottom corners.
    bgb = group(c, 'BackgroundButtons', (0, BOTTOM_ROW_Y, W, 150))
    for i, (name, key) in enumerate(BACKDROPS):
        x = [16, 162, 788, 934][i]
        b = button(bgb, name + 'Button', (x, 10, 130, 130), [Bind(bgs, 'BackGroundSelection', name)],
                   sprite=art.ui('round_button'))
        e = art.backdrop(key)
        image(b, 'Preview', (22, 18, 86, 94), Art._file(e) if e else None, aspect=True)

    # The exit prompt.
    exitp = group(c, 'ExitPanel', FULL, active=False)
    exitp.add('UiImage', color=DIM, raycastTarget=True)
    exitp.add('ActiveSwitch')
    card = image(exitp, 'Card', (140, 660, 800, 600), art.ui('exit_prompt'), hit=True)
    label(card, 'Question', (60, 60, 680, 120), 'Leave the contest?', 56, ROSE, bold=True)
    label(card, 'Note', (60, 190, 680, 150), 'Your look will not be scored.', 44, PLUM)
    button(card, 'StayButton', (60, 400, 320, 140), [Bind(exitp, 'ActiveSwitch', 'Hide')],
           sprite=art.ui('button_mint'), text='Stay', size=52)
    button(card, 'LeaveButton', (420, 400, 320, 140), [gm_bind('GotoMainMenu')], sprite=art.ui('button_pink'),
           text='Leave', size=52)
    contest_roots, contest_fields = contest_scene.build(sys.modules[__name__], art, gm, c, mcat, player)
    # The exit prompt is modal: over the Done! button the contest adds.
    c.children.remove(exitp)
    c.children.append(exitp)

    gm.add('MainGameScript',
           buttonTemplate=ITEM_TEMPLATE, lockedItemColor=LILAC_TINT,
           EarringsCustomButtonIcons=shoe_icons, eyeballCustomButtonIcons=eye_icons,
           playerName=hdr['Player'][1], oponentName=hdr['Opponent'][1],
           playerAvatar=hdr['Player'][0], oponentAvatar=hdr['Opponent'][0],
           avatars=art.avatars(),
           dressupCategories=dcat, makeupCategories=mcat,
           gotoMakeupButton=to_makeup, gotoDressupButton=to_dressup,
           exitPanel=exitp, mainCamera=cam,
           dollDressupPlace=places.children[0], dollAsidePlace=places.children[1],
           dollMakeupPlace=places.children[2],
           **{cat: cont[cat] for cat in DRESSUP + MAKEUP},
           **{cat + 'ButtonsParent': buttons_parents[cat] for cat in DRESSUP},
           **{cat + 'Content': panels[cat] for cat in panels},
           **{name: CompRef(n, 'ParticleEffect') for name, n in fx.items()},
           **contest_fields)
    kit = sys.modules[__name__]
    tutorial_scene.drawers(kit, art, c, gm)
    look_controls.build(kit, art, c, hc)
    guide = []
    if tutorial:
        gm.set('MainGameScript', **{cat + 'Array': list(cont[cat].children) for cat in DRESSUP})
        guide = [tutorial_scene.guided_contest(kit, art, gm, c, player, tm, PANEL_BOX, TOOLS_BOX), tm]
        tm.set('TutorialMangr', dresses=list(cont['dresses'].children), hair=list(cont['hair'].children),
               bag=list(cont['bags'].children))
        gm.add('FirstContestSwitch', firstContest=first_lists + [guide[0]], laterContests=later_lists)
    return ([cam, bgs, player, places, makeup_scene.canvas(), shoe_icons, eye_icons, fx_root, gm, c, hc] + contest_roots +
            guide + services(art))


# ---------------------------------------------------------------- texts and fonts

NAMES = ['Amaryn', 'Belisse', 'Corabel', 'Daliah', 'Elvina', 'Fiorella', 'Gemmalyn', 'Halisse', 'Ilona',
         'Jessamy', 'Kalinda', 'Lunette', 'Marisol', 'Nerissa', 'Orlaine', 'Pelina', 'Quilla', 'Rosalind',
         'Seraphine', 'Tamsin', 'Ulani', 'Vivienne', 'Wrenna', 'Xanthe', 'Yselle', 'Zinnia', 'Ambrette',
         'Briony', 'Celesta', 'Delphine', 'Estrel', 'Floriane', 'Giada', 'Honora', 'Isabeau', 'Juniper',
         'Katalin', 'Liora', 'Mirabel', 'Noelle']

FONTS = {'DejaVuSans.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
         'DejaVuSans-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'}


def write_texts(art):
    # The engine's showcase (hand-written, not generated here) closes the build, so that
    # `velmora --scene Showcase` opens it.
    changed = dump(os.path.join(CONTENT, 'build.json'),
                   {'scenes': SCENES + ['Showcase'], 'window': window.look(art.m)})
    write_text(os.path.join(CONTENT, 'text', 'names.txt'), ''.join(n + '\n' for n in NAMES))
    d = os.path.join(CONTENT, 'fonts')
    for name, src in FONTS.items():
        if not os.path.exists(os.path.join(d, name)):
            if Output.check:
                Output.differing.append(shown(os.path.join(d, name)))
            elif os.path.exists(src):
                os.makedirs(d, exist_ok=True)
                shutil.copyfile(src, os.path.join(d, name))
            else:
                print('missing font %s (install fonts-dejavu-core)' % src)
    return changed


# ---------------------------------------------------------------- main


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--schema', metavar='FILE',
                    help='check against this dump of the game\'s components instead of the game or the copy')
    ap.add_argument('--velmora', metavar='GAME',
                    help='check against what this built game registers (default: the newest built game, '
                         'when newer than tools/scenes/schema.json)')
    ap.add_argument('--check', action='store_true',
                    help='write nothing; exit 1 listing the files that differ from what would be written')
    args = ap.parse_args()
    Output.check = args.check
    reg = load_registry(args.schema, args.velmora)
    art = Art(MANIFEST)
    write_texts(art)
    out = os.path.join(CONTENT, 'scenes')
    kit = sys.modules[__name__]
    # The services every scene but the loading screen has, the menu's parts and the dress-up scene's
    # are written once each as templates (content/templates/<folder>/); the scenes place them, the guided
    # ones with their guide's edits.
    parts = compose.Parts(reg)
    parts.share('services', services(art) + [promo_scene.promo_service(kit, art, None)])
    parts.write_scene(os.path.join(out, 'Splash.json'), splash_scene(art))
    parts.write_scene(os.path.join(out, 'MenuLoading.json'), loading_scene(art))
    for name, guided in (('MainMenu', False), ('MenuTutorial', True)):
        roots = menu_scene.menu_scene(kit, art, tutorial=guided)
        tutorial_scene.menu_settings(kit, art, roots)
        if guided:
            tutorial_scene.guided_menu(kit, art, roots)
        else:
            parts.share('menu', [r for r in roots if r.name not in parts.shared(['services'])])
        parts.write_scene(os.path.join(out, name + '.json'), roots, ('services', 'menu'))
    # The dress-up scenes hide the menus' cross-promotion icon (their own copy goes at once).
    roots = dressup_scene(art, reg) + [promo_scene.promo_service(kit, art, False)]
    parts.share('dressup', [r for r in roots if r.name not in parts.shared(['services'])])
    parts.write_scene(os.path.join(out, 'MainGame.json'), roots, ('services', 'dressup'))
    parts.write_scene(os.path.join(out, 'GameTutorial.json'),
                      dressup_scene(art, reg, tutorial=True) + [promo_scene.promo_service(kit, art, False)],
                      ('services', 'dressup'))
    parts.remove_stale(['services', 'menu', 'dressup'])
    write_template(os.path.join(CONTENT, 'templates', 'ItemButton.json'), item_button_template(art), reg)
    write_template(os.path.join(CONTENT, makeup_scene.MASK_TEMPLATE), makeup_scene.mask_template(art), reg)
    write_template(os.path.join(CONTENT, capture_scene.THUMB_TEMPLATE), capture_scene.thumbnail_template(kit, art), reg)
    if Output.check:
        finish_check('tools/scenes/make_scenes.py')
        return
    print('scenes written: ' + ', '.join(SCENES))


if __name__ == '__main__':
    main()
