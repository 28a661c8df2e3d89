// SPDX-License-Identifier: GPL-3.0-or-later
// The picture: the newest frame as the game drew it, and the canvas scaled as the
// desktop's window does: sharp (nearest to a whole multiple, then smooth), nearest, or
// whole multiples.
//
// The canvas sits in the frame where the layout puts the picture. For nearest and
// integer it holds the game's own pixels, put straight from the game's memory, and the
// browser scales it by nearest pixels; for sharp it holds the picture blown up by whole
// multiples, and the browser scales that smoothly. So a frame costs one copy of the
// game's picture (and the blow-up for sharp), and the last scaling is the compositor's.
//
// Where the browser can, the canvas's drawing is handed to an OffscreenCanvas: what is
// drawn into it goes to the compositor by itself, without a rendering of the page, so a
// new picture can be drawn as soon as the game's turn has made it (`drawsAtOnce`).
import { kScalings } from './settings.js';

export class Picture {
  constructor({ frame, canvas, settings }) {
    this.frame = frame;
    this.canvas = canvas;
    this.settings = settings;
    this.source = document.createElement('canvas');
    this.source.width = 320;
    this.source.height = 200;
    this.sourceContext = this.source.getContext('2d');
    // What is drawn into: the canvas's OffscreenCanvas, or the canvas itself.
    this.surface = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
    this.drawsAtOnce = this.surface !== canvas;
    this.context = this.surface.getContext('2d', { alpha: false });
    // The desktop's layout, from the running game's module (null before the first game).
    this.layOutWith = null;
    this.lastFrameRetrace = 0;
    this.image = null; // the last picture drawn, as ImageData
    this.heapOf = null; // the game's memory it is in, while the game runs
    this.pointer = 0;
  }

  // `layOut(sw, sh, ow, oh, scaling, squarePixels)` returns the layout of the desktop's
  // LayOutPicture; null falls back to filling the frame.
  useLayOut(layOut) {
    this.layOutWith = layOut;
    this.fit();
  }

  layOut(sw, sh, ow, oh) {
    if (!this.layOutWith) return { x: 0, y: 0, w: ow, h: oh, pw: sw, ph: sh, smooth: false };
    const { scaling, squarePixels } = this.settings.values;
    return this.layOutWith(sw, sh, ow, oh, kScalings.indexOf(scaling), squarePixels);
  }

  fit() {
    const { scaling, squarePixels } = this.settings.values;
    this.frame.parentElement.classList.toggle('square', squarePixels);
    const ratio = window.devicePixelRatio || 1;
    // The canvas is placed inside the frame's border: the content box is what it has.
    const box = this.frame.getBoundingClientRect();
    const style = getComputedStyle(this.frame);
    const across = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    const down = parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
    const ow = Math.max(1, Math.floor((box.width - across) * ratio));
    const oh = Math.max(1, Math.floor((box.height - down) * ratio));
    const layout = this.layOut(this.source.width, this.source.height, ow, oh);
    const sharp = scaling === 'sharp';
    const w = sharp ? Math.max(1, layout.pw) : this.source.width;
    const h = sharp ? Math.max(1, layout.ph) : this.source.height;
    if (this.surface.width !== w || this.surface.height !== h) {
      this.surface.width = w;
      this.surface.height = h;
    }
    Object.assign(this.canvas.style, {
      left: `${layout.x / ratio}px`,
      top: `${layout.y / ratio}px`,
      width: `${layout.w / ratio}px`,
      height: `${layout.h / ratio}px`,
    });
    this.canvas.classList.toggle('smooth', sharp && layout.smooth);
    this.redraw();
  }

  // Paints the picture kept (the last drawn) into the canvas again, or its part `change`
  // ({x, y, w, h} in the picture's pixels): the browser then composites only that part.
  redraw(change = null) {
    const image = this.shownImage();
    if (!image) return;
    const { x, y, w, h } = change ?? { x: 0, y: 0, w: image.width, h: image.height };
    if (w <= 0 || h <= 0) return;
    if (this.surface.width === image.width && this.surface.height === image.height) {
      this.context.putImageData(image, 0, 0, x, y, w, h);
      return;
    }
    // Sharp: blown up by whole multiples (the layout's prescaled size), nearest.
    const across = this.surface.width / image.width;
    const down = this.surface.height / image.height;
    this.sourceContext.putImageData(image, 0, 0, x, y, w, h);
    this.context.imageSmoothingEnabled = false;
    if (Number.isInteger(across) && Number.isInteger(down)) {
      this.context.drawImage(this.source, x, y, w, h, x * across, y * down, w * across, h * down);
    } else {
      this.context.drawImage(this.source, 0, 0, this.surface.width, this.surface.height);
    }
  }

  // The size of what the canvas holds, {width, height}.
  shownSize() {
    return { width: this.surface.width, height: this.surface.height };
  }

  // What the canvas shows now, its part {x, y, w, h} (all of it by default), as ImageData.
  shownPixels(x = 0, y = 0, w = this.surface.width, h = this.surface.height) {
    return this.context.getImageData(x, y, w, h);
  }

  // The last picture drawn. Its view of the game's memory is made again when that memory
  // has grown since (its old buffer is then gone; the picture's address stays).
  shownImage() {
    const image = this.image;
    if (image && image.data.length === 0 && this.heapOf) {
      const { width, height } = image;
      const pixels = new Uint8ClampedArray(this.heapOf().buffer, this.pointer, width * height * 4);
      this.image = new ImageData(pixels, width, height);
    }
    return this.image && this.image.data.length > 0 ? this.image : null;
  }

  // The game's picture, `width` x `height` RGBA bytes at `pointer` in its memory
  // (`heapOf()`, its bytes now), valid until the game takes its next frame or ends (see
  // keep()), of which `change` differs from the picture drawn before.
  draw(heapOf, pointer, width, height, retrace, change = null) {
    const resized = this.source.width !== width || this.source.height !== height;
    if (resized) {
      this.source.width = width;
      this.source.height = height;
    }
    const heap = heapOf();
    const image = this.image;
    const moved =
      !image ||
      image.data.buffer !== heap.buffer ||
      this.pointer !== pointer ||
      image.width !== width ||
      image.height !== height;
    this.heapOf = heapOf;
    this.pointer = pointer;
    if (moved) {
      const pixels = new Uint8ClampedArray(heap.buffer, pointer, width * height * 4);
      this.image = new ImageData(pixels, width, height);
    }
    this.lastFrameRetrace = retrace;
    if (resized) this.fit();
    else this.redraw(moved ? null : change);
  }

  // The game ends and its memory with it: the last picture is copied out of it.
  keep() {
    const image = this.shownImage();
    if (image) {
      this.image = new ImageData(new Uint8ClampedArray(image.data), image.width, image.height);
    }
    this.heapOf = null;
  }
}
