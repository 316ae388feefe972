#!/usr/bin/env python3
"""Velmora's art: writes every SVG picture into content/sprites/ and the
placement list tools/art/manifest.json.

Run from anywhere:  python3 tools/art/make_art.py
Standard library only; the output is the same on every run.

Drawing frame: "character pixels", x = world x * 100, y = -(world y) * 100.
The character stands centred on x = 0, feet at y = +460 (world -4.6), hair top
at y = -440 (world 4.4), face centre at (0, -300) (world (0, 3)).  Each item
picture is cropped to its drawing; its world position is the crop's centre.
"""

import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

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

written = []


# ---------------------------------------------------------------- output


def save(sv, rel, box=None, size=None, margin=2.0):
    """Write a picture; returns its manifest entry (file, world centre, size in px)."""
    if box is None:
        box = sv.box(margin)
    text = sv.text(box, size)
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', newline='\n') as f:
        f.write(text)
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
    man = {'pixelsPerUnit': PPU}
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
    man['drawOrder'] = DRAW_ORDER
    man['notes'] = NOTES
    text = json.dumps(man, indent=1)
    # keep number pairs on one line
    text = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2]', text)
    with open(os.path.join(HERE, 'manifest.json'), 'w', newline='\n') as f:
        f.write(text + '\n')
    remove_stale()
    print('%d pictures written' % len(written))


def remove_stale():
    """Pictures no longer drawn by this script are taken out of content/sprites."""
    keep = set(os.path.normpath(r) for r in written)
    for d, _, files in os.walk(OUT):
        for f in files:
            rel = os.path.normpath(os.path.relpath(os.path.join(d, f), OUT))
            if f.endswith('.svg') and rel not in keep:
                os.remove(os.path.join(d, f))


if __name__ == '__main__':
    main()
