// SPDX-License-Identifier: GPL-3.0-or-later
// The picture: the newest frame as the game drew it, and the canvas scaled as the
// desktop's window does: sharp (nearest to a whole multiple, then smooth), nearest, or
// whole multiples.
//
// The canvas sits in the frame where the layout puts the picture and holds it at the size
// the scaling blows it up to by whole multiples (sharp) or as the game drew it (nearest,
// integer); the browser then scales the canvas, smoothly for sharp, by nearest pixels
// otherwise. So a frame costs one small copy, and the last scaling is the compositor's.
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
    this.context = canvas.getContext('2d', { alpha: false });
    // The desktop's layout, from the running game's module (null before the first game).
    this.layOutWith = null;
    this.lastFrameRetrace = 0;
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
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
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

  redraw() {
    this.context.imageSmoothingEnabled = false;
    this.context.drawImage(this.source, 0, 0, this.canvas.width, this.canvas.height);
  }

  draw(rgba, width, height, retrace) {
    const resized = this.source.width !== width || this.source.height !== height;
    if (resized) {
      this.source.width = width;
      this.source.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    this.sourceContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    this.lastFrameRetrace = retrace;
    if (resized) this.fit();
    else this.redraw();
  }
}
