"""The desktop icon: the hero on a rounded tile, a magnifying glass beside him.

One drawing in character picture units gives the PNGs in every size the
desktop's icon theme asks for (drawn large and reduced) and the scalable SVG.
The icons are for the installed desktop entry; the game itself never loads
them.
"""

import manifest
from canvas import INK, SKY, SKY_PALE, SUN_DARK, WHITE, Canvas, with_alpha
from cast import HERO, STAND, paint_character
from vector import SvgCanvas

# The view, in character picture units (the hero stands in 160 x 200).
VIEW = 208
ORIGIN = (24.0, -4.0)
SUPERSAMPLE = 8


def paint_icon(c):
    c.rounded_rect(-18, 10, 178, 206, 38, SKY_PALE, INK, 6.0)
    paint_character(c, HERO, STAND)
    # the magnifying glass: handle, then a see-through lens in a gold rim
    c.capsule([(150, 176), (170, 196)], 7.0, INK, INK, 0)
    c.capsule([(151, 177), (168, 194)], 4.5, SUN_DARK, None, 0)
    c.circle(134, 160, 27, with_alpha(SKY, 90), INK, 10.0)
    c.circle(134, 160, 27, None, SUN_DARK, 4.0)
    c.arc(134, 160, 17, 17, 200, 250, with_alpha(WHITE, 220), 4.0)


def png(size):
    c = Canvas(VIEW, VIEW, ss=SUPERSAMPLE, origin=ORIGIN)
    paint_icon(c)
    return c.finish((size, size))


def svg():
    c = SvgCanvas(VIEW, VIEW, origin=ORIGIN)
    paint_icon(c)
    return c.text()


def pictures():
    """{relative path: builder} for the PNG icons."""
    return {f"Icon/{s}.png": (lambda s=s: png(s)) for s in manifest.ICON_SIZES}
