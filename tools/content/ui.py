"""Interface pictures: the level overlay, digits, buttons, lobby tiles, cursor.

Every builder returns a finished RGBA picture. Sizes are in picture pixels and
follow how large the game draws each picture (its scale times its size gives
its size in world units).
"""

import math

from PIL import Image, ImageChops, ImageFilter

from canvas import (CORAL, CREAM, FONT_GOTHIC_BOLD, FONT_ROUND, GREY, GREY_DARK, INK, LEAF,
                    LEAF_DARK, PAPER, RED, SKY, SUN, SUN_DARK, TEAL, TEAL_DARK, VIOLET,
                    VIOLET_DARK, WHITE, Canvas, mix, with_alpha)

TILE_COLOURS = [SUN, CORAL, TEAL, SKY, VIOLET, LEAF]


def pill_button(c, x0, y0, x1, y1, fill, title, subtitle=None, icon=None, width=4.0,
                title_size=None, text_colour=INK):
    """A rounded button with a soft shadow, a shine, an icon and two lines of text."""
    r = (y1 - y0) / 2
    c.soft_shadow(lambda l: l.rounded_rect(x0, y0, x1, y1, r, INK, None, 0),
                  offset=(0, (y1 - y0) * 0.06), blur=(y1 - y0) * 0.05)
    c.rounded_rect(x0, y0, x1, y1, r, fill, INK, width)
    inner = width * 1.2
    c.rounded_rect(x0 + inner + r * 0.4, y0 + inner, x1 - inner - r * 0.4, y0 + (y1 - y0) * 0.38,
                   (y1 - y0) * 0.16, with_alpha(WHITE, 80), None, 0)
    h = y1 - y0
    tx0 = x0 + r * 0.6
    if icon is not None:
        icon(c, x0 + r * 1.05, (y0 + y1) / 2, h * 0.3)
        tx0 = x0 + r * 1.9
    cx = (tx0 + x1 - r * 0.6) / 2
    avail = x1 - r * 0.6 - tx0
    if subtitle:
        size = c.fit_size(title, title_size or h * 0.42, avail)
        c.text(cx, y0 + h * 0.42, title, size, text_colour)
        c.text(cx, y0 + h * 0.77, subtitle, c.fit_size(subtitle, h * 0.19, avail),
               mix(text_colour, fill, 0.3))
    else:
        c.text(cx, (y0 + y1) / 2, title, c.fit_size(title, title_size or h * 0.5, avail),
               text_colour)


# -- small icons (centre x, y and a radius-like size) ----------------------------

def icon_play(c, x, y, s):
    c.polygon([(x - s * 0.6, y - s * 0.85), (x + s * 0.9, y), (x - s * 0.6, y + s * 0.85)], PAPER,
              INK, s * 0.22)


def icon_home(c, x, y, s):
    c.polygon([(x - s, y - s * 0.05), (x, y - s * 0.95), (x + s, y - s * 0.05),
               (x + s * 0.72, y - s * 0.05), (x + s * 0.72, y + s * 0.85),
               (x - s * 0.72, y + s * 0.85), (x - s * 0.72, y - s * 0.05)], PAPER, INK, s * 0.22)
    c.rounded_rect(x - s * 0.22, y + s * 0.25, x + s * 0.22, y + s * 0.85, s * 0.1, CORAL, INK,
                   s * 0.16)


def icon_again(c, x, y, s):
    c.arc(x, y, s * 0.75, s * 0.75, -60, 230, INK, s * 0.55)
    c.arc(x, y, s * 0.75, s * 0.75, -60, 230, PAPER, s * 0.25)
    a = math.radians(-60)
    hx, hy = x + s * 0.75 * math.cos(a), y + s * 0.75 * math.sin(a)
    c.polygon([(hx - s * 0.45, hy - s * 0.2), (hx + s * 0.45, hy - s * 0.35),
               (hx + s * 0.15, hy + s * 0.45)], PAPER, INK, s * 0.16)


def icon_back(c, x, y, s):
    c.polygon([(x + s * 0.6, y - s * 0.85), (x - s * 0.9, y), (x + s * 0.6, y + s * 0.85)], PAPER,
              INK, s * 0.22)


