"""Dress-up items: dresses, hair, shoes, bags, eye colours, headbands, necklaces, bracelets."""
from svgkit import Svg
import figure


def build(cats, save, union_box):
    eyes = []
    sv = Svg()
    figure.eyes(sv, '#6BA8E0')
    eyes.append(save(sv, 'eyeballs/eyes_01.svg'))
    cats['eyeballs'] = eyes
