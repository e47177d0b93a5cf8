"""Drawing helpers shared by every picture.

Pictures are drawn on a canvas four times larger than the file and reduced with
a Lanczos filter, which gives smooth edges without an anti-aliasing renderer.
All coordinates given to a Canvas are in final-picture pixels (floats allowed);
the canvas scales them itself.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4

FONT_DIR = "/usr/share/fonts/truetype/nanum"
# The rounded face is the house style for every label; the plain gothic is
# used where a glyph must match a printed Korean syllable exactly.
FONT_ROUND = os.path.join(FONT_DIR, "NanumSquareRoundB.ttf")
FONT_ROUND_REGULAR = os.path.join(FONT_DIR, "NanumSquareRoundR.ttf")
FONT_GOTHIC = os.path.join(FONT_DIR, "NanumGothic.ttf")
FONT_GOTHIC_BOLD = os.path.join(FONT_DIR, "NanumGothicBold.ttf")

# The palette. Everything in the game is drawn from these few colours.
INK = (43, 34, 51, 255)          # outlines and dark text
PAPER = (255, 248, 236, 255)     # light fills, card faces
CREAM = (255, 236, 204, 255)
SUN = (255, 211, 92, 255)
SUN_DARK = (236, 170, 56, 255)
CORAL = (255, 122, 107, 255)
RED = (232, 80, 91, 255)
TEAL = (63, 184, 175, 255)
TEAL_DARK = (38, 140, 134, 255)
SKY = (126, 200, 242, 255)
SKY_PALE = (214, 240, 255, 255)
VIOLET = (155, 126, 222, 255)
VIOLET_DARK = (112, 88, 178, 255)
LEAF = (140, 209, 125, 255)
LEAF_DARK = (84, 160, 86, 255)
BLUSH = (255, 140, 150, 150)
GREY = (170, 166, 178, 255)
GREY_DARK = (120, 116, 130, 255)
WHITE = (255, 255, 255, 255)

OUTLINE = 4.0  # outline width in final pixels for characters and props


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], int(alpha))


def mix(a, b, t):
    """Linear blend of two RGBA colours, t = 0 gives a."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


_font_cache = {}


def font(path, size):
    key = (path, int(round(size)))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, key[1])
    return _font_cache[key]