def icon_bulb(c, x, y, s, fill=SUN, width=None):
    w = width if width is not None else s * 0.2
    c.circle(x, y - s * 0.2, s * 0.7, fill, INK, w)
    c.rounded_rect(x - s * 0.36, y + s * 0.42, x + s * 0.36, y + s * 0.95, s * 0.12,
                   mix(GREY, WHITE, 0.3), INK, w)
    c.circle(x - s * 0.25, y - s * 0.42, s * 0.17, with_alpha(WHITE, 220), None, 0)


# -- level overlay -----------------------------------------------------------

def choose_pointer(frame):
    """The bouncing arrow above a character; three frames of one bounce."""
    c = Canvas(160, 160)
    dy, squash = [(4, 1.0), (18, 1.0), (30, 0.88)][frame]
    cx, top = 80.0, 8.0 + dy
    h = 118.0 * squash
    shaft, head = 38.0, 112.0
    pts = [(cx - shaft / 2, top), (cx + shaft / 2, top), (cx + shaft / 2, top + h * 0.45),
           (cx + head / 2, top + h * 0.45), (cx, top + h), (cx - head / 2, top + h * 0.45),
           (cx - shaft / 2, top + h * 0.45)]
    c.polygon(pts, CORAL, INK, 7.0)
    c.polyline([(cx - shaft / 2 + 9, top + 10), (cx - shaft / 2 + 9, top + h * 0.42)],
               with_alpha(WHITE, 150), 6.0)
    return c.finish()


def heart_points(cx, cy, s, n=80):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s, cy - y * s))
    return pts


def heart(frame):
    """A beating heart: three frames of one beat."""
    c = Canvas(200, 180)
    s = [5.0, 5.6, 5.25][frame]
    c.polygon(heart_points(100, 92, s), RED, INK, 8.0)
    c.ellipse(100 - 7.5 * s, 92 - 5.5 * s, 3.2 * s, 2.2 * s, with_alpha(WHITE, 170), None, 0)
    return c.finish()


def hint_icon():
    c = Canvas(26, 26, ss=8)
    icon_bulb(c, 13, 12, 10, SUN, 1.6)
    return c.finish()


def hint_button(enabled):
    c = Canvas(100, 36, ss=8)
    fill = SUN if enabled else mix(GREY, WHITE, 0.35)
    text = INK if enabled else GREY_DARK
    c.rounded_rect(2.5, 2.5, 97.5, 33.5, 15, fill, INK if enabled else GREY_DARK, 2.4)
    c.rounded_rect(10, 5, 90, 14, 5, with_alpha(WHITE, 90), None, 0)
    icon_bulb(c, 21, 17, 10, PAPER if enabled else mix(GREY, WHITE, 0.6), 1.8)
    c.text(60, 18.5, "힌트", 17, text)
    return c.finish()


def boom(frame):
    """A burst over the lost heart: grows, flashes, breaks into puffs and fades."""
    c = Canvas(170, 170)
    cx = cy = 85.0
    grow = [0.35, 0.6, 0.85, 1.0, 1.05, 1.1][frame]
    fade = [1.0, 1.0, 1.0, 0.85, 0.55, 0.25][frame]
    if frame <= 3:
        pts = []
        for i in range(24):
            r = (74 if i % 2 == 0 else 38) * grow
            a = math.radians(i * 15 + frame * 6)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        c.polygon(pts, with_alpha(SUN, 255 * fade), with_alpha(INK, 255 * fade), 5.0)
        c.circle(cx, cy, 24 * grow, with_alpha(PAPER, 255 * fade), None, 0)
    for k in range(8):
        a = math.radians(k * 45 + 22)
        r = 40 + 34 * grow * (1 if frame >= 2 else 0.5)
        pr = (14 - 2 * max(0, frame - 3)) * min(1.0, grow + 0.2)
        col = [CORAL, SUN][k % 2]
        c.circle(cx + r * math.cos(a), cy + r * math.sin(a), pr, with_alpha(col, 255 * fade),
                 with_alpha(INK, 255 * fade), 3.5)
    return c.finish()


