"""The menu scenes, "MainMenu" and "MenuTutorial": the logo with its lights, the profile badge and the
coins, the main panel's buttons, the login panel, the matchmaking and versus panels, the gallery,
loading and exit panels.  Called from make_scenes.py, whose UI building blocks it uses (`kit`).

Layout on the 1080 x 1920 portrait canvas, drawn back to front: backdrop, logo, main panel, top bar,
then the full-screen panels (gallery, matchmaking, versus, login, exit, loading) over them.
"""

from scenekit import Bind, Node

import capture_scene
import look_controls
import promo_scene

NAME_LIMIT = 12          # characters: the badge and the contest header show that many on one line
AVATARS = 6
NAMES_FILE = 'text/names.txt'
PLAY_BOX = (240, 1485, 600, 185)  # the Play button, where the first-run guide points


def name_label(kit, parent, name, box, text, size, color):
    """A label for a name the player typed: one line, drawn smaller when it is too wide."""
    return kit.label(parent, name, box, text, size, color, bold=True).set('Text', wrap=False, shrinkToFit=True)


def avatar_disc(kit, parent, name, box, sprite, art, binds=None, marker=False):
    """An avatar picture in its ring; with a marker (the gold ring), hidden at first.  The picture is
    on the object itself, so a marker's parent carries its avatar."""
    if binds is not None:
        n = kit.button(parent, name, box, binds, sprite=sprite, aspect=True)
    else:
        n = kit.image(parent, name, box, sprite, aspect=True)
    kit.image(n, 'Ring', kit.FULL, art.ui('avatar_ring'), aspect=True)
    mark = kit.image(n, 'Marker', kit.FULL, art.ui('avatar_highlight'), aspect=True, active=False) if marker else None
    return n, mark


def round_button(kit, parent, name, x, y, picture, caption, binds):
    b = kit.button(parent, name, (x, y, 170, 170), binds, sprite=picture, aspect=True)
    kit.label(b, 'Caption', (-25, 166, 220, 56), caption, 36, kit.PLUM, bold=True)
    return b


def veil(kit, parent, name, active=False):
    """A modal panel: dims and takes the taps of the menu under it, the cross-promotion icon's too."""
    p = kit.group(parent, name, kit.FULL, active=active)
    p.add('UiImage', color=kit.DIM, raycastTarget=True)
    p.add('CoversCrossPromotion')
    return p


def full_screen(kit, parent, name):
    """A panel that covers the whole menu (hidden at first): the cross-promotion icon, drawn on a canvas
    above the menu's, is hidden while it shows and comes back after."""
    p = kit.group(parent, name, kit.FULL, active=False)
    p.add('CoversCrossPromotion')
    return p


def top_bar(kit, c, art, menu, login):
    top = kit.group(c, 'TopBar', (0, 0, kit.W, 220))
    kit.image(top, 'Bar', kit.FULL, art.ui('header_bar'))
    kit.label(top, 'Greeting', (60, 44, 360, 112), 'Welcome!', 48, kit.PLUM, bold=True)
    # The bar's round star badge rates the game, as the Rate us button does: a clear button over it.
    kit.button(top, 'StarButton', (462, 22, 156, 156), [Bind(menu, 'MenuScript', 'RateUs')], color='#FFFFFF00')
    # The badge: tapping it opens the login panel again, to change the name or the avatar.
    badge = kit.button(top, 'ProfileBadge', (40, 40, 400, 120),
                       [Bind(login, 'ActiveSwitch', 'Show'), Bind(menu, 'MenuScript', 'ButtonClick')],
                       sprite=art.ui('name_plate'), active=False)
    avatar = kit.image(badge, 'Avatar', (14, 8, 104, 104), (art.avatars() or [None])[0], aspect=True)
    kit.image(badge, 'Ring', (8, 2, 116, 116), art.ui('avatar_ring'), aspect=True)
    name = name_label(kit, badge, 'Name', (130, 10, 250, 100), '', 40, kit.PLUM)
    coins = kit.button(top, 'CoinBadge', (642, 40, 396, 120), [Bind(menu, 'MenuScript', 'OpenStore')],
                       color='#FFFFFF00')
    kit.image(coins, 'Coin', (24, 14, 92, 92), art.ui('coin'), aspect=True)
    cash = kit.label(coins, 'CoinsText', (130, 10, 180, 100), '0', 52, kit.GOLD, bold=True, align='MiddleLeft')
    cash.set('Text', wrap=False, shrinkToFit=True)
    kit.image(coins, 'Plus', (306, 22, 76, 76), art.ui('round_button'), aspect=True)
    kit.label(coins, 'PlusSign', (306, 18, 76, 76), '+', 56, kit.WHITE, bold=True)
    return avatar, name, cash


