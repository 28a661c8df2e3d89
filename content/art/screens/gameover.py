# SPDX-License-Identifier: GPL-3.0-or-later
"""Game over: the ogre of the brick levels looms out of the dark, and all that is
left of Dravick is his hat and a few spilled nuggets."""

import canvas as cv
import fonts
import scenery as sc

FLOOR = 150


def backdrop(pic):
    glow = pic.ramp([(26, 3, 3), (14, 1, 2), (6, 0, 1), (0, 0, 0)], 26)
    pic.fill(cv.radial(glow, 160, 120, 190, squash=0.6))
    # A stone floor catching the red light, rows of slabs in perspective.
    slab = pic.ramp([(22, 6, 6), (12, 3, 4), (5, 1, 2)], 10)
    joint = pic.colour((3, 0, 1))
    floor = sc.polygon([(0, FLOOR), (319, FLOOR), (319, 199), (0, 199)])

    def stone(x, y):
        depth = (y - FLOOR) / 50
        row = int((depth ** 0.7) * 7)
        edges = [FLOOR + 50 * (k / 7) ** (1 / 0.7) for k in range(1, 8)]
        if any(abs(y - e) < 0.5 for e in edges):
            return joint
        width = 18 + row * 10
        if int((x - 160) / width + (0.5 if row % 2 else 0) + 100) != int(
                (x - 159) / width + (0.5 if row % 2 else 0) + 100):
            return joint
        return cv.pick(slab, abs(x - 160) / 200 + (1 - depth) * 0.45, x, y, False)

    pic.paint(floor, stone)


def ogre(pic):
    cx, cy = 160, 58
    skin = pic.ramp([(30, 38, 14), (18, 26, 9), (9, 13, 6), (3, 4, 3)], 24)
    rim = pic.colour((52, 14, 8))
    horn = pic.ramp([(50, 44, 34), (30, 24, 18), (12, 8, 8)], 8)
    for side in (-1, 1):
        pts = [(cx + side * 40, cy - 14), (cx + side * 62, cy - 30), (cx + side * 70, cy - 52),
               (cx + side * 64, cy - 44), (cx + side * 52, cy - 34), (cx + side * 34, cy - 26)]
        pic.paint(sc.polygon(pts), cv.vertical(horn, cy - 52, cy - 14))
    # Ears, then the head, lit from below by the red glow.
    for side in (-1, 1):
        ear = sc.polygon([(cx + side * 44, cy - 6), (cx + side * 66, cy - 14),
                          (cx + side * 48, cy + 8)])
        pic.paint(ear, cv.flat(skin[-3]))
    head = sc.ellipse((cx - 48, cy - 44, cx + 48, cy + 44))
    jaw = sc.ellipse((cx - 54, cy - 8, cx + 54, cy + 52))
    shape = cv.union(head, jaw)
    pic.paint(shape, cv.sphere(skin, cx - 6, cy + 12, 62, light=(-0.25, 0.7)))
    pic.paint(cv.minus(shape, cv.shifted(shape, 0, -1)), cv.flat(rim))
    # A heavy brow over glowing eyes.
    brow = sc.polygon([(cx - 40, cy - 18), (cx - 8, cy - 8), (cx, cy - 12), (cx + 8, cy - 8),
                       (cx + 40, cy - 18), (cx + 38, cy - 10), (cx + 6, cy - 2), (cx - 6, cy - 2),
                       (cx - 38, cy - 10)])
    pic.paint(brow, cv.flat(skin[-1]))
    glow = pic.ramp([(63, 63, 40), (63, 48, 4), (50, 20, 0)], 6)
    pupil = pic.colour((12, 2, 0))
    for side in (-1, 1):
        ex = cx + side * 22
        pic.paint(sc.ellipse((ex - 9, cy - 8, ex + 9, cy + 4)), cv.radial(glow, ex, cy - 2, 10))
        pic.draw.rectangle((ex - 1, cy - 7, ex + 1, cy + 3), fill=pupil)
    # Nostrils and the open, fanged mouth.
    for side in (-1, 1):
        pic.paint(sc.ellipse((cx + side * 8 - 3, cy + 10, cx + side * 8 + 3, cy + 14)),
                  cv.flat(skin[-1]))
    mouth = sc.ellipse((cx - 34, cy + 20, cx + 34, cy + 46))
    inner = pic.ramp([(36, 4, 6), (14, 0, 2)], 5)
    pic.paint(mouth, cv.vertical(inner, cy + 20, cy + 46))
    tooth = pic.ramp([(63, 60, 50), (44, 38, 30)], 3)
    for x in (-24, -12, 12, 24):
        fang = sc.polygon([(cx + x - 5, cy + 22), (cx + x + 5, cy + 22), (cx + x, cy + 34)])
        pic.paint(fang, cv.vertical(tooth, cy + 22, cy + 34))
    for x in (-18, 18):
        fang = sc.polygon([(cx + x - 4, cy + 46), (cx + x + 4, cy + 46), (cx + x, cy + 37)])
        pic.paint(fang, cv.vertical(tooth, cy + 37, cy + 46))


