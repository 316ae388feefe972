"""The look's controls: in the dress-up scenes undo, redo, reset and the saved outfits in the header
beside the versus badge, the reset's question, the component that keeps the steps (LookHistory) and the
outfits panel (OutfitsPanel: twelve slots with thumbnails, save, wear, each slot's code, a field to type a
friend's code); in the menu's gallery the same panel, listing the outfits and their codes.

Called from make_scenes.dressup_scene and menu_scene.gallery_panel, which pass their UI building blocks
(`kit`: make_scenes itself).
"""

from scenekit import Bind

# The header's free stretches beside the versus badge, above the doll's head in either mode (her bow
# starts at y 140 in the dress-up view, her headband lower in the make-up view): between the player's
# card (ends at x 316) and the badge (490), undo and redo; between the badge (590) and the rival's card
# (764), reset and the outfits. The row above the drawers is hers: there they covered her forehead.
# A button takes taps over more height than its icon shows (the icon keeps its shape in the middle),
# so a finger finds it: each pair fills its stretch, and the row ends above her bow.
SIZE, GAP, ROW_Y, HIT_H = 84, 6, 8, 128
GAPS = ((316, 490), (590, 764))


def header_box(k):
    start, end = GAPS[k // 2]
    x = start + (end - start - 2 * SIZE - GAP) // 2 + (k % 2) * (SIZE + GAP)
    return (x, ROW_Y, SIZE, HIT_H)


def _modal(kit, art, c, name, question, note, no_text, yes_text, yes_binds, no_binds):
    """A question over the scene (a dim veil that takes every tap) with two answers; the dismissing one
    is a NoButton, so the phone's back button answers it."""
    panel = kit.group(c, name, kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (140, 660, 800, 600), art.ui('exit_prompt'), hit=True)
    kit.label(card, 'Question', (60, 60, 680, 120), question, 56, kit.ROSE, bold=True)
    kit.label(card, 'Note', (60, 190, 680, 180), note, 40, kit.PLUM)
    # An answer longer than its button shrinks onto one line rather than wrap into two cramped ones.
    for button in (kit.button(card, 'NoButton', (60, 400, 320, 140), no_binds, sprite=art.ui('button_mint'),
                              text=no_text, size=48),
                   kit.button(card, 'YesButton', (420, 400, 320, 140), yes_binds, sprite=art.ui('button_pink'),
                              text=yes_text, size=48)):
        next(c for c in button.children if c.name == 'Label').set('Text', wrap=False, shrinkToFit=True)
    return panel


SLOT_W, SLOT_H, SLOT_GAP_X, SLOT_GAP_Y = 200, 280, 30, 20
# The slots start under the title, which sits under the card's row of dots.
SLOTS_Y = 210
CATEGORY_NAMES = ['dress', 'hair', 'shoes', 'bracelet', 'headband', 'necklace', 'bag', 'blush', 'eye colour',
                  'lashes', 'brows', 'lipstick']
# One for each way a typed code can be refused: empty, its length, a character, its check, another game's,
# an item this wardrobe lacks.
REFUSALS = ['Type a look code first.',
            'A look code has 15 letters and digits.',
            'Look codes have only letters and the digits 2 to 9 (no 0, 1, O, I or L).',
            'That code has a typo: check each character and try again.',
            'That code is not a look of this game.',
            'That code names an item this wardrobe does not have.']


def outfits_panel(kit, art, parent, host, dressup, hide=()):
    """The outfits panel under `parent` (hidden), its OutfitsPanel on the shown `host`; `dressup`: with
    save, wear and the code field (the menu's copy only lists and copies)."""
    panel = kit.group(parent, 'OutfitsPanel', kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (40, 100, 1000, 1660), art.ui('panel'), hit=True)

    def op(name, arg=None):
        return Bind(host, 'OutfitsPanel', name, arg)

    kit.label(card, 'Title', (160, 118, 680, 84), 'My outfits', 62, kit.ROSE, bold=True)
    kit.button(card, 'CloseButton', (850, 30, 120, 120), [op('Close')], sprite=art.ui('close'), aspect=True)
    pictures, labels, marks = [], [], []
    x0 = (1000 - 4 * SLOT_W - 3 * SLOT_GAP_X) // 2
    for i in range(12):
        x, y = x0 + (i % 4) * (SLOT_W + SLOT_GAP_X), SLOTS_Y + (i // 4) * (SLOT_H + SLOT_GAP_Y)
        slot = kit.button(card, 'Slot%02d' % (i + 1), (x, y, SLOT_W, SLOT_H), [op('Select', i)],
                          sprite=art.ui('outfit_slot'))
        marks.append(kit.image(slot, 'Mark', ('stretch', -8, -8, -8, -8), None, color='#E0679A66',
                               active=False))
        pictures.append(kit.image(slot, 'Picture', (16, 16, SLOT_W - 32, SLOT_H - 80), None, aspect=True))
        labels.append(kit.label(slot, 'Label', (0, SLOT_H - 64, SLOT_W, 56), 'Empty', 38, kit.PLUM, bold=True))
    y = SLOTS_Y + 3 * (SLOT_H + SLOT_GAP_Y)
    kit.label(card, 'CodeCaption', (40, y, 200, 100), 'Code', 44, kit.PLUM, bold=True)
    # A code is wider than its place in this face at full size: it shrinks to fit between the caption
    # and the copy button.
    code = kit.label(card, 'Code', (230, y, 515, 100), '', 48, kit.ROSE, bold=True, rich=False)
    code.set('Text', wrap=False, shrinkToFit=True)
    copy = kit.button(card, 'CopyButton', (760, y, 200, 100), [op('CopyCode')], sprite=art.ui('button_lilac'),
                      text='Copy', size=44)
    fields = dict(panel=panel, slotPictures=pictures, slotLabels=labels, slotMarks=marks,
                  emptyPicture=None, codeText=code, copyButton=copy,
                  emptySlotText='Empty', noCodeText='Choose an outfit', copiedText='Code {code} copied.',
                  notCopiedText="This device couldn't copy the code: write down {code}.",
                  unreadableText='That outfit could not be read.')
    y += 120
    if dressup:
        save = kit.button(card, 'SaveButton', (60, y, 420, 120), [op('SaveOutfit')], sprite=art.ui('button_mint'),
                          text='Save outfit', size=48)
        wear = kit.button(card, 'WearButton', (520, y, 420, 120), [op('WearOutfit')], sprite=art.ui('button_pink'),
                          text='Wear', size=48)
        y += 135
        field = kit.image(card, 'CodeField', (60, y, 580, 120), art.ui('name_plate'), hit=True)
        hint = kit.label(field, 'Placeholder', ('stretch', 40, 0, 40, 8), "A friend's code", 42, '#B9A3B4',
                         rich=False)
        text = kit.label(field, 'Text', ('stretch', 40, 0, 40, 8), '', 42, kit.PLUM, bold=True, rich=False)
        text.set('Text', wrap=False)
        field.add('InputField', textComponent=text, placeholder=hint, characterLimit=24)
        kit.button(card, 'WearCodeButton', (660, y, 280, 120), [op('WearCode')], sprite=art.ui('button_lilac'),
                   text='Wear it', size=46)
        y += 125
        fields.update(saveButton=save, wearButton=wear, codeField=field, hideForThumbnail=list(hide),
                      savedText='Outfit {n} saved.',
                      replaceText='Slot {n} keeps an outfit: press Save outfit again to put this look there.', saveFailedText="The outfit couldn't be saved: {why}",
                      skippedHeading='Locked here',
                      skippedText='Left as she had it, since it is locked in this contest: {items}.',
                      refusalTexts=REFUSALS, categoryNames=CATEGORY_NAMES)
    message = kit.label(card, 'Message', (60, y, 880, 1590 - y), '', 38, kit.PLUM)
    fields['messageText'] = message
    host.add('OutfitsPanel', **fields)
    return panel


def gallery_outfits(kit, art, c, card):
    """The menu gallery's outfits: a button on its card and the panel over the gallery."""
    panel = outfits_panel(kit, art, c, c, False)
    kit.button(card, 'OutfitsButton', (34, 44, 130, 130), [Bind(c, 'OutfitsPanel', 'Open')],
               sprite=art.ui('look_outfits'), aspect=True)
    return panel


def build(kit, art, c, header=None):
    """Adds the controls to the dress-up canvas `c` (hidden with it when the look is completed); the
    outfits' thumbnails leave out `c` and the `header` canvas."""
    row = kit.group(c, 'LookControls', (0, 0, kit.W, ROW_Y + HIT_H))
    # Under the scene's modal panels.
    c.children.remove(row)
    c.children.insert(c.children.index(c.find('ExitPanel')), row)

    def bind(op):
        return Bind(row, 'LookHistory', op)

    undo = kit.button(row, 'UndoButton', header_box(0), [bind('Undo')], sprite=art.ui('look_undo'), aspect=True)
    redo = kit.button(row, 'RedoButton', header_box(1), [bind('Redo')], sprite=art.ui('look_redo'), aspect=True)
    reset = kit.button(row, 'ResetButton', header_box(2), [bind('AskReset')], sprite=art.ui('look_reset'),
                       aspect=True)
    undo.add('ShortcutKey', key='Undo')
    redo.add('ShortcutKey', key='Redo')
    ask = _modal(kit, art, c, 'ResetPanel', 'Start this look again?',
                 'Every item and shade goes back to how she came. Your coins and unlocked items stay.',
                 'Keep it', 'Start again', [bind('ConfirmReset')], [bind('CancelReset')])
    # Modal: over the scene's other controls, under the exit prompt.
    c.children.remove(ask)
    c.children.insert(c.children.index(c.find('ExitPanel')), ask)
    outfits = outfits_panel(kit, art, c, row, True, [c] + ([header] if header else []))
    kit.button(row, 'OutfitsButton', header_box(3), [Bind(row, 'OutfitsPanel', 'Open')],
               sprite=art.ui('look_outfits'), aspect=True)
    c.children.remove(outfits)
    c.children.insert(c.children.index(c.find('ExitPanel')), outfits)
    row.add('LookHistory', undoButton=undo, redoButton=redo, resetButton=reset, resetPanel=ask)
    return row
