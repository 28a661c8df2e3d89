# SPDX-License-Identifier: GPL-3.0-or-later
"""Title: "Dravick 2" in gold over the lands of the quest at dusk: the Land of Ice
to the left, a fire mountain to the right, the hero on a crag in front."""

import canvas as cv
import fonts
import scenery as sc

HORIZON = 132


def sky(pic):
    ramp = pic.ramp([(1, 1, 7), (5, 3, 18), (18, 7, 28), (40, 14, 24), (58, 30, 16),
                     (63, 48, 22)], 44)
    pic.fill(cv.vertical(ramp, 0, HORIZON, dither=True))
    dim = pic.ramp([(18, 18, 30), (44, 44, 56), (63, 63, 63)], 5)
    sc.stars(pic, 7, 90, (0, 0, cv.W, 70), dim)


def sun(pic):
    glow = pic.ramp([(63, 63, 50), (63, 56, 34), (63, 46, 24)], 5)
    pic.paint(sc.ellipse((148, 106, 178, 136)), cv.radial(glow, 163, 121, 15))


def far_range(pic):
    pts = sc.ridge(11, -4, 324, 110, 112, 6, peaks=[(70, 104), (150, 121), (176, 122),
                                                    (214, 106)])
    ramp = pic.ramp([(34, 16, 32), (22, 10, 26)], 8)
    pic.paint(sc.ridge_mask(pts), cv.vertical(ramp, 100, HORIZON + 6))


def peak(pic, seed, apex, left, right, snow, colours):
    """One mountain: a shaded left face, a right face lit by the low sun, and a cap
    of snow with a jagged lower edge."""
    ax, ay = apex
    left_edge = sc.ridge(seed, left[0], ax, left[1], ay, 3, steps=3)
    right_edge = sc.ridge(seed + 1, ax, right[0], ay, right[1], 3, steps=3)
    outline = left_edge + right_edge[1:]
    body = sc.ridge_mask(outline, bottom=max(left[1], right[1]) + 1)
    split_foot = (ax + (right[0] - ax) * 0.25, max(left[1], right[1]))
    crease = sc.ridge(seed + 2, ax, split_foot[0], ay, split_foot[1], 4, steps=3)
    lit_face = sc.polygon(crease + list(reversed(right_edge)))
    shade, lit, snow_shade, snow_lit = colours
    pic.paint(body, cv.vertical(shade, ay, split_foot[1]))
    pic.paint(lit_face, cv.vertical(lit, ay, split_foot[1]))
    zig = []
    for n, x in enumerate(range(left[0], right[0] + 1, 4)):
        zig.append((x, ay + snow + 0.45 * abs(x - ax) + (3 if n % 2 else -2)))
    cap = sc.polygon([(left[0], 0), (right[0], 0)] + list(reversed(zig)))
    cap = cv.both(body, cap)
    pic.paint(cap, cv.flat(snow_shade[0]))
    pic.paint(cv.both(cap, lit_face), cv.flat(snow_lit[0]))
    ridge_line = sc.line_mask(right_edge[:len(right_edge) // 3], 1)
    pic.paint(cv.both(ridge_line, cap), cv.flat(snow_lit[-1]))


def ice_peaks(pic):
    far = (pic.ramp([(16, 16, 36), (14, 12, 32)], 4), pic.ramp([(30, 26, 46), (26, 20, 40)], 4),
           [pic.colour((34, 38, 56))], [pic.colour((56, 50, 56)), pic.colour((60, 56, 60))])
    near = (pic.ramp([(12, 14, 32), (8, 8, 22)], 6), pic.ramp([(30, 30, 50), (20, 18, 38)], 6),
            [pic.colour((28, 34, 54))], [pic.colour((62, 58, 58)), pic.colour((63, 63, 63))])
    peak(pic, 30, (96, 86), (56, 128), (146, 128), 10, far)
    peak(pic, 40, (28, 74), (-20, 128), (84, 128), 12, near)
    peak(pic, 50, (70, 92), (40, 130), (118, 130), 8, near)


def fire_mountain(pic):
    left = sc.ridge(5, 170, 246, 134, 90, 4, steps=4)
    right = sc.ridge(6, 268, 330, 90, 120, 4, steps=4)
    crater = [(246, 90), (250, 92), (257, 93), (264, 92), (268, 90)]
    pts = left + crater + right
    body = sc.ridge_mask(pts)
    rock = pic.ramp([(28, 10, 14), (14, 5, 10), (7, 3, 7)], 10)
    pic.paint(body, cv.horizontal(rock, 330, 180))
    lava = pic.ramp([(63, 62, 36), (63, 48, 10), (63, 24, 0), (44, 6, 0)], 8)
    # Glowing crater rim and lava running down both flanks.
    pic.paint(sc.ellipse((246, 87, 268, 95)), cv.radial(lava, 257, 91, 12))
    for path in ([(250, 93), (246, 100), (240, 108), (236, 118), (226, 128), (220, 134)],
                 [(262, 93), (266, 104), (272, 112), (274, 122), (282, 134)]):
        pic.paint(sc.line_mask(path, 2), cv.vertical(lava, 90, 140))
    smoke = pic.ramp([(26, 14, 20), (18, 10, 18)], 3)
    for n, (x, y, r) in enumerate([(259, 80, 6), (263, 70, 8), (270, 58, 9), (280, 48, 10)]):
        pic.paint(sc.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8)), cv.flat(smoke[n % 3]))


