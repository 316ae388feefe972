"""The dress-up scene's contest: the complete button, the result stage (markers, the opponent's
characters, effects, panels, labels, speech bubbles, the score card, the result buttons) and the
loading panel for the way back to the menu.

Called from make_scenes.dressup_scene, which passes itself as `ms` for the UI building blocks.

World places are (x, y) of the character's origin and its scale; the character stands 9 units tall
(feet 4.6 below the origin, hair top 4.4 above) and about 3 wide, so at scale s her feet are at
y - 4.6 s.  The visible world runs from x -2.81 to 2.81 and y -5 to 5 (camera size 5); the header
covers the top 1.4 units and the score plaques the next 0.8.
"""

from scenekit import Bind, CompRef, Node

import capture_scene

FINALIZE = ((-1.38, -0.55), 0.55)        # side by side while the count runs
OPPONENT_START = ((1.38, -0.55), 0.55)
WINNER = ((0.0, 0.75), 0.45)             # centre, over the score card
PLAYER_LOSER = ((-1.9, 0.05), 0.3)
OPPONENT_LOSER = ((1.9, 0.05), 0.3)

# Five computer characters, each dressed in every category (item indices), no two alike.
LOOKS = [
    {'dresses': 1, 'hair': 2, 'shoes': 3, 'eyeballs': 1, 'eyelashes': 1, 'eyebrows': 2, 'blushes': 1,
     'lipsticks': 2, 'necklaces': 1, 'headbands': 3, 'bags': 2},
    {'dresses': 2, 'hair': 4, 'shoes': 1, 'eyeballs': 3, 'eyelashes': 2, 'eyebrows': 1, 'blushes': 3,
     'lipsticks': 0, 'necklaces': 4, 'headbands': 5, 'bags': 4},
    {'dresses': 5, 'hair': 1, 'shoes': 5, 'eyeballs': 5, 'eyelashes': 4, 'eyebrows': 3, 'blushes': 2,
     'lipsticks': 4, 'necklaces': 2, 'headbands': 0, 'bags': 5},
    {'dresses': 7, 'hair': 6, 'shoes': 2, 'eyeballs': 2, 'eyelashes': 5, 'eyebrows': 4, 'blushes': 4,
     'lipsticks': 5, 'necklaces': 5, 'headbands': 1, 'bags': 6},
    {'dresses': 8, 'hair': 5, 'shoes': 6, 'eyeballs': 6, 'eyelashes': 3, 'eyebrows': 5, 'blushes': 5,
     'lipsticks': 3, 'necklaces': 6, 'headbands': 6, 'bags': 1},
]
LOOK_ORDER = ['eyeballs', 'eyelashes', 'eyebrows', 'blushes', 'lipsticks', 'shoes', 'dresses', 'necklaces',
              'bags', 'hair', 'headbands']

# The score card's category names, in the order the count goes.
# The score card, above the result buttons (the bottom row), and its rows: at most eleven counted
# categories, six to a column.
CARD_BOX = (30, 1236, 1020, 364)
ROWS_Y, ROWS_H = 96, 256
ROW_SIZE = 34
ROWS_PER_COLUMN = 6
COUNT_NAMES = ['Brows', 'Shoes', 'Lashes', 'Eyes', 'Dress', 'Hair', 'Necklace', 'Blush', 'Headband', 'Bag',
               'Lipstick']

BUBBLE_TEXTS = {
    'playerDialogue': "Let's play again!",
    'playerWinDialogue': 'One more round?',
    'opponentDialogue': 'No thanks, I need a new outfit first!',
    'opponentWinDialogue': 'Not now, maybe next time!',
}


def place(name, parent, spot, active=True):
    (x, y), s = spot
    return Node(name, parent, active=active, position=[x, y, 0], scale=[s, s, 1])


def computer_character(ms, art, name, parent, look):
    ch = Node(name, parent, active=False)
    for part in ('shadow', 'body', 'slip'):
        e = art.character(part)
        if e:
            Node(part.capitalize(), ch, position=e['pos'] + [0]).add(
                'SpriteRenderer', sprite=ms.Art._file(e), sortingOrder=art.order(part, ms.ORDER[part]))
    for cat in LOOK_ORDER:
        items = art.items(cat)
        if cat not in look or not items:
            continue
        e = items[look[cat] % len(items)]
        Node(cat.capitalize(), ch, position=e['pos'] + [0]).add(
            'SpriteRenderer', sprite=ms.Art._file(e), sortingOrder=art.order(cat, ms.ORDER[cat]))
    return ch


