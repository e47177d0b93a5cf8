"""Full-screen backgrounds, menu and help captions, credits, logos and the
letter cards of the last level.

Backgrounds are 804 x 604 and drawn so that their centre pixel (402, 302) is the
world origin of the scene that shows them, one pixel per world unit.
"""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import cast
from canvas import (CORAL, CREAM, FONT_GOTHIC_BOLD, FONT_ROUND, FONT_ROUND_REGULAR, GREY,
                    INK, LEAF, LEAF_DARK, PAPER, RED, SKY, SKY_PALE, SUN, SUN_DARK, TEAL,
                    VIOLET, VIOLET_DARK, WHITE, Canvas, font, mix, vertical_gradient,
                    with_alpha)
from ui import TILE_COLOURS, icon_play, pill_button

BG_W, BG_H = 804, 604


def world_to_px(x, y):
    return (BG_W / 2 + x, BG_H / 2 - y)


def _bokeh(c, rng, count, colours, rmin, rmax, alpha):
    for _ in range(count):
        x, y = rng.uniform(0, c.w), rng.uniform(0, c.h)
        r = rng.uniform(rmin, rmax)
        col = with_alpha(rng.choice(colours), alpha)
        c.circle(x, y, r, col, None, 0)


def _backdrop(top, bottom, seed, bokeh_colours, ss=2, spot_alpha=60):
    """An opaque gradient backdrop with soft round spots; returns a Canvas."""
    c = Canvas(BG_W, BG_H, ss=ss)
    c.img.paste(vertical_gradient(BG_W * ss, BG_H * ss, top, bottom))
    rng = random.Random(seed)
    spots = c.layer()
    _bokeh(spots, rng, 26, bokeh_colours, 18, 70, spot_alpha)
    spots.img = spots.img.filter(ImageFilter.GaussianBlur(3 * ss))
    c.paste_layer(spots)
    return c


def game_background():
    # quieter spots than elsewhere: the crowd stands all over this picture
    c = _backdrop(SKY_PALE, mix(CREAM, LEAF, 0.12), 11, [WHITE, SKY, SUN], spot_alpha=38)
    # a faint pattern of little plus signs keeps the field lively but quiet
    for row in range(9):
        for col in range(13):
            x = 32 + col * 62 + (31 if row % 2 else 0)
            y = 110 + row * 58
            colour = with_alpha(WHITE, 110)
            c.polyline([(x - 5, y), (x + 5, y)], colour, 3)
            c.polyline([(x, y - 5), (x, y + 5)], colour, 3)
    # the band behind hearts, hints and the countdown
    c.rounded_rect(-20, -30, BG_W + 20, 84, 30, with_alpha(WHITE, 120), with_alpha(WHITE, 200), 3)
    return c.finish()


def black_cover():
    return Image.new("RGBA", (1104, 828), (0, 0, 0, 255))


# -- lobby -----------------------------------------------------------------------

PREVIEW_CENTRE = world_to_px(-250, -30)   # (152, 332)
# The preview plane spans world x -410..-90 at z = -20, a little past the
# view's left edge (-400): the window shows its middle, framed inside the view.
PREVIEW_W, PREVIEW_H = 264, 198


def lobby_background():
    c = _backdrop(mix(VIOLET, WHITE, 0.55), mix(SKY, WHITE, 0.55), 21, [WHITE, SUN, CORAL])
    # title
    c.text(210, 62, "스테이지 선택", 46, PAPER, stroke=4, stroke_fill=INK)
    c.text(210, 108, "Choose a stage", 20, INK)
    # the panel under the grid of level icons (columns x 50..290, rows y 150..-200)
    x0, y0 = world_to_px(50 - 58, 150 + 52)
    x1, y1 = world_to_px(290 + 58, -200 - 52)
    c.soft_shadow(lambda l: l.rounded_rect(x0, y0, x1, y1, 28, INK, None, 0), (0, 6), 6)
    c.rounded_rect(x0, y0, x1, y1, 28, with_alpha(PAPER, 235), INK, 4)
    # the frame around the preview window
    px, py = PREVIEW_CENTRE
    fx0, fy0 = px - PREVIEW_W / 2 - 16, py - PREVIEW_H / 2 - 16
    fx1, fy1 = px + PREVIEW_W / 2 + 16, py + PREVIEW_H / 2 + 16
    c.soft_shadow(lambda l: l.rounded_rect(fx0, fy0, fx1, fy1, 26, INK, None, 0), (0, 6), 6)
    c.rounded_rect(fx0, fy0, fx1, fy1, 26, SUN, INK, 4)
    c.text(px + 40, fy1 + 20, "미리보기 · Preview", 17, INK)
    for x in (fx0 + 14, fx1 - 14):
        for y in (fy0 + 9, fy1 - 9):
            c.circle(x, y, 3.2, SUN_DARK, None, 0)
    img = c.finish()
    # cut the window: fully transparent, rounded corners
    hole = Image.new("L", (BG_W * 4, BG_H * 4), 255)
    d = ImageDraw.Draw(hole)
    d.rounded_rectangle(((px - PREVIEW_W / 2) * 4, (py - PREVIEW_H / 2) * 4,
                         (px + PREVIEW_W / 2) * 4, (py + PREVIEW_H / 2) * 4), radius=14 * 4,
                        fill=0)
    hole = hole.resize((BG_W, BG_H), Image.LANCZOS)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), hole))
    # a dark rim just inside the window edge, drawn after the cut
    rim = Canvas(BG_W, BG_H)
    rim.rounded_rect(px - PREVIEW_W / 2, py - PREVIEW_H / 2, px + PREVIEW_W / 2,
                     py + PREVIEW_H / 2, 14, None, INK, 5)
    img.alpha_composite(rim.finish())
    return img