def big_x(frame):
    """A big X drawn stroke by stroke: frames 1-4 the first stroke, 5-8 the second."""
    c = Canvas(500, 500)
    a0, a1 = (95.0, 95.0), (405.0, 405.0)
    b0, b1 = (405.0, 95.0), (95.0, 405.0)
    f = frame + 1
    first = min(1.0, f / 4)
    second = max(0.0, (f - 4) / 4)
    for (p, q), amount in (((a0, a1), first), ((b0, b1), second)):
        if amount <= 0:
            continue
        end = (p[0] + (q[0] - p[0]) * amount, p[1] + (q[1] - p[1]) * amount)
        c.capsule([p, end], 42.0, RED, INK, 12.0)
    return c.finish()


def big_o(frame):
    """A big O drawn as one stroke, an eighth of the ring per frame."""
    c = Canvas(500, 500)
    sweep = 45.0 * (frame + 1)
    start = -90.0
    for colour, width in ((INK, 104.0), (TEAL, 80.0)):
        if sweep >= 360:
            c.ellipse(250, 250, 165, 165, None, colour, width)
        else:
            c.arc(250, 250, 165, 165, start, start + sweep, colour, width)
    if sweep >= 360:
        c.arc(250, 250, 165, 165, 200, 250, with_alpha(WHITE, 130), 18.0)
    return c.finish()


def digit(n):
    c = Canvas(28, 40, ss=8)
    c.text(14, 21, str(n), 38, PAPER, FONT_ROUND, stroke=3.2, stroke_fill=INK)
    return c.finish()


# -- pause overlay -------------------------------------------------------------

def pause_button():
    c = Canvas(44, 44, ss=8)
    c.circle(22, 22, 19, VIOLET, INK, 3.0)
    c.circle(17, 15, 6, with_alpha(WHITE, 70), None, 0)
    for x in (16.5, 27.5):
        c.rounded_rect(x - 3.2, 13, x + 3.2, 31, 2.0, PAPER, INK, 1.8)
    return c.finish()


def pause_backdrop():
    c = Canvas(776, 584)
    c.rounded_rect(6, 6, 770, 578, 36, with_alpha(INK, 165), with_alpha(PAPER, 110), 5.0)
    c.text(388, 150, "일시정지", 92, PAPER, stroke=5, stroke_fill=INK)
    c.text(388, 222, "PAUSED", 34, mix(PAPER, SKY, 0.4))
    return c.finish()


def pause_row(kind):
    c = Canvas(320, 90)
    look = {
        "continue": (LEAF, "계속하기", "Continue", icon_play),
        "menu": (SKY, "메뉴로", "Main menu", icon_home),
        "again": (SUN, "다시하기", "Restart", icon_again),
    }[kind]
    pill_button(c, 8, 8, 312, 80, look[0], look[1], look[2], look[3])
    return c.finish()


# -- lobby ---------------------------------------------------------------------

def level_icon(i):
    c = Canvas(68, 60, ss=8)
    if i == 20:
        fill = SUN
    elif i == 0:
        fill = PAPER
    else:
        fill = TILE_COLOURS[(i - 1) % len(TILE_COLOURS)]
    c.soft_shadow(lambda l: l.rounded_rect(4, 4, 64, 55, 11, INK, None, 0), (0, 2), 1.5)
    c.rounded_rect(4, 4, 64, 55, 11, fill, INK, 2.6)
    c.rounded_rect(9, 7, 59, 20, 6, with_alpha(WHITE, 90), None, 0)
    if i == 0:
        c.text(34, 25, "?", 30, VIOLET, stroke=1.6, stroke_fill=INK)
        c.text(34, 47, "연습", 11, INK)
    elif i == 20:
        pts = []
        for k in range(10):
            r = 19 if k % 2 == 0 else 8.5
            a = math.radians(-90 + 36 * k)
            pts.append((34 + r * math.cos(a), 29 + r * math.sin(a)))
        c.polygon(pts, PAPER, INK, 2.2)
    else:
        c.text(34, 31, str(i), 30 if i < 10 else 27, PAPER, stroke=2.4, stroke_fill=INK)
    return c.finish()


