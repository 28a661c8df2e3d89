// SPDX-License-Identifier: GPL-3.0-or-later
// The highest level reached, kept in the browser (localStorage) as the desktop keeps its
// progress file: raised as levels start to be played (never by a replay), handed to the
// game as its /state/progress for --continue, and offered as "Continue from level N".
const kStorageKey = 'dravick2.progress';
const kMaxLevel = 99;

export class Progress {
  constructor(storage = globalThis.localStorage) {
    this.storage = storage;
    this.level = 1;
    try {
      const kept = Number(JSON.parse(this.storage.getItem(kStorageKey) || '{}').level);
      if (Number.isInteger(kept) && kept >= 1 && kept <= kMaxLevel) this.level = kept;
    } catch {
      // unreadable: nothing reached yet
    }
    this.changed = () => {};
  }

  reached(level) {
    if (!Number.isInteger(level) || level <= this.level || level > kMaxLevel) return;
    this.level = level;
    try {
      this.storage.setItem(kStorageKey, JSON.stringify({ level }));
    } catch {
      // private mode: kept as long as the page
    }
    this.changed(level);
  }

  // The file the game reads for --continue, as the desktop writes it.
  file() {
    return new TextEncoder().encode(
      `# The highest level reached, for --continue and --level.\nlevel = ${this.level}\n`,
    );
  }
}
