# SPDX-License-Identifier: GPL-3.0-or-later
"""The VGA's default 256-colour palette and the 6-bit to 8-bit level rule."""

_CGA = [
    (0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42),
    (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
    (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63),
    (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63),
]
_GREYS = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63]
# Each ring walks the hue circle blue -> magenta -> red -> yellow -> green -> cyan.
_RINGS = [
    (0, 16, 31, 47, 63), (31, 39, 47, 55, 63), (45, 49, 54, 58, 63),
    (0, 7, 14, 21, 28), (14, 17, 21, 24, 28), (20, 22, 24, 26, 28),
    (0, 4, 8, 12, 16), (8, 10, 12, 14, 16), (11, 12, 13, 15, 16),
]


def _build():
    pal = list(_CGA)
    pal += [(g, g, g) for g in _GREYS]
    for lo, a, b, c, hi in _RINGS:
        pal += [
            (lo, lo, hi), (a, lo, hi), (b, lo, hi), (c, lo, hi),
            (hi, lo, hi), (hi, lo, c), (hi, lo, b), (hi, lo, a),
            (hi, lo, lo), (hi, a, lo), (hi, b, lo), (hi, c, lo),
            (hi, hi, lo), (c, hi, lo), (b, hi, lo), (a, hi, lo),
            (lo, hi, lo), (lo, hi, a), (lo, hi, b), (lo, hi, c),
            (lo, hi, hi), (lo, c, hi), (lo, b, hi), (lo, a, hi),
        ]
    pal += [(0, 0, 0)] * 8
    assert len(pal) == 256
    return pal


DEFAULT = _build()


def to8(level):
    """A 6-bit DAC level as the 8-bit level the screen shows: round(level * 255 / 63).

    The game keeps the top 6 bits of an 8-bit level, and level // 4 of this value
    is the 6-bit level again, so a picture's colours survive the trip exactly."""
    if not 0 <= level <= 63:
        raise ValueError(f"6-bit level out of range: {level}")
    return (level * 255 + 31) // 63


def png_palette(colours6):
    """A flat 768-byte PNG palette from up to 256 colours of 6-bit levels."""
    if len(colours6) > 256:
        raise ValueError(f"{len(colours6)} colours do not fit a 256-entry palette")
    flat = []
    for rgb in colours6:
        flat += [to8(v) for v in rgb]
    flat += [0] * (768 - len(flat))
    return flat
