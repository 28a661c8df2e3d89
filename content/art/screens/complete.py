# SPDX-License-Identifier: GPL-3.0-or-later
"""The happy end: the necklace of gold nuggets with its ruby locket shines over
Dravick and Ms. Dravick, who remembers."""

import math

import canvas as cv
import fonts
import scenery as sc

CENTRE = (160, 100)


def sunburst(pic):
    """Rays of warm light from behind the locket, turning purple at the edges."""
    a = pic.ramp([(63, 54, 30), (54, 30, 30), (34, 12, 34), (16, 4, 22), (8, 2, 12)], 48)
    b = pic.ramp([(63, 50, 26), (46, 24, 28), (26, 8, 28), (12, 3, 18), (6, 1, 10)], 48)
    cx, cy = CENTRE

    def shade(x, y):
        angle = math.atan2(y - cy, x - cx)
        ray = int((angle / (2 * math.pi) + 1) * 16) % 2
        r = math.hypot(x - cx, (y - cy) * 1.2) / 190
        return cv.pick(a if ray else b, r, x, y, False)

    pic.fill(shade)


def arc_y(x):
    # The necklace hangs from the top corners and sags to its lowest point at the centre.
    return 30 + (1 - ((x - 160) / 136) ** 2) * 78


def necklace(pic):
    gold = pic.ramp([(63, 63, 48), (63, 54, 16), (58, 38, 4), (40, 20, 0), (20, 8, 0)], 12)
    chain_light = pic.colour((63, 56, 22))
    chain_dark = pic.colour((36, 18, 0))
    white = pic.colour((63, 63, 63))
    pale = pic.colour((63, 60, 40))
    # The chain: links of two tones along the arc.
    for x in range(24, 297):
        y = int(round(arc_y(x)))
        pic.px[x, y] = chain_light if x % 3 else chain_dark
        pic.px[x, y + 1] = chain_dark if x % 3 else chain_light
    # Nuggets spaced along the arc, larger towards the locket.
    points, x, length = [], 30.0, 0.0
    while x < 290:
        nx = x + 0.5
        length += math.hypot(0.5, arc_y(nx) - arc_y(x))
        x = nx
        if length >= 17:
            points.append(x)
            length = 0.0
    for n, x in enumerate(points):
        if abs(x - 160) < 12:
            continue
        y = arc_y(x) + 1
        r = 3.2 + 2.4 * (1 - abs(x - 160) / 130)
        tilt = 0.75 + 0.2 * ((n * 7) % 3) / 2
        blob = sc.ellipse((x - r, y - r * tilt, x + r, y + r * tilt))
        pic.paint(cv.grow_round(blob), cv.flat(gold[-1]))
        pic.paint(blob, cv.sphere(gold, x, y, r + 0.5, light=(-0.4, -0.7)))
        if n % 3 == 1:
            sc.sparkle(pic, int(x - r * 0.3), int(y - r * 0.5), 3, white, pale, gold[1])
        else:
            pic.px[int(x - r * 0.35), int(y - r * 0.45)] = white


def locket(pic):
    cx, cy = 160, 124
    gold = pic.ramp([(63, 63, 48), (63, 52, 14), (52, 30, 2), (30, 12, 0)], 10)
    ruby = pic.ramp([(63, 44, 48), (63, 10, 18), (44, 0, 8), (20, 0, 4)], 10)
    white = pic.colour((63, 63, 63))
    # The little ring it hangs from.
    loop = cv.minus(sc.ellipse((cx - 3, 106, cx + 3, 113)), sc.ellipse((cx - 1, 108, cx + 1, 111)))
    pic.paint(loop, cv.flat(gold[1]))
    rim = sc.ellipse((cx - 13, cy - 12, cx + 13, cy + 12))
    pic.paint(cv.grow_round(rim), cv.flat(pic.colour((20, 8, 0))))
    pic.paint(rim, cv.sphere(gold, cx, cy, 13, light=(-0.5, -0.6)))
    gem = sc.ellipse((cx - 8, cy - 8, cx + 8, cy + 8))
    pic.paint(cv.grow_round(gem), cv.flat(gold[-1]))
    pic.paint(gem, cv.sphere(ruby, cx, cy, 9, light=(-0.45, -0.6)))
    sc.sparkle(pic, cx - 4, cy - 4, 2, white, ruby[0])
    sc.sparkle(pic, cx + 10, cy - 10, 6, white, pic.colour((63, 60, 40)), gold[1])