def world(ms, art):
    """The stage's world objects: the backdrop, the markers, the opponent, the effects."""
    backdrop = Node('StageBackdrop', active=False)
    e = art.backdrop('white_glass') or {}
    backdrop.position = e.get('pos', [0, 0]) + [0]
    backdrop.add('SpriteRenderer', sprite=ms.Art._file(e) if e else None, color='#FFF0F7',
                 sortingOrder=art.order('backdrop', -100) + 2)
    glow = art.ui('stage_glow')
    Node('Spotlight', backdrop, position=[0, -1.25, 0], scale=[1.1, 1.1, 1]).add(
        'SpriteRenderer', sprite=glow, sortingOrder=art.order('backdrop', -100) + 3)

    stage = Node('ResultStage')  # at the origin: its markers' local and world places agree
    markers = {
        'playerCharacterFinalizeLocation': place('FinalizeMarker', stage, FINALIZE),
        'OpponentTargetPosition': place('OpponentStartMarker', stage, OPPONENT_START),
        'winnerLocation': place('WinnerMarker', stage, WINNER),
        'playerLoserLocation': place('PlayerLoserMarker', stage, PLAYER_LOSER),
        'oponentLoserLocation': place('OpponentLoserMarker', stage, OPPONENT_LOSER),
    }
    holder = place('Opponent', None, OPPONENT_START, active=False)
    rivals = [computer_character(ms, art, 'Rival%d' % (i + 1), holder, look) for i, look in enumerate(LOOKS)]

    fx = Node('ContestEffects')
    count = Node('CountSparkle', fx, active=False)
    count.add('ParticleEffect', sprite=art.effect('sparkle'), color='#FFE6A0', endColor='#FFE6A000', count=14,
              speed=1.6, lifetime=0.6, size=0.3, sortingOrder=220)
    star = Node('Star', count, scale=[0.6, 0.6, 1])
    star.add('SpriteRenderer', sprite=art.effect('star'), color='#FFD36E', sortingOrder=221)
    star.add('LegacyAnimation', kind='Pulse', amplitude=0.25, period=0.5)
    (ox, oy), _ = OPPONENT_START
    entry = Node('OpponentEntry', fx, position=[ox, oy + 0.6, 0])
    entry.add('ParticleEffect', sprite=art.effect('heart'), color='#FF8FC0', endColor='#FF8FC000', count=40,
              speed=3.0, lifetime=1.0, size=0.3, sortingOrder=220)
    (wx, wy), ws = WINNER
    crown_y = wy + 4.4 * ws + 0.25
    winner = Node('WinnerEffect', fx, active=False, position=[wx, crown_y, 0])
    winner.add('ParticleEffect', sprite=art.effect('star'), color='#FFD36E', endColor='#FF8FC000', count=60,
               speed=3.5, lifetime=1.4, size=0.3, gravity=1.5, sortingOrder=220, playOnStart=True)
    crown = Node('Crown', winner, scale=[0.45, 0.45, 1])
    crown.add('SpriteRenderer', sprite=art.ui('crown'), sortingOrder=222)
    crown.add('LegacyAnimation', kind='Pulse', amplitude=0.06, period=1.2)
    for i, (x, y) in enumerate([(-0.9, -0.6), (0.9, -0.6), (-1.1, -2.0), (1.1, -2.0)]):
        s = Node('Sparkle%d' % (i + 1), winner, position=[x, y, 0], scale=[0.5, 0.5, 1])
        s.add('SpriteRenderer', sprite=art.effect('sparkle'), color='#FFFFFF', sortingOrder=221)
        s.add('LegacyAnimation', kind='Pulse', amplitude=0.35, period=0.8 + 0.15 * i)
    fields = dict(markers, OpponentInitialPosition=holder, computerCharacters=rivals, completeBackground=backdrop,
                  countParticles=CompRef(count, 'ParticleEffect'),
                  oponentEntryParticles=CompRef(entry, 'ParticleEffect'),
                  winnerParticles=CompRef(winner, 'ParticleEffect'))
    return [backdrop, stage, holder, fx], fields, winner