def ground(pic):
    pts = sc.ridge(21, -4, 324, 138, 136, 3, steps=5)
    ramp = pic.ramp([(16, 8, 14), (8, 5, 9), (3, 2, 4)], 10)
    pic.paint(sc.ridge_mask(pts), cv.vertical(ramp, 130, 200))


def crag(pic):
    pts = [(0, 146), (10, 138), (24, 131), (34, 129), (62, 129), (72, 134), (84, 148),
           (98, 168), (112, 200), (0, 200)]
    rock = pic.ramp([(12, 7, 11), (4, 3, 5)], 5)
    pic.paint(sc.polygon(pts), cv.vertical(rock, 130, 200))
    edge = pic.colour((38, 18, 18))
    pic.paint(cv.minus(sc.polygon(pts), cv.shifted(sc.polygon(pts), -1, 1)), cv.flat(edge))


def road(pic):
    path = sc.polygon([(154, 137), (170, 137), (236, 200), (92, 200)])
    ramp = pic.ramp([(44, 26, 20), (26, 13, 15), (13, 7, 11)], 9)
    pic.paint(path, cv.vertical(ramp, 136, 200))
    # The sun's light lying on the road.
    glint = pic.ramp([(60, 44, 28), (46, 28, 20)], 3)
    pic.paint(sc.polygon([(160, 137), (164, 137), (172, 160), (154, 160)]),
              cv.vertical(glint, 137, 160))


def boulders(pic):
    ramp = pic.ramp([(50, 34, 30), (32, 20, 24), (14, 8, 12), (5, 3, 6)], 10)
    for cx, cy, r in [(246, 172, 9), (262, 178, 6), (124, 150, 4), (204, 152, 5),
                      (78, 178, 6), (302, 160, 7)]:
        pic.paint(sc.ellipse((cx - r, cy - r * 0.8, cx + r, cy + r * 0.8)),
                  cv.sphere(ramp, cx, cy, r, light=(0.2, -0.8)))


def nuggets(pic):
    gold = pic.ramp([(63, 63, 44), (63, 52, 12), (50, 30, 4), (30, 14, 0)], 6)
    white = pic.colour((63, 63, 63))
    pale = pic.colour((63, 60, 40))
    for cx, cy, r in [(150, 186, 3), (188, 176, 2), (170, 158, 2), (132, 166, 2),
                      (212, 192, 3)]:
        pic.paint(sc.ellipse((cx - r, cy - r * 0.7, cx + r, cy + r * 0.7)),
                  cv.sphere(gold, cx, cy, r, light=(0.3, -0.8)))
        sc.sparkle(pic, cx + 1, cy - 2, 2 if r > 2 else 1, white, pale)