def lock():
    c = Canvas(136, 120)
    c.rounded_rect(8, 8, 128, 110, 22, mix(GREY, WHITE, 0.25), GREY_DARK, 5.0)
    c.rounded_rect(18, 14, 118, 40, 12, with_alpha(WHITE, 90), None, 0)
    c.arc(68, 52, 20, 22, 180, 360, INK, 15)
    c.arc(68, 52, 20, 22, 180, 360, GREY, 6)
    c.rounded_rect(40, 50, 96, 96, 10, SUN, INK, 5.0)
    c.circle(68, 68, 6.5, INK, None, 0)
    c.polygon([(64, 70), (72, 70), (70, 86), (66, 86)], INK, None, 0)
    return c.finish()


def highlight():
    c = Canvas(134, 118)
    glow = c.layer()
    glow.rounded_rect(10, 10, 124, 108, 26, with_alpha(SUN, 255), None, 0)
    a = glow.img.getchannel("A").filter(ImageFilter.GaussianBlur(7 * c.ss))
    g = Image.new("RGBA", glow.img.size, SUN[:3] + (0,))
    g.putalpha(a)
    c.img.alpha_composite(g)
    c.rounded_rect(9, 8, 125, 110, 26, None, SUN, 7.0)
    c.rounded_rect(9, 8, 125, 110, 26, None, with_alpha(PAPER, 220), 3.0)
    return c.finish()


def back_button():
    c = Canvas(120, 44, ss=8)
    pill_button(c, 3, 3, 117, 40, SKY, "뒤로", None, icon_back, width=2.6)
    return c.finish()


def reset_button():
    c = Canvas(200, 70)
    pill_button(c, 5, 5, 195, 64, CORAL, "초기화", "Reset progress", icon_again, width=3.5)
    return c.finish()


# -- cursor ----------------------------------------------------------------------

def cursor():
    """The pointer; its tip is the picture's top-left pixel."""
    c = Canvas(40, 40, ss=8)
    pts = [(1.2, 1.2), (1.2, 29), (8.5, 22.5), (13.5, 33.5), (19, 31), (14.2, 20.2), (24, 20.2)]
    c.soft_shadow(lambda l: l.polygon(pts, INK, None, 0), (1.5, 1.5), 1.2,
                  with_alpha(INK, 90))
    c.polygon(pts, PAPER, INK, 2.2)
    c.polyline([(4, 6), (4, 20)], with_alpha(SKY, 200), 1.6)
    return c.finish()


def pictures():
    out = {}
    for i in range(3):
        out[f"Image/Game/System/{i + 1}.png"] = lambda i=i: choose_pointer(i)
    for i, name in enumerate(("hart", "hart2", "hart3")):
        out[f"Image/Game/System/{name}.png"] = lambda i=i: heart(i)
    out["Image/Game/System/hint1.png"] = hint_icon
    out["Image/Game/System/hint.png"] = lambda: hint_button(True)
    out["Image/Game/System/hint2.png"] = lambda: hint_button(False)
    for i, name in enumerate(("boom", "boom2", "boom3", "boom4", "boom5", "boom6")):
        out[f"Image/Game/System/{name}.png"] = lambda i=i: boom(i)
    for i in range(8):
        out[f"Image/Game/System/x{i + 1}.png"] = lambda i=i: big_x(i)
        out[f"Image/Game/System/o{i + 1}.png"] = lambda i=i: big_o(i)
    for n in range(10):
        out[f"Image/Number/{n}.png"] = lambda n=n: digit(n)
    out["Image/Interface/Stop.png"] = pause_button
    out["Image/Interface/Pause.png"] = pause_backdrop
    out["Image/Interface/stop1.png"] = lambda: pause_row("continue")
    out["Image/Interface/stop2.png"] = lambda: pause_row("menu")
    out["Image/Interface/regame.png"] = lambda: pause_row("again")
    for i in range(21):
        out[f"Image/Lobby/{i}.png"] = lambda i=i: level_icon(i)
    out["Image/Lobby/Lock.png"] = lock
    out["Image/Lobby/butten.png"] = highlight
    out["Image/Lobby/back.png"] = back_button
    out["Image/Lobby/reset.png"] = reset_button
    out["Image/Mouse/cursor_down8.png"] = cursor
    return out