def complete_button(ms, c, art, gm):
    """The button that ends dressing up; it sits in the finalize panel, which completing hides, so it
    starts one count only."""
    panel = ms.group(c, 'FinalizePanel', (300, ms.BOTTOM_ROW_Y + 2, 480, 146))
    ms.button(panel, 'CompleteButton', (20, 0, 440, 146),
              [Bind(gm, 'MainGameScript', 'CompleteGame'), Bind(gm, 'MainGameScript', 'DressupCamera')],
              sprite=art.ui('button_pink'), text='Done!', size=62)
    return panel


def tag(ms, parent, name, x, who, art):
    t = ms.image(parent, name, (x, 282, 300, 160), art.ui('score_plaque'), active=False)
    ms.label(t, 'Name', (64, 22, 210, 44), who, 32, ms.ROSE, bold=True)
    score = ms.label(t, 'Score', (64, 62, 210, 78), '0', 64, ms.PLUM, bold=True)
    return t, score


def bubble(ms, parent, name, box, tail, art):
    x, y, w, h = box
    b = ms.image(parent, name, box, art.ui('bubble_' + tail), active=False)
    ms.label(b, 'Words', (24, 14, w - 48, h * 0.75 - 20), BUBBLE_TEXTS[name], 30, ms.PLUM, bold=True)
    return b


def countdown_panel(ms, parent, name, box, caption, art):
    x, y, w, h = box
    p = ms.image(parent, name, box, art.ui('panel'), active=False)
    ms.label(p, 'Countdown', (0, h * 0.36, w, h * 0.44), '00:05', 104, ms.ROSE, bold=True)
    # One line, made smaller rather than broken when the caption is longer than the card.
    ms.label(p, 'Caption', (30, h * 0.14, w - 60, h * 0.22), caption, 36, ms.PLUM,
             bold=True).set('Text', wrap=False, shrinkToFit=True)
    return p


