# SPDX-License-Identifier: GPL-3.0-or-later
"""The story: at dawn Dravick sets out from the cottage, where Ms. Dravick stands
lost in thought, towards the snowy peaks of the Land of Ice.

The scene fills the top of the screen only: the game clears y 100 to 199 for the
story's text, and the text of row 13 already covers y 96 to 99, so the art ends at
y 95. The text is drawn in entry 1 of this picture's palette."""

import math

import canvas as cv
import scenery as sc

ART_BOTTOM = 95
TEXT = (63, 58, 36)  # entry 1: a warm gold that reads well on black


def sky(pic):
    ramp = pic.ramp([(10, 14, 36), (24, 24, 46), (46, 34, 46), (62, 46, 38), (63, 56, 40)], 36)
    pic.paint(sc.polygon([(0, 0), (319, 0), (319, 80), (0, 80)]), cv.vertical(ramp, 0, 64))
    pale = pic.ramp([(30, 34, 50), (50, 52, 60)], 3)
    sc.stars(pic, 4, 40, (140, 0, cv.W, 20), pale)
    # The sun comes up behind the cottage.
    sun = pic.ramp([(63, 63, 54), (63, 58, 40), (63, 52, 36)], 4)
    pic.paint(sc.ellipse((16, 40, 44, 68)), cv.radial(sun, 30, 54, 14))
    clouds = [pic.colour((63, 50, 46)), pic.colour((52, 38, 46))]
    for x, y, w in [(60, 22, 44), (96, 18, 26), (200, 30, 52), (236, 26, 30)]:
        pic.paint(sc.ellipse((x, y, x + w, y + 5)), cv.flat(clouds[1]))
        pic.paint(sc.ellipse((x + 4, y - 1, x + w - 6, y + 3)), cv.flat(clouds[0]))


def mountains(pic):
    """The Land of Ice far off to the right, lit pink by the low sun on the left."""
    body_shade = pic.ramp([(26, 26, 46), (20, 22, 42)], 3)
    body_lit = pic.ramp([(46, 38, 54), (36, 32, 50)], 3)
    snow_lit = pic.colour((63, 56, 58))
    snow_shade = pic.colour((40, 44, 60))
    for seed, apex, left, right in [(1, (214, 30), (170, 70), (262, 70)),
                                    (2, (286, 22), (236, 70), (340, 70)),
                                    (3, (250, 40), (214, 70), (290, 70))]:
        ax, ay = apex
        le = sc.ridge(seed, left[0], ax, left[1], ay, 2, steps=3)
        re = sc.ridge(seed + 10, ax, right[0], ay, right[1], 2, steps=3)
        body = sc.ridge_mask(le + re[1:], bottom=71)
        crease = sc.ridge(seed + 20, ax, ax - (ax - left[0]) * 0.2, ay, 71, 3, steps=3)
        lit = sc.polygon(list(le) + list(crease[1:]))
        pic.paint(body, cv.vertical(body_shade, ay, 71))
        pic.paint(lit, cv.vertical(body_lit, ay, 71))
        zig = [(x, ay + 12 + 0.4 * abs(x - ax) + (2 if n % 2 else -2))
               for n, x in enumerate(range(left[0], right[0] + 1, 3))]
        cap = sc.polygon([(left[0], 0), (right[0], 0)] + list(reversed(zig)))
        cap = cv.both(body, cap)
        pic.paint(cap, cv.flat(snow_shade))
        pic.paint(cv.both(cap, lit), cv.flat(snow_lit))


def snow_line(y):
    """Where the meadow gives way to snow, a little further left on higher ground."""
    return 150 + (y - 64) * 0.9 + 5 * math.sin(y / 2.3)


