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
import sys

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
    with open(os.path.join(HERE, 'manifest.json'), 'w', newline='\n') as f:
        json.dump(man, f, indent=1)
        f.write('\n')
    print('%d pictures written' % len(written))


if __name__ == '__main__':
    main()
