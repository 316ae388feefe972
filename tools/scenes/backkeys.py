"""The phone's back button (Escape or the Android back key on a desktop) on every screen.

The game's BackKey component marks the buttons the back button may press; of those shown, the one of
the highest priority is pressed, the topmost among equals. Buttons are marked by their name, so every
scene, and every button added later under one of these names, takes part:
- a popup's or panel's close (priority 2) is pressed first, so what is open closes;
- the scene's own way back (1) comes next;
- what opens the scene's exit prompt (0) comes last, so leaving is always asked first."""

CLOSE, BACK, EXIT = 2, 1, 0

ROLES = {
    'CloseButton': CLOSE,
    'StayButton': CLOSE,
    'CancelButton': CLOSE,
    'NoButton': CLOSE,
    'BackButton': BACK,
    'ExitButton': EXIT,
    'QuitButton': EXIT,
}


def mark(node):
    """Gives a button the back key its name calls for; returns it."""
    priority = ROLES.get(node.name)
    if priority is not None:
        node.add('BackKey', priority=priority)
    return node
