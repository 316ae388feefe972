#!/usr/bin/env python3
"""Velmora's art: writes every SVG picture into content/sprites/ and the
placement list tools/art/manifest.json.

Run from anywhere:  python3 tools/art/make_art.py [--check]
Standard library only; the output is the same on every run.  Every picture carries a comment naming
this script; a picture in content/sprites/ that carries it and is no longer drawn is removed, and
pictures made by hand (without the mark) are left alone.  --check writes nothing and exits 1 listing
the files that differ from what it would write.

Drawing frame: "character pixels", x = world x * 100, y = -(world y) * 100.
The character stands centred on x = 0, feet at y = +460 (world -4.6), hair top
at y = -440 (world 4.4), face centre at (0, -300) (world (0, 3)).  Each item
picture is cropped to its drawing; its world position is the crop's centre.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

from genfile import Output, finish_check, remove, to_json, write_text, xml_comment  # noqa: E402

from svgkit import (Svg, shade, light, dark, line_of, mix, sym, mirror, shift, scale_pts,  # noqa: E402
                    rotate_pts, ellipse_pts, star_pts, heart_pts, fmt)

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'content', 'sprites')
PPU = 100

# ---------------------------------------------------------------- palette

PINK = '#F7A8C8'
ROSE = '#F28DB2'
LILAC = '#C9A8EE'
LAVENDER = '#B7A2E8'
MINT = '#9FE3C8'
PEACH = '#FFC8A2'
SKY = '#A6D8F5'
LEMON = '#FFEA9E'
CORAL = '#FF9E9E'
CREAM = '#FFF7EE'
GOLD = '#F4C76A'
SILVER = '#DCDDEA'
WHITE = '#FFFFFF'
INK = '#6B4A5E'          # soft dark plum for lines on the face

SKIN = '#FDE1D0'
SKIN_LINE = '#D9A08A'
SKIN_SHADE = '#F4C6B0'

GENERATOR = 'tools/art/make_art.py'
MARK = xml_comment(GENERATOR)
written = []


# ---------------------------------------------------------------- output


def save(sv, rel, box=None, size=None, margin=2.0):
    """Write a picture; returns its manifest entry (file, world centre, size in px)."""
    if box is None:
        box = sv.box(margin)
    text = MARK + '\n' + sv.text(box, size)
    write_text(os.path.join(OUT, rel), text)
    written.append(rel)
    x, y, w, h = box
    sz = size or (w, h)
    cx, cy = x + w / 2.0, y + h / 2.0
    return {'file': 'sprites/' + rel, 'pos': [round(cx / PPU, 3), round(-cy / PPU, 3)],
            'size': [int(round(sz[0])), int(round(sz[1]))]}


def union_box(svgs, margin=2.0):
    x0 = min(s.minx for s in svgs) - margin
    y0 = min(s.miny for s in svgs) - margin
    x1 = max(s.maxx for s in svgs) + margin
    y1 = max(s.maxy for s in svgs) + margin
    x0, y0 = math.floor(x0), math.floor(y0)
    return (x0, y0, math.ceil(x1) - x0, math.ceil(y1) - y0)


def ui_entry(e):
    return {'file': e['file'], 'size': e['size']}


# ---------------------------------------------------------------- main

# Back to front.  The face items sit under the hair so fringes overlap them;
# the backdrop and the floor shadow go first.
DRAW_ORDER = ['backdrop', 'shadow', 'body', 'eyeballs', 'eyelashes', 'eyebrows', 'blushes', 'lipsticks', 'slip',
              'shoes', 'dresses', 'necklaces', 'bracelets', 'bags', 'hair', 'headbands']

NOTES = [
    'Every picture is rasterised at pixelsPerUnit pixels per world unit from its width/height; size is in those pixels.',
    'pos is the world position of the picture centre (pivot at the centre) on the character standing at the origin.',
    'Items of eyeballs, eyelashes, eyebrows, blushes and lipsticks share one box per category: one pos for all.',
    'The face masks use the same box and pos as their category items.',
    'shoeIcons and eyeballIcons are white/grey: tint them with their tint colour.',
    'effects and the avatar rings are white for tinting; ui, screens and avatars are interface pictures in canvas pixels.',
    'Make-up tools: tip is the pixel (from the picture top-left) that touches the face.',
    'Backdrops are 6 x 11 units centred at the world origin; screens are 1080 x 1920 canvas pictures.',
    'The bag pictures include her fingers closing over the handle, so they draw over the body hand.',
]

import figure  # noqa: E402


def build_character(man):
    ch = {}
    sv = Svg()
    figure.body(sv)
    ch['body'] = save(sv, 'character/body.svg')
    sv = Svg()
    figure.slip(sv)
    ch['slip'] = save(sv, 'character/slip.svg')
    sv = Svg()
    figure.shadow(sv)
    ch['shadow'] = save(sv, 'character/shadow.svg')
    man['character'] = ch


def main():
    Output.check = '--check' in sys.argv[1:]
    man = {'generatedBy': GENERATOR, 'pixelsPerUnit': PPU}
    build_character(man)
    cats = {}
    man['categories'] = cats
    import wardrobe
    import makeup
    wardrobe.build(cats, save, union_box)
    makeup.build(cats, save, union_box)
    import scenery
    scenery.build(man, save)
    import ui
    ui.build(man, save)
    import icon
    icon.build(man, save)
    import menu_art
    menu_art.build(man, save)
    import contest
    contest.build(man, save)
    import ads_art
    ads_art.build(man, save)
    import tutorial_art
    tutorial_art.build(man, save)
    import capture_art
    capture_art.build(man, save)
    import look_art
    look_art.build(man, save)
    import promo_art
    promo_art.build()
    man['drawOrder'] = DRAW_ORDER
    man['notes'] = NOTES
    write_text(os.path.join(HERE, 'manifest.json'), to_json(man) + '\n')
    remove_stale()
    if Output.check:
        finish_check(GENERATOR)
    else:
        print('%d pictures written' % len(written))


def remove_stale(out=OUT, drawn=written):
    """Pictures this script drew before (they carry its mark) and draws no more are taken out of
    `out`; pictures made any other way are left alone."""
    keep = set(os.path.normpath(r) for r in drawn)
    for d, _, files in os.walk(out):
        for f in files:
            path = os.path.join(d, f)
            rel = os.path.normpath(os.path.relpath(path, out))
            if not f.endswith('.svg') or rel in keep:
                continue
            with open(path, encoding='utf-8', errors='replace') as fh:
                made_here = fh.read(len(MARK)) == MARK
            if made_here:
                remove(path)


if __name__ == '__main__':
    main()