def title(pic):
    face = fonts.outline_font(fonts.URW + "URWBookman-Demi.otf", 40)
    word = fonts.type_mask(face, "GAME OVER")
    x, y = cv.centred_x(word), 112
    metal = pic.ramp([(63, 52, 44), (63, 24, 14), (44, 4, 2), (20, 0, 0)], 12)
    metal_low = pic.ramp([(54, 12, 6), (34, 2, 2), (16, 0, 0)], 6)
    h = word.height

    def shade(px, py):
        t = (py - y) / h
        if t < 0.5:
            return cv.pick(metal, t / 0.5, px, py, False)
        return cv.pick(metal_low, (t - 0.5) / 0.5, px, py, False)

    sc.lettering(pic, cv.placed(word, x, y), shade,
                 outline=[pic.colour((8, 0, 0)), pic.colour((0, 0, 0))],
                 shadow=pic.colour((0, 0, 0)), shadow_offset=(3, 3),
                 light=pic.colour((63, 58, 52)))


def hat(pic, cx, cy):
    """Dravick's hat, left lying on the floor: a brim seen from the side and the
    crown with its dent and band, lit by the glow behind it."""
    felt = pic.ramp([(48, 26, 12), (34, 17, 7), (20, 9, 4), (8, 3, 2)], 10)
    shadow = sc.ellipse((cx - 26, cy + 2, cx + 28, cy + 10))
    pic.paint(shadow, cv.flat(pic.colour((2, 0, 0))))
    brim = sc.ellipse((cx - 24, cy - 4, cx + 24, cy + 7))
    pic.paint(brim, cv.vertical(felt, cy - 6, cy + 8))
    crown = sc.polygon([(cx - 13, cy + 1), (cx - 12, cy - 12), (cx - 6, cy - 15), (cx, cy - 12),
                        (cx + 6, cy - 15), (cx + 12, cy - 12), (cx + 13, cy + 1)])
    pic.paint(crown, cv.horizontal(felt, cx - 16, cx + 20))
    pic.paint(cv.minus(crown, cv.shifted(crown, 0, 1)), cv.flat(felt[0]))
    band = sc.polygon([(cx - 13, cy - 3), (cx + 13, cy - 3), (cx + 13, cy + 1), (cx - 13, cy + 1)])
    pic.paint(band, cv.flat(pic.colour((10, 3, 2))))
    pic.paint(cv.minus(brim, cv.shifted(brim, 0, -1)), cv.flat(felt[-1]))


def remains(pic):
    hat(pic, 160, 180)
    gold = pic.ramp([(63, 60, 40), (63, 44, 10), (44, 22, 2), (20, 8, 0)], 6)
    white = pic.colour((63, 63, 56))
    for cx, cy, r in [(122, 186, 3), (198, 190, 3), (208, 181, 2), (112, 193, 2),
                      (136, 194, 2)]:
        pic.paint(sc.ellipse((cx - r, cy - r * 0.7, cx + r, cy + r * 0.7)),
                  cv.sphere(gold, cx, cy, r, light=(0.2, -0.8)))
        pic.px[cx - 1, cy - 1] = white


def make():
    pic = cv.Picture()
    backdrop(pic)
    ogre(pic)
    title(pic)
    remains(pic)
    return pic