# -- menu ------------------------------------------------------------------------

def title_word(c, x, y, size):
    """The game's name in bouncy letters of the house colours."""
    word = "Tarnwick"
    widths = [c.text_width(ch, size) for ch in word]
    gap = size * 0.02
    total = sum(widths) + gap * (len(word) - 1)
    cx = x - total / 2
    for i, ch in enumerate(word):
        colour = TILE_COLOURS[i % len(TILE_COLOURS)]
        dy = math.sin(i * 1.3) * size * 0.06
        c.text(cx + widths[i] / 2, y + dy, ch, size, colour, stroke=size * 0.07, stroke_fill=INK)
        cx += widths[i] + gap


def menu_background():
    c = _backdrop(mix(SKY, WHITE, 0.35), mix(SKY_PALE, WHITE, 0.3), 31, [WHITE, SUN, VIOLET])
    floor_y = world_to_px(0, -100)[1]
    # hills on the horizon
    for cx, r, col in ((120, 150, LEAF), (520, 210, mix(LEAF, TEAL, 0.35)), (820, 140, LEAF)):
        c.circle(cx, floor_y + r * 0.55, r, mix(col, WHITE, 0.3), INK, 4)
    # a glossy floor: the hopping character's reflection falls on it
    c.draw.rectangle(c.box(0, floor_y, BG_W, BG_H), fill=mix(TEAL, WHITE, 0.55))
    for k in range(6):
        y = floor_y + 14 + k * 32
        c.polyline([(0, y), (BG_W, y)], with_alpha(WHITE, 70 - k * 8), 3)
    c.polyline([(0, floor_y), (BG_W, floor_y)], INK, 4)
    # the title
    title_word(c, 402, 92, 104)
    c.rounded_rect(236, 150, 568, 190, 20, with_alpha(PAPER, 230), INK, 3)
    c.text(402, 170, "다른 하나를 찾아라!", 24, INK)
    # a little spotlight where the character hops
    cx, _ = world_to_px(-120, 0)
    c.ellipse(cx, floor_y + 2, 80, 12, with_alpha(WHITE, 120), None, 0)
    return c.finish()


MENU_ROWS = {
    "Start": ("시작하기", "Start", LEAF, icon_play),
    "Making": ("만든 사람들", "Credits", SKY, None),
    "Off": ("끝내기", "Exit", CORAL, None),
}


def icon_star(c, x, y, s):
    pts = []
    for k in range(10):
        r = s if k % 2 == 0 else s * 0.45
        a = math.radians(-90 + 36 * k)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    c.polygon(pts, PAPER, INK, s * 0.18)


def icon_door(c, x, y, s):
    c.rounded_rect(x - s * 0.6, y - s * 0.9, x + s * 0.6, y + s * 0.9, s * 0.15, PAPER, INK,
                   s * 0.2)
    c.circle(x + s * 0.3, y + s * 0.05, s * 0.13, INK, None, 0)


def menu_row(key, lit):
    title, sub, colour, _ = MENU_ROWS[key]
    icon = {"Start": icon_play, "Making": icon_star, "Off": icon_door}[key]
    c = Canvas(300, 80)
    fill = colour if lit else mix(colour, WHITE, 0.55)
    pill_button(c, 8, 7, 292, 71, fill, title, sub, icon, width=4.0)
    if lit:
        c.rounded_rect(4, 3, 296, 75, 36, None, with_alpha(SUN, 255), 4)
    return c.finish()


# -- help ------------------------------------------------------------------------

