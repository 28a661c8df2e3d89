// SPDX-License-Identifier: GPL-3.0-or-later
// The page's settings, kept in the browser (localStorage) as the desktop keeps its
// dravick2.conf: `name = value` lines, under the desktop's own names (the game's table of
// settings, d2_settings_table, has each), so that a line means the same in both. Lines
// the page has no control for (`action-`, `pad-`, `key-` bindings) are kept as they are and
// given to the game's controls. `touch-pad` is the page's own.
const kStorageKey = 'dravick2.conf';
const kEarlierKey = 'dravick2.settings'; // earlier pages kept JSON under their own names
export const kScalings = ['sharp', 'nearest', 'integer'];

const yesNo = {
  read: (text) => (text === 'yes' ? true : text === 'no' ? false : undefined),
  write: (value) => (value ? 'yes' : 'no'),
};
const asIs = { read: (text) => text, write: (value) => String(value) };
const whole = {
  read: (text) => (/^-?\d+$/.test(text) ? Number(text) : undefined),
  write: (value) => String(value),
};

// The page's values and the desktop's names they are kept under.
export const kKeptAs = {
  scaling: ['scale', asIs],
  squarePixels: ['square-pixels', yesNo],
  volume: ['volume', whole],
  speed: ['speed', whole],
  colours: ['colours', asIs],
  speak: ['speak', yesNo],
  timer: ['timer', yesNo],
  touchPad: ['touch-pad', asIs],
};

export class PageSettings {
  constructor(storage = globalThis.localStorage) {
    this.storage = storage;
    this.values = { scaling: 'sharp', squarePixels: false, volume: 80, touchPad: 'shown' };
    this.otherLines = [];
    const text = this.read(kStorageKey);
    if (text !== null) this.takeText(text);
    else this.takeEarlier(this.read(kEarlierKey));
    if (!kScalings.includes(this.values.scaling)) this.values.scaling = 'sharp';
    this.values.squarePixels = this.values.squarePixels === true;
    if (this.values.touchPad !== 'hidden') this.values.touchPad = 'shown';
    this.values.volume = Math.max(0, Math.min(100, Number(this.values.volume) || 0));
  }

  read(key) {
    try {
      return this.storage.getItem(key);
    } catch {
      return null; // storage refused: the defaults
    }
  }

  takeText(text) {
    const names = new Map(
      Object.entries(kKeptAs).map(([value, [name, form]]) => [name, [value, form]]),
    );
    for (const line of text.split(/\r?\n/)) {
      const at = line.indexOf('=');
      const name = at < 0 ? '' : line.slice(0, at).trim();
      const kept = names.get(name);
      if (!kept) {
        if (line.trim() !== '') this.otherLines.push(line);
        continue;
      }
      const value = kept[1].read(line.slice(at + 1).trim());
      if (value !== undefined) this.values[kept[0]] = value;
    }
  }

  // The JSON of earlier pages, under the page's own names, taken once.
  takeEarlier(json) {
    try {
      const earlier = JSON.parse(json || '{}');
      for (const value of Object.keys(kKeptAs)) {
        if (value in earlier) this.values[value] = earlier[value];
      }
    } catch {
      // unreadable: the defaults
    }
  }

  // The settings file's text, as the desktop would read it.
  text() {
    const lines = [];
    for (const [value, [name, form]] of Object.entries(kKeptAs)) {
      if (this.values[value] !== undefined)
        lines.push(`${name} = ${form.write(this.values[value])}`);
    }
    return [...lines, ...this.otherLines].join('\n') + '\n';
  }

  save() {
    try {
      this.storage.setItem(kStorageKey, this.text());
      this.storage.removeItem(kEarlierKey);
    } catch {
      // private mode: the settings last as long as the page
    }
  }
}
