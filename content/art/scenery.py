# SPDX-License-Identifier: GPL-3.0-or-later
"""Pieces of scenery shared by the pictures: ridges, stars, lettering effects and
figures drawn as rows of letters."""

import random

import canvas as cv


def ridge(seed, x0, x1, y_left, y_right, rough, steps=6, peaks=()):
    """A mountain ridge from x0 to x1 as a list of (x, y), made by midpoint
    displacement from a fixed seed, so every run draws the same skyline.
    `peaks` are (x, y) points the ridge must pass through."""
    rng = random.Random(seed)
    pts = [(x0, y_left)] + sorted(peaks) + [(x1, y_right)]
    for step in range(steps):
        out = [pts[0]]
        amp = rough / (1.8 ** step)
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            mx = (ax + bx) / 2
            my = (ay + by) / 2 + rng.uniform(-amp, amp)
            out += [(mx, my), (bx, by)]
        pts = out
    return pts


def ridge_mask(points, bottom=cv.H):
    poly = [(points[0][0], bottom)] + points + [(points[-1][0], bottom)]
    return cv.drawn(lambda d: d.polygon(poly, fill=255))


def stars(pic, seed, count, box, colours):
    """Scattered stars: most one pixel, the brightest with four short rays."""
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    for n in range(count):
        x, y = rng.randrange(x0, x1), rng.randrange(y0, y1)
        level = rng.random()
        if level > 0.93:
            pic.px[x, y] = colours[-1]
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < cv.W and 0 <= y + dy < cv.H:
                    pic.px[x + dx, y + dy] = colours[len(colours) // 2]
        else:
            pic.px[x, y] = colours[int(level * (len(colours) - 1))]


def sparkle(pic, x, y, arm, core, ray, tip=None):
    """A four-pointed glint: a bright core and fading arms."""
    pic.px[x, y] = core
    for d in range(1, arm + 1):
        c = ray if d < arm or tip is None else tip
        for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
            if 0 <= x + dx < cv.W and 0 <= y + dy < cv.H:
                pic.px[x + dx, y + dy] = c


def lettering(pic, glyphs, fill, outline=(), shadow=None, shadow_offset=(2, 2),
              light=None, dark=None):
    """Paints display lettering: a drop shadow, rings of outline colours (inner
    first), the letters filled by the shader `fill`, then a one-pixel bevel: `light`
    on the edges that face the top left, `dark` on those that face the bottom right."""
    rings = []
    inner = glyphs
    for _ in outline:
        outer = cv.grow_round(inner)
        rings.append(cv.minus(outer, inner))
        inner = outer
    if shadow is not None:
        pic.paint(cv.shifted(inner, *shadow_offset), cv.flat(shadow))
    for ring, colour in zip(rings, outline):
        pic.paint(ring, cv.flat(colour))
    pic.paint(glyphs, fill)
    if light is not None:
        pic.paint(cv.minus(glyphs, cv.shifted(glyphs, 1, 1)), cv.flat(light))
    if dark is not None:
        pic.paint(cv.minus(glyphs, cv.shifted(glyphs, -1, -1)), cv.flat(dark))
    return inner


def figure(pic, rows, legend, x, y):
    """Draws a figure given as rows of letters; '.' is left untouched."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                pic.px[x + dx, y + dy] = legend[ch]


def figure_mask(rows, x, y):
    m = cv.mask()
    px = m.load()
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                px[x + dx, y + dy] = 255
    return m


def polygon(points):
    return cv.drawn(lambda d: d.polygon(points, fill=255))


def ellipse(box):
    return cv.drawn(lambda d: d.ellipse(box, fill=255))


def line_mask(points, width=1):
    return cv.drawn(lambda d: d.line(points, fill=255, width=width))