def heading(pic):
    face = fonts.outline_font(fonts.URW + "URWBookman-Demi.otf", 24)
    word = fonts.type_mask(face, "CONGRATULATIONS!")
    x, y = cv.centred_x(word), 6
    gold = pic.ramp([(63, 63, 46), (63, 52, 14), (54, 30, 2), (36, 16, 0)], 10)
    sc.lettering(pic, cv.placed(word, x, y), cv.vertical(gold, y, y + word.height),
                 outline=[pic.colour((24, 8, 0)), pic.colour((4, 1, 4))],
                 shadow=pic.colour((4, 1, 6)), shadow_offset=(2, 2),
                 light=pic.colour((63, 63, 58)))


DRAVICK = [
    "....hhhhhh....",
    "...hHhhhhhh...",
    "...hHhhhhhh...",
    ".kkkkkkkkkkkk.",
    "....nssssn....",
    "....sesses....",
    "....ssssss....",
    "....smmmms....",
    ".....ssss.....",
    "...TTttttTT...",
    "..TTttttttTT..",
    "..sTttttttTs..",
    "..s.tttttt.s..",
    "....llllll....",
    "....bbbbbb....",
    "....bbb.bbb...",
    "....bb...bb...",
    "....bb...bb...",
    "...ooo...ooo..",
]

MS_DRAVICK = [
    "...hhhhh...",
    "..hhhhhhh..",
    "..hssssshh.",
    "..hsesesh..",
    "..hsssssh..",
    ".hhsmmmshh.",
    ".hh.sss.hh.",
    "..ddddddd..",
    ".sdDdddDds.",
    ".sdddddddS.",
    ".s.ddddd.s.",
    "...ddddd...",
    "..ddddddd..",
    "..ddddddd..",
    ".ddddddddd.",
    ".ddddddddd.",
    "ddddddddddd",
    "DDDDDDDDDDD",
    "...oo.oo...",
]


def couple(pic):
    him = {"h": pic.colour((34, 18, 6)), "H": pic.colour((48, 28, 12)),
           "k": pic.colour((24, 12, 4)), "n": pic.colour((20, 10, 4)),
           "s": pic.colour((63, 44, 32)), "e": pic.colour((6, 4, 4)),
           "m": pic.colour((40, 14, 12)),
           "T": pic.colour((20, 44, 16)), "t": pic.colour((10, 30, 10)),
           "l": pic.colour((14, 8, 2)), "b": pic.colour((14, 14, 36)),
           "o": pic.colour((20, 10, 4))}
    her = {"h": pic.colour((44, 20, 8)), "s": pic.colour((63, 46, 36)),
           "e": pic.colour((8, 6, 10)), "m": pic.colour((48, 18, 20)),
           "d": pic.colour((40, 12, 36)), "D": pic.colour((56, 28, 50)),
           "S": pic.colour((63, 50, 42)), "o": pic.colour((16, 6, 10))}
    y = 148
    shadow = pic.colour((10, 2, 10))
    pic.paint(sc.ellipse((138, y + 15, 182, y + 20)), cv.flat(shadow))
    sc.figure(pic, DRAVICK, him, 141, y - 2)
    sc.figure(pic, MS_DRAVICK, her, 165, y - 1)
    # Hand in hand.
    pic.px[154, y + 10] = him["s"]
    pic.px[165, y + 10] = her["s"]
    heart = [".hh.hh.", "hhHhhhh", "hHhhhhh", ".hhhhh.", "..hhh..", "...h..."]
    sc.figure(pic, heart, {"h": pic.colour((63, 20, 36)), "H": pic.colour((63, 50, 56))},
              157, y - 8)


def caption(pic):
    small = fonts.ConsoleFont("Lat15-TerminusBold14.psf.gz")
    cream = pic.ramp([(63, 62, 50), (63, 50, 26)], 4)
    for text, y in (("The necklace is complete", 171), ("and Ms. Dravick remembers!", 185)):
        m = small.mask(text)
        x = cv.centred_x(m)
        glyphs = cv.placed(m, x, y)
        pic.paint(cv.grow(glyphs), cv.flat(pic.colour((4, 1, 6))))
        pic.paint(glyphs, cv.vertical(cream, y, y + 14))


def make():
    pic = cv.Picture()
    sunburst(pic)
    heading(pic)
    necklace(pic)
    locket(pic)
    couple(pic)
    caption(pic)
    return pic
