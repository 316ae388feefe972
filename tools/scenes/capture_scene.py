"""The screenshots and the gallery: on the dress-up scene's result stage the camera button, the
capturing notice and the preview with its save, delete and share buttons; in the menu the gallery's
scrolling list of thumbnails, its large preview with delete, the delete-all button and the loading
indicator, and the thumbnail template.

Called from contest_scene.interface (the result stage) and menu_scene.gallery_panel (the gallery),
which pass their UI building blocks (`ms`, `kit`: make_scenes itself).
"""

from scenekit import Bind, CompRef, Node

THUMB_TEMPLATE = 'templates/GalleryThumbnail.json'
THUMB_W, THUMB_H = 236, 420        # a 9:16 screenshot with a narrow rim
THUMB_GAP = 18
# The photo's round buttons and their captions end above a bottom banner (the screen's lowest 150 px).
BUTTONS_Y, ROUND = 1556, 150
PREVIEW = (150, 110, 780, 1387)    # the gallery preview's picture on the screen (the veil's window)
THUMB_SIDE = 400                   # pixels a side the list keeps of each picture
GALLERY_PAGE = 30                  # pictures a page of the list holds, the newest page first


def _round(ms, parent, name, box, picture, caption, binds):
    x, y, w, h = box
    b = ms.button(parent, name, box, binds, sprite=picture, aspect=True)
    ms.label(b, 'Caption', (-30, h - 4, w + 60, 52), caption, 38, ms.WHITE, bold=True)
    return b


def result_stage(ms, art, gm, rc):
    """The capture's objects on the result canvas, and MainGameScript's fields for them.  The camera
    button's group comes with the result buttons (the caller shows it); the capture hides it with the
    result panel and brings both back after a save or a delete."""
    def op(name):
        return Bind(gm, 'MainGameScript', name)

    controls = ms.group(rc, 'CaptureControls', (906, 1252, 128, 128), active=False)
    camera = ms.button(controls, 'CaptureButton', ms.FULL, [op('CaptureScreenshot')],
                       sprite=art.ui('capture_camera'), aspect=True)

    capturing = ms.image(rc, 'CapturingPanel', (190, 1400, 700, 240), art.ui('panel'), active=False)
    ms.image(capturing, 'Camera', (40, 50, 140, 140), art.ui('capture_camera'), aspect=True)
    ms.label(capturing, 'Label', (190, 40, 480, 160), 'Saving your look...', 50, ms.ROSE, bold=True)

    holder = ms.group(rc, 'CapturedImageHolder', ms.FULL, active=False)
    holder.add('UiImage', color=ms.DIM, raycastTarget=True)
    ms.image(holder, 'Frame', (110, 70, 860, 1433), art.ui('photo_frame'))  # child 0: the frame
    ms.image(holder, 'Picture', (152, 108, 776, 1357), None, aspect=True)  # child 1: the picture
    row = ms.group(holder, 'Buttons', (0, BUTTONS_Y, ms.W, 240))
    _round(ms, row, 'SaveButton', (140, 0, ROUND, ROUND), art.ui('capture_save'), 'Save', [op('SaveScreenshot')])
    _round(ms, row, 'DeleteButton', (465, 0, ROUND, ROUND), art.ui('capture_delete'), 'Delete',
           [op('DeleteScreenshot')])
    _round(ms, row, 'ShareButton', (790, 0, ROUND, ROUND), art.ui('capture_share'), 'Share',
           [op('ShareScreenshot')])
    fields = dict(mainControlsPanel=controls, capturingPanel=capturing, captureButton=camera,
                  capturedImageHolder=holder, savedHeading='Saved!',
                  savedText='Your look is in your photos, in the album "Velmora", and in My Looks in the menu.',
                  notCopiedText="Your look is in My Looks in the menu. It couldn't be copied to your photos.")
    return controls, fields


def thumbnail_template(kit, art):
    """One thumbnail: its picture and its button on the one object (the gallery wires the button)."""
    root = Node('Thumbnail')
    root.add('RectTransform', anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0.5, 0.5],
             anchoredPosition=[0, 0], sizeDelta=[THUMB_W, THUMB_H])
    root.add('UiImage', color=kit.WHITE, preserveAspect=True)
    root.add('Button', onClick=[])
    root.add('GalleryThumbnail')  # which picture it shows; the gallery wires the button
    return root


