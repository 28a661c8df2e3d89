# SPDX-License-Identifier: GPL-3.0-or-later
"""The fourteen 8x8 sprites, drawn as rows of letters over the VGA default palette.

Each sprite is eight rows of eight letters; its legend maps a letter to a palette
index. '.' is index 0, black: the levels are drawn on black, the empty cell is
erased with Blank, and the hero and the monsters stand on black floor."""

# Wall tiles repeat across the menu and the levels, so every row and column is
# drawn to meet the opposite edge of the next tile.
BRICK = (
    {"m": 8, "b": 4, "h": 12, "s": 112},
    [
        "hhhhhhhm",
        "bbbbbbbm",
        "bbbbbbsm",
        "mmmmmmmm",
        "hhhmhhhh",
        "bbbmbbbb",
        "bbsmbbbb",
        "mmmmmmmm",
    ],
)

ICE = (
    {"w": 100, "l": 76, "c": 11, "d": 3, "k": 124},
    [
        "wwwwwwwd",
        "wllllccd",
        "wlwllccd",
        "wllccccd",
        "wlccccdd",
        "wcccccdd",
        "wccccddd",
        "dddddddk",
    ],
)

FIRE = (
    {"k": 184, "r": 112, "e": 4, "o": 40, "a": 41, "b": 42, "c": 43, "y": 44, "w": 68},
    [
        "krokkkkr",
        "kroakkre",
        "reabokeo",
        "eabcbreo",
        "oacycboa",
        "abywycab",
        "abcycbea",
        "reaeaerr",
    ],
)

BOULDER = (
    {"k": 18, "d": 20, "s": 22, "m": 24, "l": 26, "h": 28, "w": 29},
    [
        "kkdllmkk",
        "kdlhhlmk",
        "dlhwhlmd",
        "dlhhlmmd",
        "dllmmmsd",
        "dmmmmssd",
        "kdmsssdk",
        "kkddddkk",
    ],
)

FLOOR = (
    {"g": 92, "h": 68, "y": 44, "o": 43, "a": 42, "d": 114},
    [
        "........",
        "........",
        "...gh...",
        "..hyyo..",
        ".hyyyoa.",
        ".oyooaa.",
        "..aaad..",
        "........",
    ],
)

BLANK = ({}, ["........"] * 8)

# The hero: a brown hat, a green tunic, blue trousers and brown boots.
_HERO = {"h": 6, "k": 114, "s": 66, "e": 0, "t": 2, "g": 10, "p": 1, "b": 114}

DRAVICK_D = (
    _HERO,
    [
        "..hhhh..",
        ".kkkkkk.",
        ".sesses.",
        "..ssss..",
        ".gttttg.",
        "s.tttt.s",
        "..pppp..",
        "..b..b..",
    ],
)

# From behind: hair under the hat and the pack on his back.
DRAVICK_U = (
    _HERO,
    [
        "..hhhh..",
        ".kkkkkk.",
        "..kkkk..",
        "...ss...",
        ".gthhtg.",
        "s.thht.s",
        "..pppp..",
        "..b..b..",
    ],
)

DRAVICK_R = (
    _HERO,
    [
        "..hhhh..",
        ".kkkkkkk",
        "..ssses.",
        "..sssss.",
        "..gttt..",
        "..tttts.",
        "..pppp..",
        "..b..bb.",
    ],
)


def mirror(sprite):
    legend, rows = sprite
    return legend, [row[::-1] for row in rows]


DRAVICK_L = mirror(DRAVICK_R)

# Brick levels: a green ogre with yellow eyes and white fangs.
GROWL = (
    {"g": 2, "l": 10, "d": 120, "y": 44, "e": 0, "w": 15, "r": 4},
    [
        ".l....l.",
        ".lggggl.",
        "gyegyeg.",
        "gggggggd",
        "grrrrrgd",
        "gwrwrwgd",
        ".gggggd.",
        ".gd..gd.",
    ],
)

# Ice levels: a white yeti with red eyes.
GROWL2 = (
    {"w": 15, "g": 7, "d": 8, "r": 40},
    [
        "..wwww..",
        ".wrwwrw.",
        ".wwwwwg.",
        "wwddddwg",
        "w.wwww.g",
        "g.wwwg.d",
        "..wggg..",
        ".ww..gg.",
    ],
)

# Fire levels: a pale blue ghost.
GROWL3 = (
    {"w": 80, "l": 56, "b": 9, "e": 0, "k": 104},
    [
        "..wwww..",
        ".wwwwll.",
        "wweweell",
        "wweweell",
        "wwwwwllb",
        "wwlllllb",
        "wllllbbb",
        "w.l.b.b.",
    ],
)

# Boulder levels: a purple spider with red eyes.
GROWL4 = (
    {"m": 36, "p": 5, "l": 13, "r": 40, "d": 176},
    [
        "p......p",
        ".p.ll.p.",
        "..plmp..",
        "pplrrlpp",
        "..pmmp..",
        ".p.pp.p.",
        "p..pp..p",
        "........",
    ],
)

ALL = {
    "Brick": BRICK,
    "Ice": ICE,
    "Fire": FIRE,
    "Boulder": BOULDER,
    "Floor": FLOOR,
    "Blank": BLANK,
    "DravickL": DRAVICK_L,
    "DravickR": DRAVICK_R,
    "DravickU": DRAVICK_U,
    "DravickD": DRAVICK_D,
    "Growl": GROWL,
    "Growl2": GROWL2,
    "Growl3": GROWL3,
    "Growl4": GROWL4,
}


def pixels(sprite):
    """The 64 palette indices of a sprite, top row first."""
    legend, rows = sprite
    if len(rows) != 8 or any(len(r) != 8 for r in rows):
        raise ValueError("a sprite is eight rows of eight letters")
    out = []
    for row in rows:
        for ch in row:
            out.append(0 if ch == "." else legend[ch])
    return out
