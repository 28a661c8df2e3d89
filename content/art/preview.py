# SPDX-License-Identifier: GPL-3.0-or-later
"""Previews for the artist: the menu and a level as the game draws them with the
sprites, and every output scaled up, written to a folder outside the content."""

import os

from PIL import Image

import fonts
import sprites
import vga

W, H = 320, 200


class Screen:
    def __init__(self):
        self.px = bytearray(W * H)

    def put(self, x, y, sprite):
        for i, v in enumerate(sprites.pixels(sprite)):
            self.px[(y + i // 8) * W + x + i % 8] = v

    def box(self, x1, y1, x2, y2, c, fill=False):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                if fill or y in (y1, y2) or x in (x1, x2):
                    self.px[y * W + x] = c

    def text(self, row, col, s, c, font):
        for n, ch in enumerate(s):
            m = font.mask(ch)
            for y in range(8):
                for x in range(8):
                    self.px[(8 * (row - 1) + y) * W + 8 * (col - 1 + n) + x] = (
                        c if m.getpixel((x, y)) else 0)

    def centred(self, row, s, c, font):
        col = round((41 - len(s)) / 2)
        self.text(row, col, s, c, font)

    def image(self):
        img = Image.frombytes("P", (W, H), bytes(self.px))
        img.putpalette(vga.png_palette(vga.DEFAULT))
        return img


def menu(font):
    s = Screen()
    for ty in range(25):
        tile = sprites.ICE if ty <= 3 else sprites.BRICK if ty <= 21 else sprites.FIRE
        for tx in range(40):
            s.put(8 * tx, 8 * ty, tile)
    s.box(71, 15, 234, 26, 7)
    s.box(70, 14, 233, 25, 15)
    s.box(71, 15, 232, 24, 0)
    s.box(69, 55, 231, 145, 7)
    s.box(70, 56, 230, 144, 0, fill=True)
    s.box(70, 56, 230, 144, 15)
    s.centred(3, "Dravick 2 - The Menu", 14, font)
    for row, t in ((9, "1) Start Mission"), (11, "2) Use Password"), (13, "3) Story"),
                   (15, "4) Restart Game"), (17, "5) End Game")):
        s.centred(row, t, 12, font)
    s.text(24, 15, " Level: 1 ", 15, font)
    return s.image()


MAP = [
    "########################################",
    "#S.....#.......G.......#..............G#",
    "#.####.#.#####.#######.#.####.#######..#",
    "#......................................#",
    "#.####.###.##.#########.##.###.####.##.#",
    "#..G...#....#.....#.....#....#.........#",
    "########################################",
]


def level(wall, monster, hero):
    s = Screen()
    top = 96 - 4 * len(MAP)
    for r, row in enumerate(MAP):
        for c, ch in enumerate(row):
            x, y = 8 * c, top + 8 * r
            if ch == "#":
                s.put(x, y, wall)
            elif ch == ".":
                s.put(x, y, sprites.FLOOR)
            elif ch == "G":
                s.put(x, y, monster)
            elif ch == "S":
                s.put(x, y, hero)
    return s


def levels():
    styles = [
        (sprites.ICE, sprites.GROWL2, sprites.DRAVICK_R),
        (sprites.FIRE, sprites.GROWL3, sprites.DRAVICK_L),
        (sprites.BOULDER, sprites.GROWL4, sprites.DRAVICK_U),
        (sprites.BRICK, sprites.GROWL, sprites.DRAVICK_D),
    ]
    out = Screen()
    for n, (wall, monster, hero) in enumerate(styles):
        part = level(wall, monster, hero)
        top = 96 - 4 * len(MAP)
        for y in range(8 * len(MAP)):
            row = (top + y) * W
            dst = (4 + n * 48 + y) * W
            out.px[dst:dst + W] = part.px[row:row + W]
    return out.image()


def scaled(img, k=3):
    return img.convert("RGB").resize((img.width * k, img.height * k), Image.NEAREST)


def write_previews(folder, outputs):
    os.makedirs(folder, exist_ok=True)
    font = fonts.ConsoleFont("Uni2-VGA8.psf.gz")
    scaled(menu(font)).save(os.path.join(folder, "menu.png"))
    scaled(levels()).save(os.path.join(folder, "levels.png"))
    sheet = Image.new("RGB", (14 * 10 * 6, 10 * 6), (40, 40, 40))
    for n, name in enumerate(sprites.ALL):
        img = Image.frombytes("P", (8, 8), bytes(sprites.pixels(sprites.ALL[name])))
        img.putpalette(vga.png_palette(vga.DEFAULT))
        sheet.paste(scaled(img, 6), (n * 60 + 6, 6))
    sheet.save(os.path.join(folder, "sprites.png"))
    for name, img in outputs.items():
        scaled(img).save(os.path.join(folder, name + ".png"))


def story_pages(story, font):
    """The story picture with its two pages of text as the game prints them."""
    pages = []
    first = [(15, "Dravick 2 - The Story"), (15, "Ms. Dravick has lost her memory!!"),
             (15, "So Dravick needs a gold necklace "),
             (15, "to remind her how much he loves her")]
    second = [" So Dravick must collect all the gold", " nuggets he can to make her necklace.",
              "     So his quest begins in the", "           Land of Ice", "",
              "   Who knows how far he will have to", "       go to get enough gold...", ""]
    for lines in ([first[0]], first, None):
        img = story.copy()
        px = img.load()
        for y in range(100, 200):
            for x in range(W):
                px[x, y] = 0

        def put(row, col, text):
            for n, ch in enumerate(text):
                m = font.mask(ch)
                for y in range(8):
                    for x in range(8):
                        px[8 * (col - 1 + n) + x, 8 * (row - 1) + y] = 1 if m.getpixel((x, y)) else 0

        if lines is None:
            for k, text in enumerate(second):
                put(13 + k, 1, text)
        else:
            put(15, round((41 - len(lines[-1][1])) / 2), lines[-1][1])
        pages.append(img)
    return pages
