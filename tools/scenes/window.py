"""The desktop window's look, kept in content/build.json under "window": the icon picture and the
colour of the bars beside a letterboxed screen (the pastel pink the scenes are drawn on)."""

BACKDROP = '#FBE3EE'


def look(art_manifest):
    icon = art_manifest.get('ui', {}).get('app_icon', {}).get('file', 'sprites/ui/app_icon.svg')
    return {'icon': icon, 'backdrop': BACKDROP}


def wheel_step(item_step):
    """How far a list moves for one notch of the mouse wheel (canvas units): about three items."""
    return 3 * item_step
