"""The privacy forms, services every scene carries (the first one of each stays for the run): the
consent form for personalised ads, asked before the first ad request where the player's region needs
it and again from the menu's privacy options, and the neutral age screen of a build whose audience
includes children.

Laid out on the 1080 x 1920 portrait canvas, over every panel but the popups; both end above the
bottom banner's 150 pixels.  "Consent" and "Do not consent" are the same size and weight, and the
options page's switch starts off: nothing is chosen for the player."""

from scenekit import Bind

ORDER = 98

CHOICES_TEXT = ('Velmora is free to play because it shows ads. With your consent, our ad partners may use '
                'data from your device, such as its advertising identifier, to choose ads for you and to '
                'measure them.\n\nWithout it you still see ads, only not personalised ones. You can change '
                'your choice at any time under Privacy in the menu.')
OPTIONS_TEXT = ('Personalised ads are chosen with data about you and your device, and their performance '
                'is measured. With the switch off, the ads you see are chosen without it.')


def consent_service(kit, art):
    root = kit.canvas('ConsentCanvas', ORDER)
    panel = kit.group(root, 'ConsentPanel', kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (70, 280, 940, 1320), art.ui('panel'), hit=True)

    choices = kit.group(card, 'Choices', kit.FULL)
    kit.label(choices, 'Title', (60, 70, 820, 100), 'Your privacy', 62, kit.ROSE, bold=True)
    kit.label(choices, 'Body', (70, 190, 800, 560), CHOICES_TEXT, 40, kit.PLUM)
    consent = kit.button(choices, 'ConsentButton', (120, 790, 700, 140), sprite=art.ui('button_pink'),
                         text='Consent', size=52)
    refuse = kit.button(choices, 'DoNotConsentButton', (120, 960, 700, 140), sprite=art.ui('button_pink'),
                        text='Do not consent', size=52)
    manage = kit.button(choices, 'ManageOptionsButton', (170, 1130, 600, 120), sprite=art.ui('button_lilac'),
                        text='Manage options', size=44)

    options = kit.group(card, 'Options', kit.FULL, active=False)
    kit.label(options, 'Title', (60, 70, 820, 100), 'Manage options', 62, kit.ROSE, bold=True)
    kit.label(options, 'Body', (70, 190, 800, 300), OPTIONS_TEXT, 40, kit.PLUM)
    switch = kit.button(options, 'PersonalisedSwitch', (70, 560, 800, 170), sprite=art.ui('item_button_bg'))
    kit.label(switch, 'Label', (40, 20, 560, 130), 'Personalised ads', 46, kit.PLUM, bold=True,
              align='MiddleLeft')
    box = kit.image(switch, 'Box', (630, 25, 120, 120), art.ui('name_plate'))
    mark = kit.image(box, 'Check', (10, 10, 100, 100), art.ui('icon_check'), color=kit.ROSE, aspect=True,
                     active=False)
    confirm = kit.button(options, 'ConfirmButton', (120, 880, 700, 140), sprite=art.ui('button_pink'),
                         text='Confirm choices', size=52)
    back = kit.button(options, 'BackButton', (170, 1050, 600, 120), sprite=art.ui('button_lilac'),
                      text='Back', size=44)

    root.add('ConsentForm', panel=panel, choicesPage=choices, optionsPage=options, personalisedMark=mark)

    def to(node, op):
        node.set('Button', onClick=[Bind(root, 'ConsentForm', op)])
    to(consent, 'Consent')
    to(refuse, 'DoNotConsent')
    to(manage, 'ManageOptions')
    to(switch, 'TogglePersonalised')
    to(confirm, 'ConfirmChoices')
    to(back, 'BackToChoices')
    return root


def age_service(kit, art):
    root = kit.canvas('AgeCanvas', ORDER)
    panel = kit.group(root, 'AgePanel', kit.FULL, active=False)
    panel.add('UiImage', color=kit.DIM, raycastTarget=True)
    card = kit.image(panel, 'Card', (90, 420, 900, 960), art.ui('panel'), hit=True)
    kit.label(card, 'Title', (60, 80, 780, 100), 'How old are you?', 62, kit.ROSE, bold=True)
    kit.label(card, 'Note', (80, 200, 740, 80), 'Type your age to continue.', 44, kit.PLUM)
    # A hit target itself, so that a tap on the field gives it the keyboard. It starts empty.
    field = kit.image(card, 'AgeField', (250, 330, 400, 140), art.ui('name_plate'), hit=True)
    hint = kit.label(field, 'Placeholder', ('stretch', 20, 0, 20, 8), 'Age', 48, '#B9A3B4', rich=False)
    text = kit.label(field, 'Text', ('stretch', 20, 0, 20, 8), '', 52, kit.PLUM, bold=True, rich=False)
    text.set('Text', wrap=False)
    field.add('InputField', textComponent=text, placeholder=hint, characterLimit=3)
    message = kit.label(card, 'Message', (60, 510, 780, 90), '', 42, kit.ROSE, bold=True, rich=False)
    go = kit.button(card, 'ContinueButton', (220, 680, 460, 150), sprite=art.ui('button_pink'),
                    text='Continue', size=56)
    root.add('AgeScreen', panel=panel, ageField=field, message=message)
    go.set('Button', onClick=[Bind(root, 'AgeScreen', 'Confirm')])
    return root


def services(kit, art):
    return [consent_service(kit, art), age_service(kit, art)]
