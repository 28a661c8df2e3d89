// SPDX-License-Identifier: GPL-3.0-or-later
// The page's settings, kept in the browser (localStorage) under one key: what the desktop
// keeps in its settings file, for the page's own choices.
const kStorageKey = 'dravick2.settings';
export const kScalings = ['sharp', 'nearest', 'integer'];

export class PageSettings {
  constructor(storage = globalThis.localStorage) {
    this.storage = storage;
    this.values = { scaling: 'sharp', squarePixels: false, volume: 80, touchPad: 'shown' };
    try {
      Object.assign(this.values, JSON.parse(this.storage.getItem(kStorageKey) || '{}'));
    } catch {
      // unreadable settings: the defaults
    }
    if (!kScalings.includes(this.values.scaling)) this.values.scaling = 'sharp';
    this.values.squarePixels = this.values.squarePixels === true;
    if (this.values.touchPad !== 'hidden') this.values.touchPad = 'shown';
    this.values.volume = Math.max(0, Math.min(100, Number(this.values.volume) || 0));
  }

  save() {
    try {
      this.storage.setItem(kStorageKey, JSON.stringify(this.values));
    } catch {
      // private mode: the settings last as long as the page
    }
  }
}