def logo(kit, c, art):
    t = kit.title(c, (190, 236, 700, 333), art)
    one = kit.image(t, 'LightsOne', kit.FULL, art.ui('logo_lights_a'), aspect=True)
    two = kit.image(t, 'LightsTwo', kit.FULL, art.ui('logo_lights_b'), aspect=True, active=False)
    return one, two


def main_panel(kit, c, art, menu, exitp, tutorial):
    def op(name, arg=None):
        return Bind(menu, 'MenuScript', name, arg)

    panel = kit.group(c, 'MainPanel', kit.FULL)
    panel.add('ActiveSwitch')
    kit.model_preview(panel, 'Model', (330, 600, 420, 720), art, dress=0 if tutorial else 4, hair=3)
    left = [('StoreButton', 'menu_store', 'Shop', [op('OpenStore')]),
            ('FreeCoinsButton', 'menu_free_coins', 'Free coins', [op('Coins500kByAd')]),
            ('GalleryButton', 'menu_gallery', 'My looks', [op('GotoGallery')])]
    right = [('RateButton', 'menu_rate', 'Rate us', [op('RateUs')]),
             ('PrivacyButton', 'menu_privacy', 'Privacy', [op('OpenPrivacy')]),
             ('ExitButton', 'menu_exit', 'Exit', [Bind(exitp, 'ActiveSwitch', 'Show'), op('PopupSound')])]
    for col, x in ((left, 40), (right, 870)):
        for k, (name, pic, caption, binds) in enumerate(col):
            round_button(kit, panel, name, x, 620 + k * 250, art.ui(pic), caption, binds)
    # The mode button: straight to the dressing room, the tutorial one on the first-run path.
    # The three end above the bottom banner (150 pixels), beside the lowest round buttons.
    kit.button(panel, 'QuickPlayButton', (330, 1330, 420, 130), [op('ModeSelect', 'GameTutorial' if tutorial
                                                                     else 'MainGame')],
               sprite=art.ui('button_lilac'), text='Quick play', size=46)
    play = kit.button(panel, 'PlayButton', PLAY_BOX, [op('StartMatchMaking')],
                      sprite=art.ui('button_pink'), text='Play', size=76)
    kit.label(panel, 'PlayHint', (140, 1680, 800, 64), 'Meet a rival and win coins!', 38, kit.PLUM, bold=True)
    return panel, play


