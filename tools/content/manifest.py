"""What the generator promises to write under Data/, and how large each
picture is meant to be.

Paths are relative to the Data folder and spelled in the case the game's code
writes them. Builders are looked up by path, so a worker process can rebuild
the table cheaply and draw one picture.
"""

import re

FONTS = {
    # base name the game asks for -> Debian fonts-nanum face
    "Font/으뜸체.ttf": "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "Font/365키스키스.ttf": "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
}
FONT_LICENCE = ("Font/LICENSE-fonts-nanum.txt", "/usr/share/doc/fonts-nanum/copyright")
FOLDERS = ["Text"]

# The desktop icon (installed with the program, never loaded by the game): PNGs
# in the icon theme's sizes, and a scalable SVG of the same drawing.
ICON_SIZES = (48, 64, 128, 256)
ICON_SVG = "Icon/tarnwick.svg"

# The same picture under a second spelling the game's code uses.
ALIASES = {"Image/Game/level2/1.png": "Image/Game/Level2/1.png"}

# Pairs whose pictures must differ: the spy's picture against the crowd's.
MUST_DIFFER = [
    ("Image/Game/Level1/1.png", "Image/Game/Level1/2.png"),
    ("Image/Game/Level3/1.png", "Image/Game/Level3/2.png"),
    ("Image/Game/Level17/1.png", "Image/Game/Level17/4.png"),
    ("Image/Game/Level17/2.png", "Image/Game/Level17/5.png"),
    ("Image/Game/Level17/3.png", "Image/Game/Level17/6.png"),
    ("Image/Game/Hero/hero1/1.png", "Image/Game/Hero/hero1/3.png"),
    ("Image/Game/Hero/hero4/4.png", "Image/Game/Hero/hero4/6.png"),
    ("Image/Game/Level19/14.png", "Image/Game/Level19/15.png"),
]

# Crowd and spy pictures that differ by one detail of shape: found by a careful
# look, not at a glance. Between MIN and MAX of the picture's pixels differ (a
# channel by more than PAIR_DIFF_LEVEL), and the spy's differing pixels show
# only colours the crowd's picture has too.
SPY_DETAIL_PAIRS = [
    ("Image/Game/Level1/1.png", "Image/Game/Level1/2.png"),
    ("Image/Game/Level3/1.png", "Image/Game/Level3/2.png"),
    ("Image/Game/Level17/1.png", "Image/Game/Level17/4.png"),
    ("Image/Game/Level17/2.png", "Image/Game/Level17/5.png"),
    ("Image/Game/Level17/3.png", "Image/Game/Level17/6.png"),
]
PAIR_DIFF_LEVEL = 24
PAIR_DIFF_MIN = 0.002
PAIR_DIFF_MAX = 0.15
# Share of the spy's differing pixels allowed a colour the crowd does not wear
# (edge pixels where the outline meets a fill at a new angle).
PAIR_NEW_COLOUR_MAX = 0.05

# Intended size of each picture in pixels, by path pattern (first match wins).
NOMINAL = [
    (r"Image/(Game/bg|Lobby/Select|Help/tutorial|Menu/menu|Credit/Credit)\.png", (804, 604)),
    (r"Image/Lobby/LobbyScreen/\d+\.png", (534, 240)),
    (r"Image/Game/Level7/Black2\.png", (1104, 828)),
    (r"Image/Interface/Pause\.png", (776, 584)),
    (r"Image/Game/(Level\d+|level2|Hero)/.*\.png", (160, 200)),
    (r"Image/Game/System/[123]\.png", (160, 160)),
    (r"Image/Game/System/hart\d?\.png", (200, 180)),
    (r"Image/Game/System/hint1\.png", (26, 26)),
    (r"Image/Game/System/hint2?\.png", (100, 36)),
    (r"Image/Game/System/boom\d?\.png", (170, 170)),
    (r"Image/Game/System/[xo]\d\.png", (500, 500)),
    (r"Image/Number/\d\.png", (28, 40)),
    (r"Image/Interface/Stop\.png", (44, 44)),
    (r"Image/Interface/(stop1|stop2|regame)\.png", (320, 90)),
    (r"Image/Lobby/\d+\.png", (68, 60)),
    (r"Image/Lobby/Lock\.png", (136, 120)),
    (r"Image/Lobby/butten\.png", (134, 118)),
    (r"Image/Lobby/back\.png", (120, 44)),
    (r"Image/Lobby/reset\.png", (200, 70)),
    (r"Image/Menu/\w+\.png", (300, 80)),
    (r"Image/Help/explain2?\.png", (700, 140)),
    (r"Image/Help/next\.png", (240, 90)),
    (r"Image/Credit/(Credit1|p|g|s)\.png", (300, 100)),
    (r"Image/Credit/\w\d\.png", (400, 80)),
    (r"Image/pelllogo\.png", (1000, 500)),
    (r"Image/Logo/Tile\d\.png", (150, 150)),
    (r"Image/Logo/Tail\d\.png", (200, 150)),
    (r"Image/Mouse/cursor_down8\.png", (40, 40)),
] + [(rf"Icon/{s}\.png", (s, s)) for s in ICON_SIZES]

# Full-screen pictures that must be opaque (outside any window cut into them).
OPAQUE = ["Image/Game/bg.png", "Image/Game/Level7/Black2.png", "Image/Menu/menu.png",
          "Image/Help/tutorial.png", "Image/Credit/Credit.png"]

# The lobby background's see-through window, in picture pixels.
LOBBY_WINDOW = {"path": "Image/Lobby/Select.png", "centre": (152, 332), "size": (264, 198)}


def nominal_size(path):
    for pattern, size in NOMINAL:
        if re.fullmatch(pattern, path):
            return size
    return None


def picture_builders():
    """{path: builder} for every drawn picture (aliases excluded)."""
    import cast
    import icon
    import screens
    import ui
    out = {}
    for part in (cast.pictures(), ui.pictures(), screens.pictures(), icon.pictures()):
        clash = set(out) & set(part)
        assert not clash, clash
        out.update(part)
    return out


def sound_paths():
    import audio
    return list(audio.EFFECTS) + list(audio.MUSIC)


def picture_paths():
    return sorted(picture_builders()) + sorted(ALIASES)