def gallery(kit, art, panel, card):
    """The gallery inside the menu's gallery card (900 x 1260): the list, delete-all, the loading
    indicator, the empty notice and the large preview over the whole panel; GalleryMangr on `panel`."""
    area = kit.group(card, 'Thumbnails', (40, 196, 820, 880))
    scroll = kit.group(area, 'Scroll', kit.FULL)
    view = kit.group(scroll, 'Viewport', ('stretch', 0, 0, 40, 0))
    view.add('UiImage', color='#FFFFFF00')
    view.add('RectMask')
    content = Node('Content', view)
    content.add('RectTransform', anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                anchoredPosition=[0, 0], sizeDelta=[0, 880])
    content.add('LayoutGroup', kind='Grid', cellSize=[THUMB_W, THUMB_H], spacing=[THUMB_GAP, THUMB_GAP],
                constraintCount=3, paddingLeft=12, paddingTop=10, paddingBottom=10, fitContent=True)
    bar = kit.group(scroll, 'Scrollbar', kit.FULL)
    bar.set('RectTransform', anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5],
            anchoredPosition=[0, 0], sizeDelta=[26, 0])
    bar.add('UiImage', sprite=art.ui('scroll_track'))
    handle = kit.image(bar, 'Handle', kit.FULL, art.ui('scroll_handle'), hit=True)
    bar.add('Scrollbar', handleRect=handle, direction='BottomToTop', value=1, size=1)
    scroll.add('ScrollRect', content=content, viewport=view, horizontal=False, vertical=True,
               verticalScrollbar=bar, scrollSensitivity=THUMB_H + THUMB_GAP)

    empty = kit.group(card, 'EmptyNotice', (80, 380, 740, 560), active=False)
    kit.image(empty, 'EmptyIcon', (250, 40, 240, 240), art.ui('menu_gallery'), aspect=True)
    kit.label(empty, 'Empty', (0, 320, 740, 220),
              'No looks saved yet.\nFinish a contest and take a photo of your look!', 44, kit.PLUM)

    loading = kit.group(card, 'GalleryLoading', (200, 500, 500, 200), active=False)
    loading.add('UiImage', sprite=art.ui('button_lilac'), color=kit.WHITE)
    kit.label(loading, 'Label', ('stretch', 12, 0, 12, 14), 'Loading...', 56, kit.WHITE, bold=True)
    loading.add('LegacyAnimation', kind='Pulse', amplitude=0.05, period=0.8)

    gm = panel
    delete_all = kit.button(card, 'DeleteAllButton', (200, 1100, 500, 130), [Bind(gm, 'GalleryMangr', 'AskDeleteAll')],
                            sprite=art.ui('button_pink'), text='Delete all', size=50)
    # One page of pictures at a time; the gallery shows each button while there is a page that way.
    older = kit.button(card, 'OlderButton', (40, 1100, 150, 130), [Bind(gm, 'GalleryMangr', 'OlderPage')],
                       sprite=art.ui('button_lilac'), text='Older', size=34, active=False)
    newer = kit.button(card, 'NewerButton', (710, 1100, 150, 130), [Bind(gm, 'GalleryMangr', 'NewerPage')],
                       sprite=art.ui('button_lilac'), text='Newer', size=34, active=False)

    # The preview is the picture's own object (its window over the screen); the veil with the photo
    # rim and the buttons are drawn over it, the picture showing through the veil's window.
    px, py, pw, ph = PREVIEW
    preview = kit.image(panel, 'Preview', PREVIEW, None, aspect=True, active=False)
    preview.add('ActiveSwitch')
    kit.image(preview, 'Veil', (-px, -py, kit.W, kit.H), art.ui('preview_veil'), hit=True)
    row = kit.group(preview, 'Buttons', (-px, BUTTONS_Y - py, kit.W, 240))
    _round(kit, row, 'DeleteButton', (140, 0, ROUND, ROUND), art.ui('capture_delete'), 'Delete',
           [Bind(gm, 'GalleryMangr', 'AskDeleteSingle')])
    _round(kit, row, 'ShareButton', (465, 0, ROUND, ROUND), art.ui('capture_share'), 'Share',
           [Bind(gm, 'GalleryMangr', 'ShareScreenshot')])
    # Named as every close button, so the back button closes the preview first.
    _round(kit, row, 'CloseButton', (790, 0, ROUND, ROUND), art.ui('close'), 'Back', [Bind(preview, 'ActiveSwitch', 'Hide')])
    # The question before a delete, over the preview and the list alike.
    confirm = kit.group(panel, 'ConfirmPanel', kit.FULL, active=False)
    confirm.add('UiImage', color=kit.DIM, raycastTarget=True)
    ask = kit.image(confirm, 'Card', (110, 640, 860, 560), art.ui('panel'), hit=True)
    question = kit.label(ask, 'Question', (50, 50, 760, 250), '', 50, kit.PLUM, bold=True)
    kit.button(ask, 'ConfirmButton', (60, 350, 350, 140), [Bind(gm, 'GalleryMangr', 'ConfirmDelete')],
               sprite=art.ui('button_pink'), text='Delete', size=50)
    kit.button(ask, 'NoButton', (450, 350, 350, 140), [Bind(gm, 'GalleryMangr', 'CancelDelete')],
               sprite=art.ui('button_mint'), text='Keep', size=50)
    panel.add('GalleryMangr', contentParent=content, contentTemplate=THUMB_TEMPLATE,
              previewImage=CompRef(preview, 'UiImage'), galleryLoading=loading,
              unreadablePicture=art.ui('picture_unreadable'), emptyNotice=empty, thumbnailSide=THUMB_SIDE,
              confirmPanel=confirm, confirmText=CompRef(question, 'Text'),
              askOneText="Delete this look? It can't be brought back.",
              askAllText="Delete all {n} of your looks? They can't be brought back.",
              askAllOneText="Delete your only look? It can't be brought back.",
              deleteAllButton=delete_all, pageSize=GALLERY_PAGE, olderButton=older, newerButton=newer)
    return preview
