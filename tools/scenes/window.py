"""The desktop window's look, kept in content/build.json under "window": the icon picture and the
colour of the bars beside a letterboxed screen (the pastel pink the scenes are drawn on)."""

BACKDROP = '#FBE3EE'


def look(art_manifest):
    icon = art_manifest.get('ui', {}).get('app_icon', {}).get('file', 'sprites/ui/app_icon.svg')
    return {'icon': icon, 'backdrop': BACKDROP}
