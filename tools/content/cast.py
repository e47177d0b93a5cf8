"""The cast: every character picture (160 x 200, feet on the bottom edge).

All characters share one body: a round gumdrop with two feet, stubby arms and a
big-eyed face. A character is a Look (colours and accessories) in a Pose (body
squash, lean, arm angles, foot offsets, eye opening, mouth). Frames of an
animation are the same Look in successive Poses, so they line up exactly.

Coordinates are picture pixels; y grows downwards. The feet rest on y = 200,
where the game puts the mirrored shadow, so picture and shadow meet there.
"""

import math
from dataclasses import dataclass, field, replace

from canvas import (BLUSH, CORAL, CREAM, INK, LEAF, LEAF_DARK, OUTLINE, PAPER, RED,
                    SUN, SUN_DARK, TEAL, TEAL_DARK, VIOLET, VIOLET_DARK, WHITE,
                    Canvas, mix)

W, H = 160, 200
BASE_Y = 176.0      # where the body meets the feet; squash is about this line
CX = 80.0


@dataclass(frozen=True)
class Pose:
    sx: float = 1.0            # body width factor
    sy: float = 1.0            # body height factor (squash < 1 < stretch)
    lean: float = 0.0          # sideways shift of the top of the body, pixels
    lift: float = 0.0          # body raised above the feet (between strides)
    arms: tuple = (18.0, 18.0)  # left, right arm angle: 0 down, 90 out, 180 up
    feet: tuple = ((0.0, 0.0), (0.0, 0.0))  # (dx, dy) per foot; dy < 0 lifts
    eyes: float = 1.0          # 0 closed .. 1 open
    gaze: tuple = (1.5, 1.5)   # pupil offset
    mouth: str = "smile"       # smile, flat, grin, open, small
    wings: float = None        # wing angle in degrees, None for no wings


@dataclass(frozen=True)
class Look:
    body: tuple
    belly: tuple
    foot: tuple
    extras: tuple = field(default_factory=tuple)   # accessory names
    dots: tuple = ()           # (x, y, r) in unposed body coordinates
    dot_colour: tuple = CORAL
    flower: tuple = CORAL
    petals: int = 5
    speed_lines: bool = False


def _transform(pose):
    def t(x, y):
        up = BASE_Y - y
        return (CX + (x - CX) * pose.sx + pose.lean * up / 130.0,
                BASE_Y - up * pose.sy - pose.lift)
    return t


def _egg(t, cx=80.0, cy=110.0, rx=54.0, ry=64.0, n=72):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        s = math.sin(a)
        # a little wider towards the bottom, like a gumdrop
        x = cx + rx * math.cos(a) * (1.0 + 0.07 * s)
        y = cy + ry * s
        pts.append(t(x, y))
    return pts


