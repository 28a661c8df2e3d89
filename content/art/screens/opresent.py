# SPDX-License-Identifier: GPL-3.0-or-later
"""The studio's card: the Vexley Software emblem, a faceted V in a gold ring,
over a glowing floor grid, and "presents"."""

import canvas as cv
import fonts
import scenery as sc

HORIZON = 146
VANISH = (160, 112)


def backdrop(pic):
    glow = pic.ramp([(10, 10, 30), (5, 5, 18), (2, 2, 9), (0, 0, 0)], 40)
    pic.fill(cv.radial(glow, 160, 66, 170, squash=0.7))


def floor(pic):
    """A floor of light lines running to the horizon, fading with distance."""
    base = pic.ramp([(0, 0, 0), (4, 2, 12)], 4)
    pic.paint(sc.polygon([(0, HORIZON), (319, HORIZON), (319, 199), (0, 199)]),
              cv.vertical(base, HORIZON, 200))
    lines = pic.ramp([(8, 4, 20), (24, 10, 40), (44, 20, 56)], 8)
    vx, vy = VANISH
    # Rails from the vanishing point, clipped to the floor.
    for k in range(-14, 15):
        bottom = (160 + k * 34, 200)
        t0 = (HORIZON - vy) / (bottom[1] - vy)
        start = (vx + (bottom[0] - vx) * t0, HORIZON)
        m = cv.drawn(lambda d, s=start, b=bottom: d.line([s, b], fill=255))
        pic.paint(m, cv.vertical(lines, HORIZON, 200))
    # Cross lines spaced as a floor seen in perspective.
    z, last = 1.0, None
    while True:
        y = HORIZON + 60 / z
        if last is not None and last - y < 3:
            break
        if y < 200:
            m = cv.drawn(lambda d, yy=int(y): d.line([(0, yy), (319, yy)], fill=255))
            pic.paint(m, cv.vertical(lines, HORIZON, 200))
        last = y
        z += 0.7
    haze = pic.ramp([(12, 6, 24), (40, 20, 54), (12, 6, 24)], 5)
    pic.paint(sc.polygon([(0, HORIZON - 1), (319, HORIZON - 1), (319, HORIZON + 3),
                          (0, HORIZON + 3)]), cv.vertical(haze, HORIZON - 1, HORIZON + 3))


def ring(pic, cx, cy, r):
    outer = sc.ellipse((cx - r, cy - r, cx + r, cy + r))
    inner = sc.ellipse((cx - r + 5, cy - r + 5, cx + r - 5, cy + r - 5))
    band = cv.minus(outer, inner)
    gold = pic.ramp([(63, 62, 40), (63, 48, 12), (44, 24, 2), (24, 10, 0), (54, 36, 8)], 14)
    pic.paint(cv.grow_round(band), cv.flat(pic.colour((6, 3, 2))))
    pic.paint(band, cv.vertical(gold, cy - r, cy + r))
    pic.paint(cv.minus(band, cv.shifted(band, 1, 1)), cv.flat(pic.colour((63, 63, 52))))
    inside = cv.minus(inner, cv.shrink(inner, 1))
    pic.paint(inside, cv.flat(pic.colour((10, 5, 2))))
    # The disc inside the ring: a dark blue field, lit from the upper left.
    disc = pic.ramp([(10, 14, 38), (4, 6, 22), (1, 2, 10)], 10)
    pic.paint(cv.shrink(inner, 1), cv.sphere(disc, cx, cy, r - 6, light=(-0.5, -0.6)))