def ruin(pic):
    """A broken brick wall, the fourth land, at the right of the road: whole bricks
    only, so its broken top steps like a real wall's."""
    body = pic.ramp([(36, 14, 10), (26, 9, 8), (16, 5, 6)], 6)
    top_lit = pic.colour((50, 24, 16))
    mortar = pic.colour((7, 3, 6))
    # Courses standing in each 6-pixel column, left to right.
    heights = [2, 3, 5, 6, 8, 9, 8, 11, 12, 11, 14, 14]
    x0 = 248
    laid = set()
    for course in range(max(heights)):
        y1 = 199 - course * 6
        shift = 0 if course % 2 else 6
        for bx in range(x0 - shift, cv.W, 12):
            cols = [(bx - x0) // 6, (bx - x0) // 6 + 1]
            cols = [min(c, len(heights) - 1) for c in cols]
            if any(c < 0 or heights[c] <= course for c in cols):
                continue
            # A brick rests on the two bricks under it, or it would float; the wall
            # goes on beyond the right edge of the picture.
            below = {(course - 1, bx - 6), (course - 1, bx + 6)}
            if course and not all(b in laid or b[1] + 11 >= cv.W for b in below):
                continue
            laid.add((course, bx))
            box = (bx, y1 - 5, bx + 11, y1)
            pic.draw.rectangle(box, fill=mortar)
            inner = cv.drawn(lambda d: d.rectangle((bx + 1, y1 - 4, bx + 10, y1 - 1), fill=255))
            pic.paint(inner, cv.vertical(body, 130, 200))
            pic.draw.line((bx + 1, y1 - 4, bx + 10, y1 - 4), fill=top_lit)


# The hero seen from behind on the crag, looking out over the lands: hat and pack.
HERO = [
    ".......hhh.......",
    "......hHhhh......",
    "......hHhhhh.....",
    "...kkkkkkkkkkk...",
    "....rrrrrrrrr....",
    "......nnnnn......",
    "......nsssn......",
    "....TTpppppTT....",
    "...TTpPPPPPpTT...",
    "...TtpPPPPPptT...",
    "..sTtpPPPPPpttS..",
    "..sTtpppppppttS..",
    "..s.tpppppppt.S..",
    "....Ttttttttt....",
    "....Ttttttttt....",
    "....lllllllll....",
    "....Bbbb.bbbb....",
    "....Bbbb.bbbb....",
    "....Bbb...bbb....",
    "....Bbb...bbb....",
    "...ooo....ooo....",
    "...ooo....ooo....",
]


def hero(pic):
    legend = {"h": pic.colour((30, 16, 6)), "H": pic.colour((42, 24, 10)),
              "k": pic.colour((22, 11, 4)), "r": pic.colour((12, 6, 2)),
              "n": pic.colour((16, 8, 4)), "s": pic.colour((40, 24, 18)),
              "S": pic.colour((54, 34, 24)),
              "T": pic.colour((16, 34, 14)), "t": pic.colour((8, 20, 8)),
              "p": pic.colour((28, 16, 6)), "P": pic.colour((36, 22, 10)),
              "l": pic.colour((10, 6, 2)),
              "B": pic.colour((16, 16, 34)), "b": pic.colour((8, 8, 22)),
              "o": pic.colour((14, 8, 4))}
    x, y = 39, 129 - len(HERO)
    sc.figure(pic, HERO, legend, x, y)
    # The sunset lights the hat and shoulders from beyond him.
    body = sc.figure_mask(HERO, x, y)
    rim = cv.minus(body, cv.shifted(body, 0, 1))
    pic.paint(rim, cv.flat(pic.colour((60, 38, 20))))


def title(pic):
    face = fonts.outline_font(fonts.URW + "URWBookman-Demi.otf", 50)
    word = fonts.type_mask(face, "DRAVICK")
    two = fonts.type_mask(fonts.outline_font(fonts.URW + "URWBookman-Demi.otf", 74), "2")
    gap = 8
    x = (cv.W - word.width - gap - two.width) // 2
    y = 22
    glyphs = cv.placed(word, x, y)
    h = word.height
    gold = pic.ramp([(63, 63, 44), (63, 56, 18), (60, 40, 6), (46, 24, 2)], 12)
    gold_low = pic.ramp([(63, 50, 16), (52, 30, 4), (34, 14, 0)], 8)

    def chrome(px, py):
        t = (py - y) / h
        if t < 0.55:
            return cv.pick(gold, t / 0.55, px, py, False)
        return cv.pick(gold_low, (t - 0.55) / 0.45, px, py, False)

    dark = pic.colour((22, 8, 0))
    sc.lettering(pic, glyphs, chrome, outline=[dark, pic.colour((4, 2, 2))],
                 shadow=pic.colour((2, 1, 3)), shadow_offset=(3, 3),
                 light=pic.colour((63, 63, 54)))
    tx, ty = x + word.width + gap, y + h - two.height + 14
    fire = pic.ramp([(63, 63, 40), (63, 44, 8), (63, 20, 0), (44, 4, 0)], 12)
    sc.lettering(pic, cv.placed(two, tx, ty), cv.vertical(fire, ty, ty + two.height),
                 outline=[pic.colour((20, 2, 0)), pic.colour((4, 1, 1))],
                 shadow=pic.colour((2, 1, 3)), shadow_offset=(3, 3),
                 light=pic.colour((63, 63, 50)))


def credit(pic):
    small = fonts.ConsoleFont("Lat15-TerminusBold14.psf.gz")
    text = small.mask("Vexley Software")
    x = 8
    pic.paint(cv.placed(text, x + 1, 185), cv.flat(pic.colour((1, 1, 1))))
    pic.paint(cv.placed(text, x, 184), cv.flat(pic.colour((46, 32, 22))))


def make():
    pic = cv.Picture()
    sky(pic)
    sun(pic)
    far_range(pic)
    ice_peaks(pic)
    fire_mountain(pic)
    ground(pic)
    road(pic)
    boulders(pic)
    nuggets(pic)
    ruin(pic)
    crag(pic)
    hero(pic)
    title(pic)
    credit(pic)
    return pic