def land(pic):
    grass_far = pic.ramp([(24, 38, 30), (18, 30, 26)], 3)
    snow_far = pic.ramp([(50, 52, 62), (40, 44, 58)], 3)
    far = sc.ridge(8, -4, 324, 70, 66, 3, steps=5)
    pic.paint(sc.ridge_mask(far, ART_BOTTOM + 1),
              lambda x, y: cv.pick(snow_far if x > snow_line(y) else grass_far,
                                   (y - 62) / 14, x, y, False))
    near = sc.ridge(9, -4, 324, 74, 78, 2, steps=5)
    grass = pic.ramp([(20, 40, 16), (10, 28, 10), (6, 18, 8)], 8)
    snow = pic.ramp([(60, 62, 63), (46, 50, 62), (34, 38, 54)], 8)
    pic.paint(sc.ridge_mask(near, ART_BOTTOM + 1),
              lambda x, y: cv.pick(snow if x > snow_line(y) else grass, (y - 72) / 24, x, y,
                                   False))
    # Drifts: soft mounds with a bright crest, and patches of snow on the grass.
    crest = pic.colour((63, 63, 63))
    body = pic.colour((50, 54, 63))
    shadow = pic.colour((38, 42, 58))
    for x, y, w in [(196, 86, 30), (250, 80, 36), (290, 90, 28), (228, 92, 22)]:
        mound = sc.ellipse((x, y, x + w, y + 8))
        pic.paint(mound, cv.flat(body))
        pic.paint(cv.minus(mound, cv.shifted(mound, 0, -2)), cv.flat(shadow))
        pic.paint(cv.minus(mound, cv.shifted(mound, 0, 1)), cv.flat(crest))
    for x, y, w in [(128, 82, 10), (112, 90, 8), (140, 89, 12)]:
        pic.paint(sc.ellipse((x, y, x + w, y + 2)), cv.flat(body))


def path(pic):
    way = sc.polygon([(84, 82), (92, 82), (130, 86), (170, 84), (230, 78), (262, 74),
                      (266, 75), (236, 81), (176, 89), (130, 92), (70, 90)])
    earth = pic.ramp([(44, 32, 20), (34, 24, 16)], 3)
    pic.paint(way, cv.vertical(earth, 74, 92))
    pale = pic.colour((52, 52, 58))
    pic.paint(cv.minus(way, cv.shifted(way, 0, 1)), cv.flat(pale))