def interface(ms, art, gm, winner_fx):
    """The result canvas: over the dress-up interface, which completing hides."""
    rc = ms.canvas('ResultCanvas', 10)
    panel = ms.group(rc, 'CompletePanel', ms.FULL, active=False)
    player_tag, score = tag(ms, panel, 'PlayerTag', 16, 'You', art)
    rival_tag, rival_score = tag(ms, panel, 'OpponentTag', 764, 'Rival', art)
    wait = countdown_panel(ms, panel, 'WaitPanel', (560, 700, 490, 320), 'Your rival arrives in', art)

    # The card ends above the result buttons. The outcome heads it; the counted rows fill two columns
    # of six at a readable size; on the right the player's total, the score needed and the rival's,
    # one above the other, so the outcome reads at a glance.
    card = ms.image(panel, 'ScoreCard', CARD_BOX, art.ui('panel'), active=False)
    outcome = ms.label(card, 'Outcome', (44, 22, 520, 64), '', 48, ms.ROSE, bold=True, align='MiddleLeft')
    # The credit the contest made, clear of the capture button on the card's corner.
    coins = ms.label(card, 'Coins', (560, 22, 300, 64), '', 38, ms.GOLD, bold=True, align='MiddleRight')
    columns = []
    for i, x in enumerate((40, 318)):
        suffix = '' if i == 0 else str(i + 1)
        n = ms.label(card, 'Names' + suffix, (x, ROWS_Y, 196, ROWS_H), '', ROW_SIZE, ms.PLUM, align='UpperLeft')
        pts = ms.label(card, 'Points' + suffix, (x + 196, ROWS_Y, 70, ROWS_H), '', ROW_SIZE, ms.GOLD, bold=True,
                       align='UpperRight')
        columns.append((n, pts))
    figures = {}
    for i, (key, caption, color) in enumerate((('Total', 'You', ms.ROSE), ('Goal', 'Needed to win', ms.PLUM),
                                               ('Rival', 'Rival', ms.PLUM))):
        # Under the capture button on the card's corner.
        y = 150 + i * 68
        ms.label(card, key + 'Caption', (590, y, 256, 66), caption, 33, ms.PLUM, align='MiddleLeft')
        figures[key] = ms.label(card, key, (846, y, 134, 66), '0', 52, color, bold=True, align='MiddleRight')
    card.add('ScoreCard', categoryNames=COUNT_NAMES, names=columns[0][0], points=columns[0][1],
             names2=columns[1][0], points2=columns[1][1], rowsPerColumn=ROWS_PER_COLUMN,
             totalText=figures['Total'], winScoreText=figures['Goal'], rivalText=figures['Rival'],
             outcomeText=outcome, winTitle='You win!', lossTitle='Your rival wins', coinsText=coins)

    bubbles = {
        # The winner stands in the middle with the crown over her head: her bubble is beside her head, on
        # the side the loser does not stand, its tail toward her.
        'playerWinDialogue': bubble(ms, panel, 'playerWinDialogue', (20, 450, 380, 176), 'right', art),
        'opponentWinDialogue': bubble(ms, panel, 'opponentWinDialogue', (680, 450, 380, 176), 'left', art),
        'playerDialogue': bubble(ms, panel, 'playerDialogue', (14, 500, 360, 190), 'middle', art),
        'opponentDialogue': bubble(ms, panel, 'opponentDialogue', (706, 500, 360, 190), 'middle', art),
    }
    for key, b in bubbles.items():
        b.name = key[0].upper() + key[1:]

    buttons = ms.group(panel, 'CompleteButtons', (0, ms.BOTTOM_ROW_Y - 20, ms.W, 190), active=False)
    rematch = ms.button(buttons, 'RematchButton', (30, 20, 330, 150), [Bind(gm, 'MainGameScript', 'Rematch')],
                        sprite=art.ui('button_pink'), text='Rematch', size=42)
    ms.button(buttons, 'RestartButton', (375, 20, 330, 150), [Bind(gm, 'MainGameScript', 'RestartGame')],
              sprite=art.ui('button_lilac'), text='Restart', size=50)
    menu = ms.button(buttons, 'MenuButton', (720, 20, 330, 150), [Bind(gm, 'MainGameScript', 'GotoMainMenu')],
                     sprite=art.ui('button_mint'), text='Menu', size=50)
    menu.add('BackKey', priority=1)  # the back button leaves the result stage for the menu

    # Where the result buttons were (they go as it shows), ending above a bottom banner.
    rematch_wait = countdown_panel(ms, panel, 'RematchWaitPanel', (290, 1440, 500, 310), 'Rematch starts in', art)
    camera, capture_fields = capture_scene.result_stage(ms, art, gm, rc)
    # Agreed: both go back to their places for the next round; the conversation, the score card and
    # the winner's crown go.
    rematch_wait.add('ActiveSwitch')
    rematch_wait.add('EnableEvent', onEnable=[Bind(gm, 'MainGameScript', 'MakeFalse')] +
                     [Bind(rematch_wait, 'ActiveSwitch', 'HideObject', o)
                      for o in list(bubbles.values()) + [card, winner_fx, camera]])
    # The winner's crown: the opponent may ask for a rematch, and the result buttons come.
    winner_fx.add('ActiveSwitch')
    winner_fx.add('EnableEvent', onEnable=[Bind(gm, 'MainGameScript', 'CheckOpponentRematch'),
                                           Bind(winner_fx, 'ActiveSwitch', 'ShowObject', buttons),
                                           Bind(winner_fx, 'ActiveSwitch', 'ShowObject', camera)])

    loading = ms.group(rc, 'LoadingPanel', ms.FULL, active=False)
    loading.add('UiImage', sprite=art.screen('loading'), color=ms.WHITE, raycastTarget=True)
    ms.title(loading, (240, 320, 600, 285), art)
    ms.model_preview(loading, 'Model', (340, 700, 400, 690), art, dress=1, hair=1, shoes=1)
    ms.label(loading, 'Label', (90, 1600, 900, 110), 'Back to the menu...', 56, ms.ROSE, bold=True)

    fields = dict(completePanel=panel, playerTag=player_tag, oponentTag=rival_tag, scoreText=score,
                  oponentScoreText=rival_score, waitPanel=wait, scoreCard=CompRef(card, 'ScoreCard'),
                  rematchButton=CompRef(rematch, 'Button'), completeButtonsContainer=buttons,
                  rematchWaitPanel=rematch_wait, loadingPanel=loading, **bubbles, **capture_fields)
    return rc, fields


def build(ms, art, gm, c, mcat, player):
    """The contest's objects and MainGameScript fields; `c` is the dress-up canvas, `mcat` the make-up
    category panel, `player` the player's character."""
    finalize = complete_button(ms, c, art, gm)
    roots, fields, winner_fx = world(ms, art)
    rc, ui_fields = interface(ms, art, gm, winner_fx)
    fields.update(ui_fields)
    fields.update(playerCharacter=player, dressupPanel=c, makeupPanel=mcat, finalizePanel=finalize,
                  LerpBack=1.5)
    return roots + [rc], fields