def tutorial_background():
    c = _backdrop(mix(SUN, WHITE, 0.7), mix(CORAL, WHITE, 0.78), 41, [WHITE, SUN, SKY])
    # a low stage under the row of characters (feet at y -100 + 50 in world)
    stage_y = world_to_px(0, -150)[1] + 2
    c.rounded_rect(40, stage_y - 22, BG_W - 40, stage_y + 30, 26,
                   with_alpha(mix(CORAL, WHITE, 0.55), 230), INK, 3)
    c.rounded_rect(60, stage_y - 16, BG_W - 60, stage_y - 4, 6, with_alpha(WHITE, 90), None, 0)
    c.rounded_rect(-20, -30, BG_W + 20, 64, 26, with_alpha(WHITE, 130), with_alpha(WHITE, 210), 3)
    return c.finish()


def explain_card(korean, english, colour):
    c = Canvas(700, 140)
    c.soft_shadow(lambda l: l.rounded_rect(10, 10, 690, 128, 30, INK, None, 0), (0, 5), 5)
    c.rounded_rect(10, 10, 690, 128, 30, PAPER, INK, 4)
    c.rounded_rect(10, 10, 82, 128, 30, colour, INK, 4)
    c.text(46, 68, "!", 56, PAPER, stroke=4, stroke_fill=INK)
    c.text(386, 58, korean, c.fit_size(korean, 40, 580), INK)
    c.text(386, 102, english, 22, mix(INK, PAPER, 0.35))
    return c.finish()


def next_button():
    c = Canvas(240, 90)
    pill_button(c, 8, 8, 232, 80, SUN, "다음", "Next", icon_play, width=4.0)
    return c.finish()


# -- credits ---------------------------------------------------------------------

def credit_background():
    c = _backdrop(mix(VIOLET_DARK, INK, 0.55), mix(VIOLET, INK, 0.35), 51,
                  [VIOLET, SKY, CORAL], ss=2)
    rng = random.Random(52)
    for _ in range(70):
        x, y = rng.uniform(0, BG_W), rng.uniform(0, BG_H * 0.8)
        r = rng.uniform(1.0, 2.6)
        c.circle(x, y, r, with_alpha(PAPER, rng.randint(120, 230)), None, 0)
    # footlights: the cast's silhouettes along the bottom edge
    for i, x in enumerate(range(40, 804, 96)):
        h = 40 + (i % 3) * 8
        col = with_alpha(mix(INK, VIOLET_DARK, 0.3), 255)
        c.ellipse(x, BG_H + 10, 40, h, col, None, 0)
        c.circle(x - 12, BG_H - h + 28, 5, with_alpha(PAPER, 160), None, 0)
        c.circle(x + 12, BG_H - h + 28, 5, with_alpha(PAPER, 160), None, 0)
    return c.finish()


def group_caption(korean, english):
    """A group heading, drawn on the left of its picture so members can slide
    in beside it."""
    c = Canvas(300, 100)
    c.text(12, 38, korean, c.fit_size(korean, 40, 200), SUN, anchor="lm", stroke=4,
           stroke_fill=INK)
    c.text(14, 80, english, 19, PAPER, anchor="lm", stroke=2, stroke_fill=INK)
    return c.finish()


def title_caption():
    c = Canvas(300, 100)
    c.text(150, 38, "크레딧", 50, SUN, stroke=5, stroke_fill=INK)
    c.text(150, 83, "Credits", 21, PAPER, stroke=2, stroke_fill=INK)
    return c.finish()


def member_caption(heading, lines, colour):
    c = Canvas(400, 80)
    c.soft_shadow(lambda l: l.rounded_rect(6, 6, 394, 74, 18, INK, None, 0), (0, 3), 3)
    c.rounded_rect(6, 6, 394, 74, 18, PAPER, INK, 3)
    c.rounded_rect(6, 6, 22, 74, 8, colour, None, 0)
    c.polyline([(22, 8), (22, 72)], INK, 2)
    size_h = 20 if len(lines) > 1 else 24
    top = 23 if len(lines) > 1 else 28
    c.text(34, top, heading, size_h, INK, anchor="lm")
    step = 17 if len(lines) > 1 else 22
    for i, line in enumerate(lines):
        c.text(34, top + 21 + i * step, line, c.fit_size(line, 15, 350), mix(INK, PAPER, 0.25),
               path=FONT_ROUND, anchor="lm")
    return c.finish()