def emblem(pic, cx, cy):
    """The V: two arms, each cut into a light facet and a dark facet like a gem."""
    top, bottom, arm = cy - 24, cy + 28, 14
    lx0, rx1 = cx - 32, cx + 32
    left_arm = [(lx0, top), (lx0 + arm, top), (cx, bottom - 18), (cx, bottom)]
    right_arm = [(rx1 - arm, top), (rx1, top), (cx, bottom), (cx, bottom - 18)]
    shape = sc.polygon([(lx0, top), (lx0 + arm, top), (cx, bottom - 18),
                        (rx1 - arm, top), (rx1, top), (cx, bottom)])
    pic.paint(cv.grow_round(shape, 2), cv.flat(pic.colour((2, 2, 6))))
    pic.paint(cv.grow_round(shape, 1), cv.flat(pic.colour((30, 40, 60))))
    light = pic.ramp([(63, 63, 63), (40, 52, 63), (18, 30, 56)], 10)
    dark = pic.ramp([(26, 36, 60), (10, 16, 42), (4, 6, 24)], 10)
    mid = lambda a, b: ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    # Each arm is split along its length; the left facets face the light.
    for (a, b, c, d), lit_first in ((left_arm, True), (right_arm, False)):
        m1, m2 = mid(a, b), mid(c, d)
        first = sc.polygon([a, m1, m2, d])
        second = sc.polygon([m1, b, c, m2])
        pic.paint(first, cv.vertical(light if lit_first else dark, top, bottom))
        pic.paint(second, cv.vertical(dark if lit_first else light, top, bottom))
    white = pic.colour((63, 63, 63))
    sc.sparkle(pic, lx0 + 4, top + 2, 5, white, pic.colour((44, 54, 63)),
               pic.colour((24, 34, 56)))


def wordmark(pic):
    face = fonts.outline_font(fonts.URW + "URWGothic-Demi.otf", 34)
    word = fonts.type_mask(face, "VEXLEY", tracking=3)
    x, y = cv.centred_x(word), 90
    chrome = pic.ramp([(50, 58, 63), (63, 63, 63), (30, 42, 63), (12, 18, 44)], 10)
    earth = pic.ramp([(20, 10, 6), (52, 34, 18), (63, 54, 36)], 8)
    h = word.height

    def shade(px, py):
        t = (py - y) / h
        if t < 0.52:
            return cv.pick(chrome, t / 0.52, px, py, False)
        return cv.pick(earth, (t - 0.52) / 0.48, px, py, False)

    sc.lettering(pic, cv.placed(word, x, y), shade,
                 outline=[pic.colour((4, 6, 18)), pic.colour((0, 0, 0))],
                 shadow=None, light=pic.colour((63, 63, 63)))
    small = fonts.ConsoleFont("Lat15-TerminusBold16.psf.gz")
    soft = small.mask("SOFTWARE", spacing=4)
    sx, sy = cv.centred_x(soft), y + h + 6
    pic.paint(cv.placed(soft, sx, sy), cv.vertical(pic.ramp([(63, 56, 30), (56, 36, 8)], 6),
                                                    sy, sy + 14))
    rule = pic.ramp([(56, 40, 12), (20, 10, 2)], 6)
    for x0, x1 in ((sx - 58, sx - 10), (sx + soft.width + 10, sx + soft.width + 58)):
        m = sc.line_mask([(x0, sy + 7), (x1, sy + 7)])
        centre = x1 if x0 < sx else x0
        pic.paint(m, lambda px, py, c=centre: cv.pick(rule, abs(px - c) / 48, px, py, False))


def presents(pic):
    face = fonts.outline_font(fonts.URW + "Z003-MediumItalic.otf", 26)
    word = fonts.type_mask(face, "presents", threshold=110)
    x, y = cv.centred_x(word), 164
    glyphs = cv.placed(word, x, y)
    pic.paint(cv.grow(glyphs, 1), cv.flat(pic.colour((0, 0, 0))))
    warm = pic.ramp([(63, 60, 46), (60, 46, 24)], 5)
    pic.paint(glyphs, cv.vertical(warm, y, y + word.height))


def make():
    pic = cv.Picture()
    backdrop(pic)
    floor(pic)
    ring(pic, 160, 45, 37)
    emblem(pic, 160, 45)
    wordmark(pic)
    presents(pic)
    return pic