def pine(pic, x, y, h, colours):
    """A fir tree of three tiers, each with snow along its upper edges."""
    dark, mid, snow = colours
    trunk = pic.colour((20, 12, 8))
    pic.draw.rectangle((x - 1, y - 3, x, y), fill=trunk)
    for k in range(3):
        top = y - 3 - h + k * h // 4
        half = 3 + k * h // 7
        tier = sc.polygon([(x, top), (x + half, top + h // 2), (x - half - 1, top + h // 2)])
        pic.paint(tier, cv.flat(dark))
        pic.paint(sc.polygon([(x, top), (x - half - 1, top + h // 2), (x - 1, top + h // 2)]),
                  cv.flat(mid))
        pic.paint(cv.minus(tier, cv.shifted(tier, 0, 2)), cv.flat(snow))


def trees(pic):
    colours = (pic.colour((6, 18, 16)), pic.colour((12, 28, 22)), pic.colour((58, 60, 63)))
    for x, y, h in [(150, 74, 14), (186, 80, 18), (204, 73, 12), (280, 82, 20),
                    (300, 76, 14), (312, 88, 22), (262, 72, 10)]:
        pine(pic, x, y, h, colours)


def cottage(pic):
    wall = pic.ramp([(50, 42, 30), (40, 32, 22)], 3)
    beam = pic.colour((22, 12, 8))
    roof = pic.ramp([(44, 16, 10), (30, 10, 8), (20, 6, 6)], 5)
    pic.paint(sc.polygon([(34, 56), (96, 56), (96, 84), (34, 84)]), cv.vertical(wall, 56, 84))
    for x in (34, 96):
        pic.draw.line((x, 56, x, 84), fill=beam)
    pic.draw.line((34, 68, 96, 68), fill=beam)
    pic.draw.line((34, 84, 96, 84), fill=beam)
    # Chimney and its smoke, drifting right.
    pic.draw.rectangle((80, 30, 86, 46), fill=pic.colour((30, 18, 16)))
    pic.draw.rectangle((79, 29, 87, 31), fill=pic.colour((22, 12, 12)))
    smoke = [pic.colour((50, 46, 52)), pic.colour((44, 40, 50))]
    for n, (x, y, r) in enumerate([(84, 25, 3), (88, 19, 4), (95, 13, 5), (104, 8, 5)]):
        pic.paint(sc.ellipse((x - r, y - r + 1, x + r, y + r - 1)), cv.flat(smoke[n % 2]))
    shape = sc.polygon([(28, 58), (65, 32), (102, 58)])
    pic.paint(shape, cv.vertical(roof, 32, 58))
    # Rows of tiles.
    for y in range(38, 58, 4):
        m = cv.drawn(lambda d, yy=y: d.line([(0, yy), (319, yy)], fill=255))
        pic.paint(cv.both(m, shape), cv.flat(roof[-1]))
    pic.paint(cv.minus(shape, cv.shifted(shape, 0, 1)), cv.flat(pic.colour((58, 30, 18))))
    # A lit window and the open door with warm light inside.
    glow = pic.ramp([(63, 60, 36), (60, 44, 16)], 3)
    pic.draw.rectangle((41, 61, 54, 73), fill=beam)
    pic.paint(sc.polygon([(42, 62), (53, 62), (53, 72), (42, 72)]), cv.vertical(glow, 62, 72))
    pic.draw.line((47, 62, 47, 72), fill=beam)
    pic.draw.line((42, 67, 53, 67), fill=beam)
    pic.draw.rectangle((68, 62, 84, 84), fill=beam)
    pic.paint(sc.polygon([(69, 63), (83, 63), (83, 84), (69, 84)]), cv.vertical(glow, 63, 84))


MS_DRAVICK = [
    "...hhhhh...",
    "..hhhhhhh..",
    "..hssssshh.",
    "..hsesesh..",
    "..hsssssh..",
    ".hhssmsshh.",
    ".hh.sss.hh.",
    "..ddddddd..",
    ".sdDdddDds.",
    ".sdddddddS.",
    ".s.ddddd.s.",
    "...ddddd...",
    "...ddddd...",
    "..ddddddd..",
    "..ddddddd..",
    ".ddddddddd.",
    ".ddddddddd.",
    "ddddddddddd",
    "DDDDDDDDDDD",
    "...oo.oo...",
]

DRAVICK = [
    ".....hhhh.....",
    "....hHhhhh....",
    "..kkkkkkkkkk..",
    ".....nssss....",
    ".....nsses....",
    ".....nssss....",
    "......sss.....",
    "...pp.tttt....",
    "..pppTttttt...",
    "..pppTtttss...",
    "..pppTtttt....",
    "..pppTtttt....",
    "...ppllllll...",
    "......bbbb....",
    ".....bb..bb...",
    ".....bb...bb..",
    "....bb.....bb.",
    "...oo.....oo..",
]


def people(pic):
    her = {"h": pic.colour((44, 20, 8)), "s": pic.colour((63, 46, 36)),
           "e": pic.colour((8, 6, 10)), "m": pic.colour((48, 20, 20)),
           "d": pic.colour((40, 12, 36)), "D": pic.colour((54, 26, 48)),
           "S": pic.colour((63, 50, 42)), "o": pic.colour((16, 6, 10))}
    sc.figure(pic, MS_DRAVICK, her, 71, 65)
    him = {"h": pic.colour((34, 18, 6)), "H": pic.colour((46, 28, 12)),
           "k": pic.colour((24, 12, 4)), "n": pic.colour((20, 10, 4)),
           "s": pic.colour((63, 44, 32)), "e": pic.colour((6, 4, 4)),
           "T": pic.colour((18, 40, 14)), "t": pic.colour((10, 30, 10)),
           "p": pic.colour((36, 22, 10)), "l": pic.colour((14, 8, 2)),
           "b": pic.colour((14, 14, 36)), "o": pic.colour((20, 10, 4))}
    sc.figure(pic, DRAVICK, him, 140, 70)


def thought(pic):
    """Ms. Dravick's bubble with a question mark: she has lost her memory."""
    white = pic.colour((63, 63, 63))
    rim = pic.colour((30, 30, 44))
    for box in [(82, 59, 84, 61), (86, 53, 89, 56)]:
        pic.paint(cv.grow_round(sc.ellipse(box)), cv.flat(rim))
        pic.paint(sc.ellipse(box), cv.flat(white))
    bubble = sc.ellipse((88, 34, 108, 52))
    pic.paint(cv.grow_round(bubble), cv.flat(rim))
    pic.paint(bubble, cv.flat(white))
    mark = [
        ".qqq.",
        "q...q",
        "....q",
        "...q.",
        "..q..",
        "..q..",
        ".....",
        "..q..",
    ]
    sc.figure(pic, mark, {"q": pic.colour((40, 12, 36))}, 96, 39)


def rule(pic):
    gold = pic.ramp([(63, 56, 30), (44, 26, 6)], 3)
    pic.draw.line((0, ART_BOTTOM - 2, 319, ART_BOTTOM - 2), fill=gold[0])
    pic.draw.line((0, ART_BOTTOM - 1, 319, ART_BOTTOM - 1), fill=gold[1])
    pic.draw.line((0, ART_BOTTOM, 319, ART_BOTTOM), fill=gold[-1])


def make():
    pic = cv.Picture()
    pic.set_entry(1, TEXT)
    sky(pic)
    mountains(pic)
    land(pic)
    path(pic)
    trees(pic)
    cottage(pic)
    people(pic)
    thought(pic)
    rule(pic)
    # Below the scene the screen is black, for the text.
    pic.draw.rectangle((0, ART_BOTTOM + 1, 319, 199), fill=0)
    return pic

