"""The rate-us dialog, a service every scene carries (the first one stays for the run): five stars that
pulse while the dialog waits for a choice, a sparkle on the third to fifth star that goes once a star
is chosen, a rate button that pops when a star is tapped, and a close button.

Laid out on the 1080 x 1920 portrait canvas; drawn over the store panel, under the popups."""

from scenekit import Bind, CompRef

STARS = 5
FIRST_DECORATED = 2
STAR = 140       # a star's side, canvas pixels
STAR_GAP = 14


def rating_service(kit, art):
    root = kit.canvas('RatingCanvas', 95)
    panel = kit.group(root, 'RateUsPanel', kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (90, 500, 900, 900), art.ui('panel'), hit=True)
    kit.label(card, 'Title', (140, 80, 620, 110), 'Enjoying Velmora?', 54, kit.ROSE, bold=True)
    kit.label(card, 'Note', (80, 200, 740, 130), 'Tap a star to tell us how you like it!', 46, kit.PLUM)
    close = kit.button(card, 'CloseButton', (736, 44, 130, 130), sprite=art.ui('close'), aspect=True)
    width = STARS * STAR + (STARS - 1) * STAR_GAP
    row = kit.group(card, 'Stars', ((900 - width) / 2, 370, width, STAR))
    stars = []
    for i in range(STARS):
        star = kit.button(row, 'Star%d' % (i + 1), (i * (STAR + STAR_GAP), 0, STAR, STAR), [],
                          sprite=art.ui('star_empty'), aspect=True)
        if i >= FIRST_DECORATED:
            # The first child: a sparkle that goes once a star is chosen.
            kit.image(star, 'Sparkle', (STAR * 0.58, -STAR * 0.12, STAR * 0.5, STAR * 0.5), art.effect('sparkle'),
                      color=kit.GOLD, aspect=True)
        stars.append(star)
    row.add('LegacyAnimation', kind='Pulse', amplitude=0.06, period=1.2)
    rate = kit.button(card, 'RateButton', (240, 640, 420, 150), sprite=art.ui('button_pink'), text='Rate',
                      size=60)
    rate.add('Tween', animateScale=True, fromScale=[0.8, 0.8, 1], toScale=[1, 1, 1], duration=0.4,
             ease='OutBack')
    root.add('Rating', rateUs=panel, Stars=stars, filled=art.ui('star'), Empty=art.ui('star_empty'),
             StarAnimator=CompRef(row, 'LegacyAnimation'), rateUsButton=rate)
    for i, star in enumerate(stars):
        star.set('Button', onClick=[Bind(root, 'Rating', 'StarSelected', i)])
    rate.set('Button', onClick=[Bind(root, 'Rating', 'RateUs')])
    close.set('Button', onClick=[Bind(root, 'Rating', 'CloseRateUs')])
    return root
