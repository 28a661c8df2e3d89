# SPDX-License-Identifier: GPL-3.0-or-later
"""A 320x200 picture with a palette of its own, and the tools to paint it:
colour ramps, masks, gradients with a light ordered dither, outlines and shadows."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import vga

W, H = 320, 200

# 4x4 ordered-dither thresholds, spread over 0..1.
_BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
BAYER = [[(v + 0.5) / 16 for v in row] for row in _BAYER]


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


class Picture:
    def __init__(self):
        self.colours = [(0, 0, 0)]  # entry 0 stays black: the game clears with it
        self.img = Image.new("P", (W, H), 0)
        self.px = self.img.load()
        self.draw = ImageDraw.Draw(self.img)

    # --- palette -------------------------------------------------------------
    def colour(self, rgb):
        rgb = tuple(int(v) for v in rgb)
        if any(not 0 <= v <= 63 for v in rgb):
            raise ValueError(f"6-bit colour out of range: {rgb}")
        if rgb in self.colours:
            return self.colours.index(rgb)
        if len(self.colours) == 256:
            raise ValueError("palette full")
        self.colours.append(rgb)
        return len(self.colours) - 1

    def set_entry(self, index, rgb):
        """Puts a colour at a fixed entry (the story's text colour is entry 1)."""
        while len(self.colours) <= index:
            self.colours.append((0, 0, 0))
        self.colours[index] = tuple(rgb)
        return index

    def ramp(self, stops, n):
        """n colours running through the stops (6-bit colours) at even spacing;
        equal neighbours are merged, so a ramp never holds two identical steps."""
        out = []
        for i in range(n):
            t = i / (n - 1) * (len(stops) - 1)
            k = min(int(t), len(stops) - 2)
            c = self.colour(mix(stops[k], stops[k + 1], t - k))
            if not out or out[-1] != c:
                out.append(c)
        return out

    # --- painting ----------------------------------------------------------------
    def paint(self, mask, shader, at=(0, 0)):
        """Sets every pixel under the mask (a mode "L" image placed at `at`) to
        shader(x, y), a palette index."""
        mp = mask.load()
        ox, oy = at
        for my in range(mask.height):
            y = oy + my
            if not 0 <= y < H:
                continue
            for mx in range(mask.width):
                x = ox + mx
                if 0 <= x < W and mp[mx, my] >= 128:
                    self.px[x, y] = shader(x, y)

    def fill(self, shader):
        for y in range(H):
            for x in range(W):
                self.px[x, y] = shader(x, y)

    def image(self):
        img = self.img.copy()
        img.putpalette(vga.png_palette(self.colours))
        return img


# --- masks -------------------------------------------------------------------------
def mask(size=(W, H)):
    return Image.new("L", size, 0)


def drawn(fn, size=(W, H)):
    """A mask made by fn(ImageDraw) drawing in 255."""
    m = mask(size)
    fn(ImageDraw.Draw(m))
    return m


def grow(m, r=1):
    """The mask widened by r pixels in every direction (a square pen)."""
    for _ in range(r):
        m = m.filter(ImageFilter.MaxFilter(3))
    return m


def grow_round(m, r=1):
    """Widened by r pixels with the corners left out (a plus-shaped pen)."""
    for _ in range(r):
        a = ImageChops.offset(m, 1, 0)
        b = ImageChops.offset(m, -1, 0)
        c = ImageChops.offset(m, 0, 1)
        d = ImageChops.offset(m, 0, -1)
        m = ImageChops.lighter(ImageChops.lighter(m, a), ImageChops.lighter(b, ImageChops.lighter(c, d)))
    return m


def shrink(m, r=1):
    for _ in range(r):
        m = m.filter(ImageFilter.MinFilter(3))
    return m


def minus(a, b):
    return ImageChops.subtract(a, b)


def both(a, b):
    """Where both masks are set."""
    return ImageChops.darker(a, b)


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def shifted(m, dx, dy):
    out = mask(m.size)
    out.paste(m, (dx, dy))
    return out


def placed(piece, x, y, size=(W, H)):
    """A cropped mask (lettering, say) put at (x, y) on a full-size mask."""
    out = mask(size)
    out.paste(piece, (x, y))
    return out


def centred_x(piece, width=W):
    return (width - piece.width) // 2


# --- shaders -------------------------------------------------------------------------
def pick(ramp, t, x, y, dither):
    """The ramp entry for t in 0..1; with dither, pixels between two entries are
    shared out by the ordered pattern instead of banding."""
    t = min(max(t, 0.0), 1.0) * (len(ramp) - 1)
    k = int(t)
    if k >= len(ramp) - 1:
        return ramp[-1]
    if dither:
        return ramp[k + 1] if t - k > BAYER[y & 3][x & 3] else ramp[k]
    return ramp[int(round(t))]


def flat(index):
    return lambda x, y: index


def vertical(ramp, y0, y1, dither=False):
    span = max(1e-6, y1 - y0)
    return lambda x, y: pick(ramp, (y - y0) / span, x, y, dither)


def horizontal(ramp, x0, x1, dither=False):
    span = max(1e-6, x1 - x0)
    return lambda x, y: pick(ramp, (x - x0) / span, x, y, dither)


def radial(ramp, cx, cy, r, dither=False, squash=1.0):
    """Ramp from the centre outwards; squash < 1 stretches it sideways."""
    return lambda x, y: pick(ramp, math.hypot(x - cx, (y - cy) / squash) / r, x, y, dither)


def sphere(ramp, cx, cy, r, light=(-0.55, -0.65), dither=False):
    """A ball lit from `light` (a direction in the picture plane): ramp runs from
    the lit side (first entry) to the shadow (last entry)."""
    lx, ly = light
    lz = math.sqrt(max(0.0, 1 - lx * lx - ly * ly))

    def shade(x, y):
        nx, ny = (x - cx) / r, (y - cy) / r
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        lit = max(0.0, nx * lx + ny * ly + nz * lz)
        return pick(ramp, 1 - lit, x, y, dither)

    return shade
