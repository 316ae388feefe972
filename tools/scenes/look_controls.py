"""The look's controls in the dress-up scenes: undo, redo and reset in the top row between the drawers,
the reset's question, and the component that keeps the steps (LookHistory).

Called from make_scenes.dressup_scene, which passes its UI building blocks (`kit`: make_scenes itself).
"""

from scenekit import Bind

# The top row's free stretch between the sound drawer (ends at x 322) and the exit drawer (starts at 748).
ROW_X, ROW_Y, SIZE, GAP = 331, 286, 96, 8


def top_row_box(k):
    return (ROW_X + k * (SIZE + GAP), ROW_Y, SIZE, SIZE)


def _modal(kit, art, c, name, question, note, no_text, yes_text, yes_binds, no_binds):
    """A question over the scene (a dim veil that takes every tap) with two answers; the dismissing one
    is a NoButton, so the phone's back button answers it."""
    panel = kit.group(c, name, kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (140, 660, 800, 600), art.ui('exit_prompt'), hit=True)
    kit.label(card, 'Question', (60, 60, 680, 120), question, 56, kit.ROSE, bold=True)
    kit.label(card, 'Note', (60, 190, 680, 180), note, 40, kit.PLUM)
    kit.button(card, 'NoButton', (60, 400, 320, 140), no_binds, sprite=art.ui('button_mint'), text=no_text,
               size=48)
    kit.button(card, 'YesButton', (420, 400, 320, 140), yes_binds, sprite=art.ui('button_pink'),
               text=yes_text, size=48)
    return panel


def build(kit, art, c):
    """Adds the controls to the dress-up canvas `c` (hidden with it when the look is completed)."""
    row = kit.group(c, 'LookControls', (0, 0, kit.W, 440))
    # Under the scene's modal panels.
    c.children.remove(row)
    c.children.insert(c.children.index(c.find('ExitPanel')), row)

    def bind(op):
        return Bind(row, 'LookHistory', op)

    undo = kit.button(row, 'UndoButton', top_row_box(0), [bind('Undo')], sprite=art.ui('look_undo'), aspect=True)
    redo = kit.button(row, 'RedoButton', top_row_box(1), [bind('Redo')], sprite=art.ui('look_redo'), aspect=True)
    reset = kit.button(row, 'ResetButton', top_row_box(2), [bind('AskReset')], sprite=art.ui('look_reset'),
                       aspect=True)
    undo.add('ShortcutKey', key='Undo')
    redo.add('ShortcutKey', key='Redo')
    ask = _modal(kit, art, c, 'ResetPanel', 'Start this look again?',
                 'Every item and shade goes back to how she came. Your coins and unlocked items stay.',
                 'Keep it', 'Start again', [bind('ConfirmReset')], [bind('CancelReset')])
    # Modal: over the scene's other controls, under the exit prompt.
    c.children.remove(ask)
    c.children.insert(c.children.index(c.find('ExitPanel')), ask)
    row.add('LookHistory', undoButton=undo, redoButton=redo, resetButton=reset, resetPanel=ask)
    return row