def login_panel(kit, c, art, menu):
    panel = veil(kit, c, 'LoginPanel')
    panel.add('ActiveSwitch')
    card = kit.image(panel, 'Card', (90, 300, 900, 1320), art.ui('panel'), hit=True)
    kit.label(card, 'Title', (60, 80, 780, 100), "Who's playing?", 62, kit.ROSE, bold=True)
    kit.label(card, 'NameCaption', (80, 196, 740, 60), 'Your name', 42, kit.PLUM, bold=True)
    # Room for twelve of the widest letters at the field's size, beside the clear button.
    # A hit target itself, so that a tap on the field gives it the keyboard.
    field = kit.image(card, 'NameField', (60, 260, 780, 130), art.ui('name_plate'), hit=True)
    hint = kit.label(field, 'Placeholder', ('stretch', 110, 0, 110, 8), 'Type your name', 44, '#B9A3B4',
                     rich=False)
    text = kit.label(field, 'Text', ('stretch', 110, 0, 110, 8), '', 42, kit.PLUM, bold=True, rich=False)
    text.set('Text', wrap=False)
    field.add('InputField', textComponent=text, placeholder=hint, characterLimit=NAME_LIMIT)
    # Empties the field, to type a name of her own over the suggestion.
    kit.button(field, 'ClearButton', (676, 19, 84, 84), [Bind(field, 'InputField', 'SetText', ''),
                                                         Bind(field, 'InputField', 'ActivateInputField')],
               sprite=art.ui('close'), aspect=True)
    kit.label(card, 'AvatarCaption', (80, 430, 740, 60), 'Pick your avatar', 42, kit.PLUM, bold=True)
    markers = []
    avatars = art.avatars()
    for i in range(AVATARS):
        pic = avatars[i] if i < len(avatars) else None
        x, y = 90 + (i % 3) * 250, 510 + (i // 3) * 250
        _, mark = avatar_disc(kit, card, 'Avatar%d' % i, (x, y, 220, 220), pic, art,
                              binds=[Bind(menu, 'MenuScript', 'SelectAvatar', i)], marker=True)
        markers.append(mark)
    kit.button(card, 'ConfirmButton', (220, 1060, 460, 150), [Bind(menu, 'MenuScript', 'SavePlayerInfo')],
               sprite=art.ui('button_pink'), text="Let's go!", size=56)
    return panel, field, markers


def gallery_panel(kit, c, art, main, menu):
    """The gallery: its list, preview and buttons are capture_scene's."""
    panel = veil(kit, c, 'GalleryPanel')
    panel.add('ActiveSwitch')
    card = kit.image(panel, 'Card', (90, 330, 900, 1260), art.ui('panel'), hit=True)
    kit.label(card, 'Title', (150, 84, 600, 100), 'My Looks', 64, kit.ROSE, bold=True)
    kit.button(card, 'CloseButton', (736, 44, 130, 130),
               [Bind(panel, 'ActiveSwitch', 'Hide'), Bind(main, 'ActiveSwitch', 'Show'),
                Bind(menu, 'MenuScript', 'ButtonClick')],
               sprite=art.ui('close'), aspect=True)
    capture_scene.gallery(kit, art, panel, card)
    look_controls.gallery_outfits(kit, art, panel, card)
    return panel


def matchmaking_panel(kit, c, art, menu):
    panel = full_screen(kit, c, 'MatchMakingPanel')
    kit.backdrop(panel, art, 'menu')
    card = kit.image(panel, 'Card', (50, 240, 980, 1300), art.ui('match_card'), hit=True)
    kit.label(card, 'Title', (80, 80, 820, 100), 'Matchmaking', 64, kit.ROSE, bold=True)
    player, _ = avatar_disc(kit, card, 'PlayerAvatar', (90, 200, 260, 260), None, art)
    kit.image(card, 'Versus', (390, 230, 200, 200), art.ui('vs_badge'), aspect=True)
    rival = kit.image(card, 'Rival', (630, 200, 260, 260), art.ui('avatar_ring'), aspect=True)
    kit.label(rival, 'Unknown', kit.FULL, '?', 140, kit.ROSE, bold=True)
    found = kit.image(rival, 'Avatar', kit.FULL, None, aspect=True, active=False)
    kit.image(found, 'Ring', kit.FULL, art.ui('avatar_ring'), aspect=True)
    plate = kit.image(card, 'PlayerPlate', (40, 480, 360, 92), art.ui('name_plate'))
    pname = name_label(kit, plate, 'Name', ('stretch', 26, 0, 26, 6), '', 40, kit.PLUM)
    plate = kit.image(card, 'OpponentPlate', (580, 480, 360, 92), art.ui('name_plate_lilac'))
    oname = name_label(kit, plate, 'Name', ('stretch', 26, 0, 26, 6), '???', 40, kit.PLUM)
    frames = []
    avatars = art.avatars()
    for i in range(AVATARS):
        pic = avatars[i] if i < len(avatars) else None
        x, y = 70 + (i % 3) * 290, 610 + (i // 3) * 270
        _, mark = avatar_disc(kit, card, 'Frame%d' % i, (x, y, 250, 250), pic, art, marker=True)
        mark.active = i == 0
        frames.append(mark)
    status = kit.label(card, 'Status', (60, 1160, 860, 100), 'Finding an opponent...', 54, kit.ROSE, bold=True)
    time = kit.label(panel, 'Countdown', (340, 1570, 400, 150), '', 96, kit.PLUM, bold=True)
    start = kit.button(panel, 'StartButton', (240, 1570, 600, 200), [Bind(menu, 'MenuScript', 'LoadGameplay')],
                       sprite=art.ui('button_pink'), text='Start', size=80, active=False)
    return dict(matchMakingPanel=panel, opponentSelections=frames, playernameMatchMaking=pname,
                opponentNameMatchMaking=oname, opponentAvatarMatchMaking=found, playerAvatar=player, statusText=status, timeText=time,
                StartButton=start)


def versus_panel(kit, c, art):
    panel = full_screen(kit, c, 'VersusPanel')
    kit.image(panel, 'Backdrop', kit.FULL, art.screen('versus'), color=kit.WHITE if art.screen('versus') else kit.SOFT)
    player, _ = avatar_disc(kit, panel, 'PlayerAvatar', (90, 230, 440, 440), None, art)
    plate = kit.image(panel, 'PlayerPlate', (40, 690, 540, 126), art.ui('name_plate'))
    pname = name_label(kit, plate, 'Name', ('stretch', 36, 0, 36, 8), '', 56, kit.PLUM)
    kit.image(panel, 'Versus', (390, 810, 300, 300), art.ui('vs_badge'), aspect=True)
    # The rival's plate ends above a bottom banner.
    rival, _ = avatar_disc(kit, panel, 'OpponentAvatar', (550, 1130, 440, 440), None, art)
    plate = kit.image(panel, 'OpponentPlate', (500, 1590, 540, 126), art.ui('name_plate_lilac'))
    oname = name_label(kit, plate, 'Name', ('stretch', 36, 0, 36, 8), '', 56, kit.PLUM)
    return dict(versusPanel=panel, opponentNameVersusPanel=oname, playerNameVersusPanel=pname,
                opponentAvatarVersusPanel=rival, playerAvatarVersusPanel=player)


def exit_panel(kit, c, art, menu):
    exitp = veil(kit, c, 'ExitPanel')
    exitp.add('ActiveSwitch')
    card = kit.image(exitp, 'Card', (140, 660, 800, 600), art.ui('exit_prompt'), hit=True)
    kit.label(card, 'Question', (60, 90, 680, 110), 'Leave Velmora?', 58, kit.ROSE, bold=True)
    kit.label(card, 'Note', (60, 200, 680, 150), 'Your coins and your profile stay saved.', 44, kit.PLUM)
    kit.button(card, 'StayButton', (60, 400, 320, 140), [Bind(exitp, 'ActiveSwitch', 'Hide')],
               sprite=art.ui('button_mint'), text='Stay', size=52)
    kit.button(card, 'LeaveButton', (420, 400, 320, 140), [Bind(menu, 'MenuScript', 'ExitGame')],
               sprite=art.ui('button_pink'), text='Exit', size=52)
    return exitp


def privacy_panel(kit, c, art, menu):
    """The privacy button's choices: the publisher's privacy policy, and the consent form again (shown
    only where the player has a choice to make)."""
    panel = veil(kit, c, 'PrivacyPanel')
    panel.add('ActiveSwitch')
    card = kit.image(panel, 'Card', (140, 620, 800, 680), art.ui('exit_prompt'), hit=True)
    kit.label(card, 'Title', (60, 80, 680, 110), 'Privacy', 60, kit.ROSE, bold=True)
    kit.button(card, 'CloseButton', (650, 30, 120, 120), [Bind(panel, 'ActiveSwitch', 'Hide')],
               sprite=art.ui('close'), aspect=True)
    kit.button(card, 'PolicyButton', (90, 250, 620, 140),
               [Bind(panel, 'ActiveSwitch', 'Hide'), Bind(menu, 'MenuScript', 'PrivacyPolicy')],
               sprite=art.ui('button_mint'), text='Privacy policy', size=50)
    options = kit.button(card, 'OptionsButton', (90, 450, 620, 140), [Bind(menu, 'MenuScript', 'PrivacyOptions')],
                         sprite=art.ui('button_pink'), text='Privacy options', size=50)
    return panel, options


def loading_panel(kit, c, art):
    panel = full_screen(kit, c, 'LoadingPanel')
    kit.backdrop(panel, art, 'loading')
    kit.title(panel, (240, 420, 600, 285), art)
    # On the dresser's drawers, as on the dress-up scene's loading panel: higher up it ran over the
    # mirror's foot and the bottles on the dresser.
    kit.label(panel, 'Label', (90, 1590, 900, 140), 'Loading...', 80, kit.ROSE, bold=True)
    return panel


def menu_scene(kit, art, tutorial=False):
    c = kit.canvas('Canvas')
    menu = Node('MenuManager')
    kit.backdrop(c, art, 'menu')
    light_one, light_two = logo(kit, c, art)
    # The main panel's and the badge's buttons name the exit and login panels, which draw over them:
    # made first, put in their place after.
    exitp = exit_panel(kit, None, art, menu)
    login, field, markers = login_panel(kit, None, art, menu)
    main, _ = main_panel(kit, c, art, menu, exitp, tutorial)
    avatar, name, cash = top_bar(kit, c, art, menu, login)
    gallery = gallery_panel(kit, c, art, main, menu)
    mm = matchmaking_panel(kit, c, art, menu)
    vs = versus_panel(kit, c, art)
    c.attach(login)
    c.attach(exitp)
    privacy, privacy_options = privacy_panel(kit, c, art, menu)
    loading = loading_panel(kit, c, art)

    menu.add('MenuScript', giveMoney=0, loginPanel=login, playerName=field, avatarSelections=markers,
             loggedAvatar=avatar, loggedName=name, cashHolder=cash, logoLightsOne=light_one,
             logoLightsTwo=light_two, lightSpeed=0.5, namesText=NAMES_FILE, mainmenuPanel=main,
             galleryPanel=gallery, loadingPanel=loading, privacyPanel=privacy,
             privacyOptionsButton=privacy_options, selectScene='None', **mm, **vs)
    return [c, menu] + kit.services(art) + [promo_scene.promo_service(kit, art)]