CREDITS = {
    "p1": ("Kiv 엔진 · Kiv engine", ["2D engine in C++ on OpenGL: scenes, planes,",
                                    "animations, camera, text, sound, physics"], VIOLET),
    "p3": ("Tarnwick 게임 · the game", ["nineteen levels, tutorial, lobby,",
                                       "menu and credits, built on the Kiv engine"], CORAL),
    "p2": ("라이브러리 · Libraries", ["SDL2 (zlib) · libspng (BSD) · FTGL (MIT) · Mesa (MIT)",
                                     "FreeType (FTL / GPL) · Box2D (MIT)"], TEAL),
    "g1": ("콘텐츠 생성기 · Content generator", ["every picture drawn in Python with Pillow, NumPy",
                                             "글꼴 fonts-nanum (SIL OFL 1.1)"], SUN),
    "s1": ("콘텐츠 생성기 · Content generator", ["music and sounds synthesised with NumPy,",
                                             "MP3 by LAME (LGPL) · played by SDL2_mixer (zlib)"],
           LEAF),
}


# -- logos -----------------------------------------------------------------------

def engine_logo():
    """The opening logo: the Kiv engine's mark and name on white."""
    c = Canvas(1000, 500)
    # the mark: a violet tile with a sprout and a K
    x0, y0, x1, y1 = 90, 110, 370, 390
    c.soft_shadow(lambda l: l.rounded_rect(x0, y0, x1, y1, 60, INK, None, 0), (0, 10), 10)
    c.rounded_rect(x0, y0, x1, y1, 60, VIOLET, INK, 10)
    c.rounded_rect(x0 + 30, y0 + 18, x1 - 30, y0 + 90, 30, with_alpha(WHITE, 70), None, 0)
    c.text(230, 262, "K", 210, PAPER, stroke=10, stroke_fill=INK)
    stem0, stem1 = (240, 112), (246, 58)
    c.capsule([stem0, stem1], 6, LEAF_DARK, INK, 6)
    c.polygon([(246, 60), (206, 40), (176, 56), (204, 72)], LEAF, INK, 6)
    c.polygon([(246, 60), (280, 30), (316, 40), (288, 68)], LEAF, INK, 6)
    # the name
    c.text(430, 235, "Kiv", 190, INK, anchor="ls")
    c.text(436, 310, "E N G I N E", 52, VIOLET_DARK, anchor="ls")
    c.text(438, 370, "키브 엔진 · 2D game engine", 34, mix(INK, WHITE, 0.35), anchor="ls")
    return c.finish()


# Five words spelled by a capital-letter tile and the rest of the word.
LOGO_WORDS = ["Look", "Again", "Find", "The", "Spy"]


def logo_tile(i):
    c = Canvas(150, 150)
    colour = [CORAL, SUN, TEAL, VIOLET, LEAF][i]
    c.soft_shadow(lambda l: l.rounded_rect(10, 10, 140, 140, 28, INK, None, 0), (0, 5), 4)
    c.rounded_rect(10, 10, 140, 140, 28, colour, INK, 6)
    c.rounded_rect(26, 16, 124, 48, 14, with_alpha(WHITE, 80), None, 0)
    c.text(75, 80, LOGO_WORDS[i][0], 100, PAPER, stroke=6, stroke_fill=INK)
    return c.finish()


def logo_tail(i):
    """The rest of a word; it sits right of its tile, hanging from the tile's
    lower edge, so the text is set high in the picture."""
    c = Canvas(200, 150)
    word = LOGO_WORDS[i][1:]
    size = c.fit_size(word, 92, 176)
    c.text(16, 38, word, size, INK, anchor="lm", stroke=3, stroke_fill=PAPER)
    c.polyline([(18, 86), (18 + min(176, c.text_width(word, size)), 86)],
               [CORAL, SUN, TEAL, VIOLET, LEAF][i], 7)
    return c.finish()


# -- the letter cards of the last level ------------------------------------------------

# The fourteen syllables in dictionary order; the spy imitates the fifth (마).
SYLLABLES = "가나다라마바사아자차카타파하"


def _card(colour):
    c = Canvas(160, 200)
    c.soft_shadow(lambda l: l.rounded_rect(14, 20, 146, 196, 18, INK, None, 0), (0, 3), 3)
    c.rounded_rect(14, 20, 146, 196, 18, PAPER, INK, 4)
    c.rounded_rect(14, 20, 146, 46, 14, colour, INK, 4)
    c.draw.rectangle(c.box(16, 34, 144, 44), fill=colour)
    c.polyline([(16, 46), (144, 46)], INK, 4)
    for x in (38, 122):
        c.circle(x, 33, 4.5, PAPER, INK, 2)
    return c


def syllable_card(i):
    c = _card(TILE_COLOURS[i % len(TILE_COLOURS)])
    c.text(80, 122, SYLLABLES[i], 92, INK, path=FONT_GOTHIC_BOLD)
    return c.finish()


