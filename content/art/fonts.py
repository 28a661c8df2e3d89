# SPDX-License-Identifier: GPL-3.0-or-later
"""Lettering: PC console fonts (PSF, from console-setup-linux) for small text and
OpenType faces (fonts-urw-base35) for display type.

Both give a mask: a PIL image of mode "L", 255 where the letter is set."""

import gzip
import struct

from PIL import Image, ImageDraw, ImageFont

CONSOLE_FONTS = "/usr/share/consolefonts/"
URW = "/usr/share/fonts/opentype/urw-base35/"


class ConsoleFont:
    """A bitmap font in PSF 1 or 2 form, its glyphs found through its Unicode table."""

    def __init__(self, name):
        with gzip.open(CONSOLE_FONTS + name, "rb") as f:
            data = f.read()
        self.glyphs = {}
        if data[:2] == b"\x36\x04":
            mode, self.height = data[2], data[3]
            self.width = 8
            count = 512 if mode & 1 else 256
            size = self.height
            body = data[4:]
            bitmaps = [body[i * size:(i + 1) * size] for i in range(count)]
            table = body[count * size:]
            if mode & 2:
                self._read_table16(table, bitmaps)
            else:
                self.glyphs = {chr(i): b for i, b in enumerate(bitmaps)}
        elif data[:4] == b"\x72\xb5\x4a\x86":
            _, header, flags, count, size, self.height, self.width = struct.unpack(
                "<7I", data[4:32])
            body = data[header:]
            bitmaps = [body[i * size:(i + 1) * size] for i in range(count)]
            table = body[count * size:]
            if flags & 1:
                self._read_table8(table, bitmaps)
            else:
                self.glyphs = {chr(i): b for i, b in enumerate(bitmaps)}
        else:
            raise ValueError(f"{name} is not a PSF font")
        self.row_bytes = (self.width + 7) // 8

    def _read_table16(self, table, bitmaps):
        glyph, i, in_sequence = 0, 0, False
        while glyph < len(bitmaps) and i + 1 < len(table):
            (u,) = struct.unpack("<H", table[i:i + 2])
            i += 2
            if u == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif u == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                self.glyphs.setdefault(chr(u), bitmaps[glyph])

    def _read_table8(self, table, bitmaps):
        for glyph, entry in enumerate(table.split(b"\xff")[:len(bitmaps)]):
            singles = entry.split(b"\xfe")[0].decode("utf-8", "replace")
            for ch in singles:
                self.glyphs.setdefault(ch, bitmaps[glyph])

    def mask(self, text, spacing=0):
        """The text as a mask, one cell per character plus `spacing` pixels between."""
        w = max(1, len(text) * (self.width + spacing) - spacing)
        img = Image.new("L", (w, self.height), 0)
        px = img.load()
        for n, ch in enumerate(text):
            bits = self.glyphs.get(ch) or self.glyphs["?"]
            x0 = n * (self.width + spacing)
            for y in range(self.height):
                row = int.from_bytes(bits[y * self.row_bytes:(y + 1) * self.row_bytes], "big")
                for x in range(self.width):
                    if row & (1 << (self.row_bytes * 8 - 1 - x)):
                        px[x0 + x, y] = 255
        return img


def outline_font(path, size):
    return ImageFont.truetype(path, size)


def type_mask(font, text, threshold=128, tracking=0):
    """Text in a scalable face as a hard-edged mask, cropped to its ink.

    The face is drawn with anti-aliasing and cut at `threshold`, which keeps curves
    rounder than the face's own one-bit rendering. `tracking` adds that many pixels
    after every letter."""
    ascent, descent = font.getmetrics()
    width = int(font.getlength(text) + tracking * len(text)) + 16
    img = Image.new("L", (width, ascent + descent + 16), 0)
    d = ImageDraw.Draw(img)
    if not tracking:
        d.text((8, 8 + ascent), text, font=font, fill=255, anchor="ls")  # kerned
    else:
        x = 8.0
        for ch in text:
            d.text((x, 8 + ascent), ch, font=font, fill=255, anchor="ls")
            x += font.getlength(ch) + tracking
    return _cut(img, threshold)


def _cut(img, threshold):
    img = img.point(lambda v: 255 if v >= threshold else 0)
    box = img.getbbox()
    return img.crop(box) if box else img