class Canvas:
    """An RGBA drawing surface of w x h final pixels, drawn supersampled."""

    def __init__(self, w, h, background=(0, 0, 0, 0), ss=SUPERSAMPLE, origin=(0.0, 0.0)):
        self.w, self.h, self.ss = w, h, ss
        self.ox, self.oy = origin
        self.img = Image.new("RGBA", (w * ss, h * ss), background)
        self.draw = ImageDraw.Draw(self.img)
        self.direct = False

    # -- translucency ---------------------------------------------------------
    # ImageDraw replaces pixels instead of blending them, so a translucent
    # colour would punch a hole into what lies below. Translucent shapes are
    # therefore drawn on a small scratch canvas and composited over.
    def _translucent(self, *colours):
        return not self.direct and any(c is not None and len(c) == 4 and c[3] < 255
                                       for c in colours)

    def _blend(self, x0, y0, x1, y1, fn):
        X0 = max(0, int(math.floor(x0 + self.ox)) - 2)
        Y0 = max(0, int(math.floor(y0 + self.oy)) - 2)
        X1 = min(self.img.width // self.ss, int(math.ceil(x1 + self.ox)) + 2)
        Y1 = min(self.img.height // self.ss, int(math.ceil(y1 + self.oy)) + 2)
        if X1 <= X0 or Y1 <= Y0:
            return
        scratch = Canvas(X1 - X0, Y1 - Y0, ss=self.ss, origin=(self.ox - X0, self.oy - Y0))
        scratch.direct = True
        fn(scratch)
        self.img.alpha_composite(scratch.img, dest=(X0 * self.ss, Y0 * self.ss))

    # -- coordinate helpers -------------------------------------------------
    def p(self, x, y):
        return ((x + self.ox) * self.ss, (y + self.oy) * self.ss)

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def box(self, x0, y0, x1, y1):
        s, ox, oy = self.ss, self.ox, self.oy
        return ((x0 + ox) * s, (y0 + oy) * s, (x1 + ox) * s, (y1 + oy) * s)

    # -- primitives ---------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill, outline=INK, width=OUTLINE):
        if self._translucent(fill, outline):
            e = width
            return self._blend(cx - rx - e, cy - ry - e, cx + rx + e, cy + ry + e,
                               lambda c: c.ellipse(cx, cy, rx, ry, fill, outline, width))
        if fill is None:
            # a ring centred on the ellipse's edge
            self.draw.ellipse(self.box(cx - rx - width / 2, cy - ry - width / 2,
                                       cx + rx + width / 2, cy + ry + width / 2),
                              outline=outline, width=max(1, int(round(width * self.ss))))
            return
        if outline is not None and width > 0:
            self.draw.ellipse(self.box(cx - rx - width / 2, cy - ry - width / 2,
                                       cx + rx + width / 2, cy + ry + width / 2), fill=outline)
            self.draw.ellipse(self.box(cx - rx + width / 2, cy - ry + width / 2,
                                       cx + rx - width / 2, cy + ry - width / 2), fill=fill)
        else:
            self.draw.ellipse(self.box(cx - rx, cy - ry, cx + rx, cy + ry), fill=fill)

    def circle(self, cx, cy, r, fill, outline=INK, width=OUTLINE):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def polygon(self, points, fill, outline=INK, width=OUTLINE):
        if self._translucent(fill, outline):
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            return self._blend(min(xs) - width, min(ys) - width, max(xs) + width,
                               max(ys) + width, lambda c: c.polygon(points, fill, outline, width))
        pts = self.pts(points)
        if fill is not None:
            self.draw.polygon(pts, fill=fill)
        if outline is not None and width > 0:
            self.polyline(points + [points[0]], outline, width, closed=True)

    def polyline(self, points, colour, width, closed=False):
        """A line of the given width with round joins and round ends."""
        if self._translucent(colour):
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            return self._blend(min(xs) - width, min(ys) - width, max(xs) + width,
                               max(ys) + width, lambda c: c.polyline(points, colour, width, closed))
        pts = self.pts(points)
        wpx = max(1, int(round(width * self.ss)))
        self.draw.line(pts, fill=colour, width=wpx, joint="curve")
        r = width / 2
        ends = points if closed else [points[0], points[-1]]
        for x, y in ends:
            self.draw.ellipse(self.box(x - r, y - r, x + r, y + r), fill=colour)

    def capsule(self, points, radius, fill, outline=INK, width=OUTLINE):
        """A thick rounded stroke (limbs, X strokes) with an outline."""
        if outline is not None and width > 0:
            self.polyline(points, outline, 2 * radius + width)
        self.polyline(points, fill, 2 * radius - width)

    def rounded_rect(self, x0, y0, x1, y1, r, fill, outline=INK, width=OUTLINE):
        if self._translucent(fill, outline):
            return self._blend(x0 - width, y0 - width, x1 + width, y1 + width,
                               lambda c: c.rounded_rect(x0, y0, x1, y1, r, fill, outline, width))
        if fill is None:
            self.draw.rounded_rectangle(self.box(x0 - width / 2, y0 - width / 2,
                                                 x1 + width / 2, y1 + width / 2),
                                        radius=(r + width / 2) * self.ss, outline=outline,
                                        width=max(1, int(round(width * self.ss))))
            return
        if outline is not None and width > 0:
            self.draw.rounded_rectangle(self.box(x0 - width / 2, y0 - width / 2,
                                                 x1 + width / 2, y1 + width / 2),
                                        radius=(r + width / 2) * self.ss, fill=outline)
            self.draw.rounded_rectangle(self.box(x0 + width / 2, y0 + width / 2,
                                                 x1 - width / 2, y1 - width / 2),
                                        radius=max(0, r - width / 2) * self.ss, fill=fill)
        else:
            self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * self.ss, fill=fill)

    def arc(self, cx, cy, rx, ry, start, end, colour=INK, width=OUTLINE):
        """An elliptical arc, angles in degrees clockwise from +x, round ends."""
        n = max(8, int(abs(end - start) / 4))
        pts = []
        for i in range(n + 1):
            a = math.radians(start + (end - start) * i / n)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.polyline(pts, colour, width)

    # -- text ---------------------------------------------------------------
    def text(self, x, y, s, size, fill=INK, path=FONT_ROUND, anchor="mm",
             stroke=0.0, stroke_fill=INK, spacing=0.0):
        f = font(path, size * self.ss)
        if self._translucent(fill, stroke_fill if stroke else None):
            b = self.draw.textbbox(self.p(x, y), s, font=f, anchor=anchor,
                                   stroke_width=int(round(stroke * self.ss)))
            return self._blend(b[0] / self.ss - self.ox, b[1] / self.ss - self.oy,
                               b[2] / self.ss - self.ox, b[3] / self.ss - self.oy,
                               lambda c: c.text(x, y, s, size, fill, path, anchor, stroke,
                                                stroke_fill))
        self.draw.text(self.p(x, y), s, font=f, fill=fill, anchor=anchor,
                       stroke_width=int(round(stroke * self.ss)), stroke_fill=stroke_fill)

    def text_width(self, s, size, path=FONT_ROUND):
        f = font(path, size * self.ss)
        b = f.getbbox(s)
        return (b[2] - b[0]) / self.ss

    def fit_size(self, s, size, max_width, path=FONT_ROUND):
        """Largest font size not above size whose text fits max_width."""
        while size > 6 and self.text_width(s, size, path) > max_width:
            size -= 0.5
        return size

    # -- layers -------------------------------------------------------------
    def layer(self):
        """A blank canvas of the same size, to compose with paste_layer."""
        return Canvas(self.w, self.h, ss=self.ss, origin=(self.ox, self.oy))

    def paste_layer(self, other, alpha=1.0):
        src = other.img
        if alpha < 1.0:
            a = src.getchannel("A").point(lambda v: int(v * alpha))
            src = src.copy()
            src.putalpha(a)
        self.img.alpha_composite(src)

    def soft_shadow(self, shape_fn, offset=(0, 4), blur=4.0, colour=(43, 34, 51, 70)):
        """Draws a blurred drop shadow of whatever shape_fn draws on a layer."""
        lay = self.layer()
        shape_fn(lay)
        a = lay.img.getchannel("A")
        a = a.filter(ImageFilter.GaussianBlur(blur * self.ss))
        a = a.point(lambda v: v * colour[3] // 255)
        sh = Image.new("RGBA", self.img.size, colour[:3] + (0,))
        sh.putalpha(a)
        self.img.alpha_composite(sh, dest=(int(offset[0] * self.ss), int(offset[1] * self.ss)))

    def finish(self, size=None):
        """The final picture: reduced to w x h (or to size) with Lanczos."""
        target = size or (self.w, self.h)
        return self.img.resize(target, Image.LANCZOS)


def vertical_gradient(w, h, top, bottom):
    """An opaque w x h image fading from top colour to bottom colour."""
    grad = Image.linear_gradient("L").resize((w, h))
    a = Image.new("RGBA", (w, h), top)
    b = Image.new("RGBA", (w, h), bottom)
    return Image.composite(b, a, grad)
