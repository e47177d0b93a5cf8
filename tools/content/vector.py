"""An SVG drawing surface with the shape calls of canvas.Canvas.

Code that draws only with ellipses, circles, polygons, polylines, capsules,
arcs and rounded rectangles can draw on either surface and gives the same
picture as a scalable file. Coordinates are the same picture units as on a
Canvas; the SVG's view box is w x h of them. Layers and text are raster-only.
"""

from canvas import INK, OUTLINE, Canvas


def _num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def _paint(attr, colour):
    """fill="..." or stroke="..." with its opacity when the colour is translucent."""
    if colour is None:
        return f'{attr}="none"'
    out = f'{attr}="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}"'
    if len(colour) == 4 and colour[3] < 255:
        out += f' {attr}-opacity="{_num(colour[3] / 255)}"'
    return out


class SvgCanvas:
    """Collects shapes; text() of the finished picture is an SVG document."""

    def __init__(self, w, h, origin=(0.0, 0.0)):
        self.w, self.h = w, h
        self.ox, self.oy = origin
        self.shapes = []

    def _pts(self, points):
        return " ".join(f"{_num(x + self.ox)},{_num(y + self.oy)}" for x, y in points)

    def _stroke(self, colour, width):
        if colour is None or width <= 0:
            return 'stroke="none"'
        return (f'{_paint("stroke", colour)} stroke-width="{_num(width)}" '
                'stroke-linejoin="round" stroke-linecap="round"')

    # -- primitives (the same contracts as Canvas) --------------------------------
    def ellipse(self, cx, cy, rx, ry, fill, outline=INK, width=OUTLINE):
        self.shapes.append(f'<ellipse cx="{_num(cx + self.ox)}" cy="{_num(cy + self.oy)}" '
                           f'rx="{_num(rx)}" ry="{_num(ry)}" {_paint("fill", fill)} '
                           f'{self._stroke(outline, width)}/>')

    def polygon(self, points, fill, outline=INK, width=OUTLINE):
        self.shapes.append(f'<polygon points="{self._pts(points)}" {_paint("fill", fill)} '
                           f'{self._stroke(outline, width)}/>')

    def polyline(self, points, colour, width, closed=False):
        tag = "polygon" if closed else "polyline"
        self.shapes.append(f'<{tag} points="{self._pts(points)}" fill="none" '
                           f'{self._stroke(colour, width)}/>')

    def rounded_rect(self, x0, y0, x1, y1, r, fill, outline=INK, width=OUTLINE):
        self.shapes.append(f'<rect x="{_num(x0 + self.ox)}" y="{_num(y0 + self.oy)}" '
                           f'width="{_num(x1 - x0)}" height="{_num(y1 - y0)}" rx="{_num(r)}" '
                           f'{_paint("fill", fill)} {self._stroke(outline, width)}/>')

    # built from the calls above, exactly as on a Canvas
    circle = Canvas.circle
    capsule = Canvas.capsule
    arc = Canvas.arc

    def text(self):
        body = "\n  ".join(self.shapes)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n  {body}\n</svg>\n')
