"""The cross-promotion icon, a service of the menu scenes (the first one stays for the run): a picture
button that shows one of the publisher's other apps at a time and opens its store page when tapped, with
a caption under it.  The feed is the sample one shipped in content/promo/ (a run's --promo names a
server instead); the icon stays hidden until the first picture has come.

Laid out on the 1080 x 1920 portrait canvas, at the main panel's lower left, beside the play button;
drawn over the menu, under the store panel, the rating dialog and the popups."""

from scenekit import Bind, Node

FEED = 'content:promo/'
ICON = (55, 1600, 120, 120)   # canvas pixels: beside the play button, left of it, under the sound switch;
# its caption ends above a bottom banner, also at the height of its pulse and its pop
CATEGORY = 'Beauty'           # the game's own; the feed's line for the running app says so too


def promo_service(kit, art, shown=True):
    """The icon's service; `shown` False for scenes that hide the icon as they start (the dress-up scenes),
    None for the part the scenes share, which each gives its own start."""
    root = kit.canvas('PromoCanvas', 40)
    # Its own frame, so that the pulse and the animator's pop do not fight over the icon's scale.
    frame = kit.group(root, 'IconFrame', ICON)
    frame.add('LegacyAnimation', kind='Pulse', amplitude=0.04, period=1.6)
    icon = kit.button(frame, 'Icon', kit.FULL, [], aspect=True, active=False)
    icon.add('Animator', parameters=['Animate'], scaleFactors=[[1.08, 1.08, 1]], duration=0.3, ease='OutQuad')
    kit.label(icon, 'Caption', (-30, ICON[3], ICON[2] + 60, 36), 'More games', 26, kit.PLUM, bold=True).set(
        'Text', wrap=False, shrinkToFit=True)
    holders = kit.group(root, 'Pictures', kit.FULL, active=False)
    root.add('CrossPromo', cpIcon=icon, storeSettingLink=FEED + 'settings.txt', storeTextLink=FEED + 'list.txt',
             storeImagesFolderLink=FEED + 'games/', selectCategory=CATEGORY, downloadedImagesParent=holders)
    # Asks for the icon as the scene starts: at once when the pictures are there, else with the first;
    # or hides it, in a scene without room for it.
    if shown is not None:
        op = 'ShowCrossPromotionIcon' if shown else 'HideCrossPromotionIcon'
        Node('ShowOnStart' if shown else 'HideOnStart', root).add('EnableEvent',
                                                                  onEnable=[Bind(root, 'CrossPromo', op)])
    return root