def lookalike_card():
    """A syllable-shaped glyph that is not Hangul: the ideographs for 'mouth'
    and 'divination' side by side, which together look like a syllable."""
    c = _card(TILE_COLOURS[14 % len(TILE_COLOURS)])
    ref = font(FONT_GOTHIC_BOLD, 92 * c.ss)
    # the box a Hangul syllable of this size occupies, so the pair matches it
    box = ref.getbbox("마", anchor="mm")
    x, y = c.p(80, 122)
    left_w = (box[2] - box[0]) * 0.58
    right_w = (box[2] - box[0]) * 0.40
    h = box[3] - box[1]
    for ch, bx0, bw, bh, by in (("口", box[0], left_w, h * 0.78, 0.06),
                                ("卜", box[0] + left_w + (box[2] - box[0]) * 0.02, right_w,
                                 h * 1.02, -0.01)):
        g = ref.getmask(ch)
        glyph = Image.frombytes("L", g.size, bytes(g))
        gb = glyph.getbbox()
        glyph = glyph.crop(gb).resize((int(bw), int(bh)), Image.LANCZOS)
        solid = Image.new("RGBA", glyph.size, INK)
        solid.putalpha(glyph)
        c.img.alpha_composite(solid, dest=(int(x + bx0), int(y + box[1] + h * by)))
    return c.finish()


def closing_picture():
    """The lobby's preview of its last icon: the whole cast, drawn 4:3 and
    stretched to the width the lobby squeezes it back from."""
    c = _backdrop(mix(SUN, WHITE, 0.5), mix(CORAL, WHITE, 0.6), 61, [WHITE, SUN, SKY], ss=2)
    img = c.finish().resize((320, 240), Image.LANCZOS)
    looks = [(cast.CHICK, cast.STAND), (cast.SAILOR, cast.WAVE), (cast.HERO, cast.JOY),
             (cast.SPOTTY, cast.STAND), (cast.SPROUT, cast.DANCE[1])]
    for k, (look, pose) in enumerate(looks):
        pic = cast.draw_character(look, pose, size=(64, 80))
        img.alpha_composite(pic, dest=(int(12 + k * 60), 140 - (12 if k == 2 else 0)))
    t = Canvas(320, 240)
    t.text(160, 54, "모두 찾았어요!", 34, SUN, stroke=3.5, stroke_fill=INK)
    t.text(160, 92, "You found every spy", 15, INK)
    img.alpha_composite(t.finish())
    return img.resize((534, 240), Image.LANCZOS)


def pictures():
    out = {
        "Image/Game/bg.png": game_background,
        "Image/Game/Level7/Black2.png": black_cover,
        "Image/Lobby/Select.png": lobby_background,
        "Image/Lobby/LobbyScreen/20.png": closing_picture,
        "Image/Menu/menu.png": menu_background,
        "Image/Help/tutorial.png": tutorial_background,
        "Image/Help/explain2.png": lambda: explain_card("생김새가 다른 하나를 찾으세요!",
                                                        "Find the one that looks different",
                                                        CORAL),
        "Image/Help/explain.png": lambda: explain_card("움직임이 다른 하나를 찾으세요!",
                                                       "Find the one that moves differently",
                                                       TEAL),
        "Image/Help/next.png": next_button,
        "Image/Credit/Credit.png": credit_background,
        "Image/Credit/Credit1.png": title_caption,
        "Image/Credit/p.png": lambda: group_caption("프로그래밍", "Programming"),
        "Image/Credit/g.png": lambda: group_caption("그래픽", "Graphics"),
        "Image/Credit/s.png": lambda: group_caption("사운드", "Sound"),
        "Image/pelllogo.png": engine_logo,
    }
    for key in MENU_ROWS:
        out[f"Image/Menu/{key}1.png"] = lambda key=key: menu_row(key, False)
        out[f"Image/Menu/{key}.png"] = lambda key=key: menu_row(key, True)
    for key, (heading, lines, colour) in CREDITS.items():
        out[f"Image/Credit/{key}.png"] = (lambda h=heading, ls=lines, col=colour:
                                          member_caption(h, ls, col))
    for i in range(5):
        out[f"Image/Logo/Tile{i + 1}.png"] = lambda i=i: logo_tile(i)
        out[f"Image/Logo/Tail{i + 1}.png"] = lambda i=i: logo_tail(i)
    for i in range(14):
        out[f"Image/Game/Level19/{i + 1}.png"] = lambda i=i: syllable_card(i)
    out["Image/Game/Level19/15.png"] = lookalike_card
    return out