def _ellipse_pts(cx, cy, rx, ry, n=40, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def _clip_below(poly, y_line):
    """Sutherland-Hodgman clip of a polygon to the half-plane y >= y_line."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        pin, qin = p[1] >= y_line, q[1] >= y_line
        if pin:
            out.append(p)
        if pin != qin:
            f = (y_line - p[1]) / (q[1] - p[1])
            out.append((p[0] + (q[0] - p[0]) * f, y_line))
    return out


def _arm(c, t, side, angle, colour):
    sx = CX + side * 44.0
    shoulder = t(sx, 120.0)
    a = math.radians(angle)
    length = 31.0
    hand = (shoulder[0] + side * math.sin(a) * length, shoulder[1] + math.cos(a) * length)
    elbow = (shoulder[0] + side * math.sin(a) * length * 0.5,
             shoulder[1] + math.cos(a) * length * 0.5)
    c.capsule([shoulder, elbow, hand], 7.5, colour)
    c.circle(hand[0], hand[1], 9.5, colour)


def _wing(c, t, side, angle):
    root = t(CX + side * 38.0, 100.0)
    a = math.radians(angle)
    # wing points outwards and rotates up (positive) or down (negative)
    dx, dy = side * math.cos(a), -math.sin(a)
    px, py = -dy * side, dx * side   # perpendicular, towards the wing's lower edge
    length = 46.0
    pts = []
    # upper edge: a smooth bow from root to tip
    for i in range(13):
        u = i / 12
        bow = math.sin(u * math.pi) * 12.0
        pts.append((root[0] + dx * length * u - px * bow * side * side,
                    root[1] + dy * length * u - py * bow))
    # lower edge: three scallops back to the root
    for k in range(3):
        u0, u1 = 1.0 - k / 3, 1.0 - (k + 1) / 3
        for j in range(1, 7):
            u = u0 + (u1 - u0) * j / 6
            depth = 18.0 * (1.0 - 0.25 * k) + math.sin(j / 6 * math.pi) * 7.0
            pts.append((root[0] + dx * length * u + px * depth,
                        root[1] + dy * length * u + py * depth))
    c.polygon(pts, WHITE)
    # two feather lines
    for u in (0.45, 0.75):
        a0 = (root[0] + dx * length * (u - 0.25), root[1] + dy * length * (u - 0.25))
        a1 = (root[0] + dx * length * u + px * 12, root[1] + dy * length * u + py * 12)
        c.polyline([a0, a1], mix(INK, WHITE, 0.55), 2.0)


def _eye(c, t, side, pose, look):
    cx, cy = t(CX + side * 21.0, 96.0)
    rx, ry = 11.0 * pose.sx, 14.0 * pose.sy
    f = pose.eyes
    if f < 0.12:
        c.arc(cx, cy + 2, rx * 0.95, ry * 0.45, 15, 165, INK, 3.5)
        return
    lid = cy - ry + 2 * ry * (1.0 - f)
    outer = _ellipse_pts(cx, cy, rx, ry, n=48)
    shape = _clip_below(outer, lid) if f < 0.999 else outer
    c.polygon(shape, WHITE, INK, 3.0)
    pupil = _ellipse_pts(cx + pose.gaze[0], cy + pose.gaze[1] + 1.5, 6.5, 8.0, n=32)
    pupil = _clip_below(pupil, lid + 1.5) if f < 0.999 else pupil
    if len(pupil) >= 3:
        c.polygon(pupil, INK, None, 0)
    hx, hy = cx + pose.gaze[0] - 2.5, cy + pose.gaze[1] - 3.0
    if hy > lid + 3:
        c.circle(hx, hy, 2.4, WHITE, None, 0)
    if f < 0.999:
        # the upper lid's rim
        half = math.sqrt(max(0.0, 1.0 - ((lid - cy) / ry) ** 2)) * rx
        c.polyline([(cx - half - 1, lid), (cx + half + 1, lid)], INK, 3.2)


def _mouth(c, t, pose):
    mx, my = t(CX, 117.0)
    if pose.mouth == "smile":
        c.arc(mx, my - 4, 11.0 * pose.sx, 7.5 * pose.sy, 22, 158, INK, 3.4)
    elif pose.mouth == "flat":
        c.polyline([(mx - 8.5 * pose.sx, my + 1.5), (mx + 8.5 * pose.sx, my + 1.5)], INK, 3.4)
    elif pose.mouth == "small":
        c.ellipse(mx, my + 1, 4.0, 3.5, mix(RED, INK, 0.3), INK, 2.6)
    elif pose.mouth in ("grin", "open"):
        h = 9.0 if pose.mouth == "grin" else 11.0
        pts = [(mx - 11.0, my - 3.0)]
        for i in range(1, 16):
            a = math.pi * i / 16
            pts.append((mx - 11.0 * math.cos(a), my - 3.0 + h * math.sin(a)))
        pts.append((mx + 11.0, my - 3.0))
        c.polygon(pts, mix(RED, INK, 0.35), INK, 3.0)
        c.ellipse(mx, my + h - 6.5, 5.0, 2.8, CORAL, None, 0)


def _body_dots(c, t, pose, look, body_pts):
    lay = c.layer()
    for x, y, r in look.dots:
        px, py = t(x, y)
        lay.ellipse(px, py, r * pose.sx, r * pose.sy, look.dot_colour, None, 0)
    mask = c.layer()
    mask.polygon(body_pts, WHITE, None, 0)
    a = lay.img.getchannel("A")
    from PIL import ImageChops
    lay.img.putalpha(ImageChops.multiply(a, mask.img.getchannel("A")))
    c.paste_layer(lay)


def _scarf(c, t, front):
    if not front:
        # the loose end, hanging behind on the right
        a = t(112.0, 136.0)
        pts = [a, (a[0] + 20, a[1] + 6), (a[0] + 24, a[1] + 36), (a[0] + 10, a[1] + 38),
               (a[0] + 6, a[1] + 12)]
        c.polygon(pts, RED)
        c.polyline([(a[0] + 14, a[1] + 32), (a[0] + 22, a[1] + 31)], mix(RED, INK, 0.4), 2.0)
        return
    top, bot = [], []
    for i in range(17):
        u = i / 16
        x = 27.0 + 106.0 * u
        sag = math.sin(u * math.pi) * 7.0
        top.append(t(x + (1 - 2 * u) * 1.5, 126.0 + sag))
        bot.append(t(x + (1 - 2 * u) * 0.5, 142.0 + sag))
    c.polygon(top + bot[::-1], RED)
    knot = t(104.0, 140.0)
    c.ellipse(knot[0], knot[1], 8.0, 7.0, RED)
    for x in (50.0, 70.0, 90.0):
        p0, p1 = t(x, 130.0 + 5.5), t(x + 4.0, 140.0 + 5.5)
        c.polyline([p0, p1], mix(RED, INK, 0.35), 2.0)


def _sprout(c, t):
    base = t(80.0, 50.0)
    tip = (base[0] + 2.0, base[1] - 22.0)
    c.capsule([base, ((base[0] + tip[0]) / 2 - 2, (base[1] + tip[1]) / 2), tip], 2.2, LEAF_DARK)
    for side, ang in ((-1, -30), (1, 25)):
        cx, cy = tip[0] + side * 11.0, tip[1] - 3.0
        c.polygon(_ellipse_pts(cx, cy, 12.0, 6.0, 28, rot=ang), LEAF)
        c.polyline([(tip[0], tip[1]), (cx + side * 6, cy + (-3 if side > 0 else 3) * 0.6)],
                   LEAF_DARK, 1.6)


def _curl(c, t):
    base = t(84.0, 48.0)
    pts = []
    for i in range(26):
        u = i / 25
        a = math.radians(200 - 330 * u)
        r = 11.0 * (1.0 - 0.55 * u)
        pts.append((base[0] + 6 + r * math.cos(a), base[1] - 11 + r * math.sin(a) * 1.1))
    c.polyline(pts, INK, 7.5)
    c.polyline(pts, SUN, 3.2)


def _cap(c, t):
    # a tilted cap whose peak points to the picture's right
    dome = []
    for i in range(25):
        a = math.pi + math.pi * i / 24
        dome.append(t(82.0 + 40.0 * math.cos(a), 58.0 + 30.0 * math.sin(a) - (i / 24) * 6.0))
    c.polygon(dome, CORAL)
    peak = [t(100.0, 48.0), t(148.0, 47.0), t(150.0, 56.0), t(116.0, 60.0), t(98.0, 57.0)]
    c.polygon(peak, mix(CORAL, INK, 0.25))
    b = t(80.0, 26.0)
    c.circle(b[0], b[1], 5.5, SUN)
    c.polyline([t(60.0, 48.0), t(76.0, 32.0)], mix(CORAL, WHITE, 0.45), 3.0)


def _flower(c, t, colour, petals):
    cx, cy = t(104.0, 46.0)
    c.capsule([(cx - 6, cy + 14), (cx, cy + 4)], 2.0, LEAF_DARK)
    # five petals with one pointing up; four stand diagonally, like an X
    start = -90.0 if petals % 2 else -45.0
    for k in range(petals):
        a = math.radians(start + 360.0 / petals * k)
        c.circle(cx + 9.0 * math.cos(a), cy + 9.0 * math.sin(a), 7.0, colour, INK, 2.8)
    c.circle(cx, cy, 5.5, SUN, INK, 2.8)


def _speed_lines(c, t):
    for y, x0, ln in ((84.0, 4.0, 16.0), (112.0, 0.0, 22.0), (140.0, 6.0, 14.0)):
        c.polyline([(x0, y), (x0 + ln, y)], mix(INK, WHITE, 0.35), 3.0)


def draw_character(look, pose, size=(W, H)):
    """One character picture, size pixels, feet on the bottom edge."""
    # drawn on a slightly larger canvas and reduced, so that raised and
    # outstretched arms stay inside the picture
    c = Canvas(174, 217, origin=(7.0, 17.0))
    paint_character(c, look, pose)
    return c.finish(size)


def paint_character(c, look, pose):
    """Draws a character on c (a Canvas, or an SvgCanvas for a look without
    dots) in picture units: 160 x 200, feet resting on y = 200."""
    t = _transform(pose)

    # behind the body
    if pose.wings is not None:
        _wing(c, t, -1, pose.wings)
        _wing(c, t, 1, pose.wings)
    if look.speed_lines:
        _speed_lines(c, t)
    if "scarf" in look.extras:
        _scarf(c, t, front=False)
    if "sprout" in look.extras:
        _sprout(c, t)
    if "curl" in look.extras:
        _curl(c, t)
    for side, angle in ((-1, pose.arms[0]), (1, pose.arms[1])):
        _arm(c, t, side, angle, look.body)
    for side, (dx, dy) in zip((-1, 1), pose.feet):
        fx = CX + side * 22.0 + dx
        fy = 187.0 + dy
        c.ellipse(fx, fy, 17.0, 11.0, look.foot)

    # the body, its pattern and the face
    body = _egg(t)
    c.polygon(body, look.body)
    bx, by = t(CX, 140.0)
    c.ellipse(bx, by, 30.0 * pose.sx, 22.0 * pose.sy, look.belly, None, 0)
    if look.dots:
        _body_dots(c, t, pose, look, body)
        c.polyline(body + [body[0]], INK, OUTLINE)
    hx, hy = t(58.0, 64.0)
    c.ellipse(hx, hy, 9.0, 6.0, (255, 255, 255, 120), None, 0)   # shine
    for side in (-1, 1):
        bx, by = t(CX + side * 36.0, 112.0)
        c.ellipse(bx, by, 8.0, 5.0, BLUSH, None, 0)
    _eye(c, t, -1, pose, look)
    _eye(c, t, 1, pose, look)
    _mouth(c, t, pose)

    # in front of the body
    if "scarf" in look.extras:
        _scarf(c, t, front=True)
    if "cap" in look.extras:
        _cap(c, t)
    if "flower" in look.extras:
        _flower(c, t, look.flower, look.petals)


# -- the looks ---------------------------------------------------------------

CHICK = Look(body=SUN, belly=mix(SUN, WHITE, 0.45), foot=SUN_DARK, extras=("curl",))
SAILOR = Look(body=TEAL, belly=mix(TEAL, WHITE, 0.5), foot=TEAL_DARK, extras=("cap",))
DOTS = ((50, 78, 6.5), (112, 74, 5.5), (40, 128, 7.5), (122, 122, 7.0), (66, 160, 6.0),
        (98, 150, 5.0), (82, 58, 4.5))
# The spy's pattern: the dot on the right cheek has slid down to the hip and
# the one on the forehead is missing; a careful look at the heads finds it.
DOTS_SPY = tuple(d if d != (122, 122, 7.0) else (118, 146, 7.0) for d in DOTS if d != (82, 58, 4.5))
SPOTTY = Look(body=PAPER, belly=CREAM, foot=mix(CORAL, INK, 0.15), dots=DOTS)
HERO = Look(body=VIOLET, belly=mix(VIOLET, WHITE, 0.45), foot=VIOLET_DARK,
            extras=("scarf", "sprout"))
SPROUT = Look(body=LEAF, belly=mix(LEAF, WHITE, 0.5), foot=LEAF_DARK, extras=("flower",),
              flower=CORAL)
# The level-seventeen spy: the same character whose flower has four petals
# instead of five, in the same colours.
SPROUT_SPY = replace(SPROUT, petals=4)


# -- the pictures ------------------------------------------------------------

STAND = Pose()

# Two strides of walking in place, one foot up and the other arm forward.
WALK = [Pose(arms=(50, 10), feet=((0, -16), (0, 0)), lift=3, lean=-2),
        Pose(arms=(10, 50), feet=((0, 0), (0, -16)), lift=3, lean=2)]

# Crouch, take off, stretch: a jump read in three frames.
JUMP = [Pose(sx=1.1, sy=0.84, arms=(40, 40), mouth="small"),
        Pose(sx=0.97, sy=1.04, arms=(100, 100), mouth="grin", feet=((3, 0), (-3, 0))),
        Pose(sx=0.92, sy=1.12, arms=(145, 145), mouth="open", feet=((6, 0), (-6, 0)), lift=4)]

# Stretching exercise: arms down, out, up.
STRETCH = [Pose(arms=(12, 12), mouth="smile"),
           Pose(arms=(88, 88), mouth="small", feet=((-4, 0), (4, 0))),
           Pose(sy=1.06, sx=0.96, arms=(148, 148), mouth="grin", feet=((-8, 0), (8, 0)))]

# Flapping little wings: up, level, down.
FLAP = [Pose(wings=62, arms=(40, 40), mouth="grin"),
        Pose(wings=22, arms=(28, 28), mouth="grin"),
        Pose(wings=-18, arms=(18, 18), sy=0.97, mouth="grin")]

# Running to the right: body leaning in, feet and arms swinging.
RUN = [Pose(lean=14, arms=(80, 25), feet=((-16, -6), (14, 0)), gaze=(4, 1), mouth="grin"),
       Pose(lean=12, lift=5, arms=(45, 45), feet=((0, -14), (4, 0)), gaze=(4, 1), mouth="grin",
            sy=1.03),
       Pose(lean=14, arms=(25, 80), feet=((12, 0), (-14, -6)), gaze=(4, 1), mouth="grin")]

# Waking up: closed, half open, open.
WAKE = [Pose(eyes=0.0, mouth="small", sy=0.98), Pose(eyes=0.45, mouth="flat"),
        Pose(eyes=1.0, mouth="smile")]

# A little dance: both arms low with a dip, left arm up, right arm up.
DANCE = [Pose(sy=0.93, sx=1.05, arms=(40, 40), mouth="smile"),
         Pose(arms=(140, 25), lean=-6, mouth="grin", feet=((-2, -8), (0, 0))),
         Pose(arms=(25, 140), lean=6, mouth="grin", feet=((0, 0), (2, -8)))]

JOY = Pose(arms=(140, 140), mouth="open", sy=1.05, sx=0.97)
WAVE = Pose(arms=(18, 140), mouth="smile")


def pictures():
    """Every character picture: {relative path: builder}."""
    out = {
        "Image/Game/Level1/1.png": lambda: draw_character(CHICK, STAND),
        "Image/Game/Level1/2.png": lambda: draw_character(CHICK, replace(STAND, mouth="flat")),
        "Image/Game/Level2/1.png": lambda: draw_character(SAILOR, WAVE),
        "Image/Game/Level3/1.png": lambda: draw_character(SPOTTY, STAND),
        "Image/Game/Level3/2.png": lambda: draw_character(replace(SPOTTY, dots=DOTS_SPY), STAND),
        "Image/Game/Hero/1.png": lambda: draw_character(HERO, STAND),
        "Image/Game/Hero/hero3/7.png": lambda: draw_character(HERO, JOY),
    }
    frames = {
        "hero1": (WAKE, 1), "hero2": (WALK, 4), "hero3": (JUMP, 1),
        "hero4": (STRETCH, 1), "hero5": (RUN, 1),
    }
    for folder, (poses, first) in frames.items():
        look = replace(HERO, speed_lines=True) if folder == "hero5" else HERO
        for i, pose in enumerate(poses):
            out[f"Image/Game/Hero/{folder}/{first + i}.png"] = (
                lambda look=look, pose=pose: draw_character(look, pose))
    for i, pose in enumerate(FLAP):
        out[f"Image/Game/Hero/hero4/{4 + i}.png"] = lambda pose=pose: draw_character(HERO, pose)
    for i, pose in enumerate(DANCE):
        out[f"Image/Game/Level17/{1 + i}.png"] = lambda pose=pose: draw_character(SPROUT, pose)
        out[f"Image/Game/Level17/{4 + i}.png"] = (
            lambda pose=pose: draw_character(SPROUT_SPY, pose))
    return out
