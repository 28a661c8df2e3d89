#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the game's sprites and pictures and writes them as indexed PNGs:

  content/sprites/<Name>.png   14 sprites, 8x8, over the VGA default palette
  content/screen/<Name>.png    5 pictures, 320x200, each with a palette of its own

Run from anywhere: /usr/bin/python3 content/art/make_art.py [--preview DIR] [--check]

--preview DIR  also writes 3x views of every output, the menu and the four kinds of
               level as the game draws them, and the story with its text, to DIR
--check        draws everything and compares it with the PNGs on disk instead of
               writing them; exits 1 when any differs"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

from PIL import Image  # noqa: E402

import canvas as cv  # noqa: E402
import sprites  # noqa: E402
import vga  # noqa: E402
from screens import complete, gameover, opresent, story, title  # noqa: E402

CONTENT = os.path.dirname(HERE)
PICTURES = {
    "OPresent": opresent,
    "Title": title,
    "Story": story,
    "Gameover": gameover,
    "Complete": complete,
}


def sprite_image(name):
    values = sprites.pixels(sprites.ALL[name])
    img = Image.frombytes("P", (8, 8), bytes(values))
    img.putpalette(vga.png_palette(vga.DEFAULT))
    return img


def check_sprites(images):
    """The rules the game's drawing depends on."""
    if any(images["Blank"].getdata()):
        raise SystemExit("Blank must be all index 0: the game erases cells with it")
    # The gold icon sits inside the corner where the level title's white turns to a
    # gradient, so the gold tile must not hold white.
    if 15 in images["Floor"].getdata():
        raise SystemExit("Floor must not use index 15")


def check_picture(name, pic):
    if len(pic.colours) > 256:
        raise SystemExit(f"{name}: {len(pic.colours)} colours")
    if pic.colours[0] != (0, 0, 0):
        raise SystemExit(f"{name}: entry 0 must be black")
    if name == "Story":
        if pic.colours[1] != story.TEXT:
            raise SystemExit("Story: entry 1 is the text colour")
        lower = pic.img.crop((0, story.ART_BOTTOM + 1, cv.W, cv.H))
        if any(lower.getdata()):
            raise SystemExit("Story: the screen below the scene must be black")


def build():
    outputs = {}
    for name in sprites.ALL:
        outputs[os.path.join("sprites", name + ".png")] = sprite_image(name)
    check_sprites({n: outputs[os.path.join("sprites", n + ".png")] for n in sprites.ALL})
    for name, module in PICTURES.items():
        pic = module.make()
        check_picture(name, pic)
        outputs[os.path.join("screen", name + ".png")] = pic.image()
    return outputs


def same(a, b):
    return (a.mode == b.mode == "P" and a.size == b.size and a.tobytes() == b.tobytes()
            and a.getpalette() == b.getpalette())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    outputs = build()
    differ = []
    for rel, img in outputs.items():
        path = os.path.join(CONTENT, rel)
        if args.check:
            if not os.path.exists(path) or not same(Image.open(path), img):
                differ.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            img.save(path, optimize=False)
    if args.preview:
        import fonts
        import preview

        font = fonts.ConsoleFont("Uni2-VGA8.psf.gz")
        named = {os.path.splitext(os.path.basename(r))[0]: i
                 for r, i in outputs.items() if r.startswith("screen")}
        for n, page in enumerate(preview.story_pages(named["Story"], font)):
            named[f"Story-page{n + 1}"] = page
        preview.write_previews(args.preview, named)
    if differ:
        print("differs from the generator:", *differ, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
