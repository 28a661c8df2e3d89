// SPDX-License-Identifier: GPL-3.0-or-later
// A play-test from the level editor: the editor leaves the level file it shows in
// localStorage and opens the game with ?playtest; the game plays that file with the
// shipped pictures, sprites and song, and when the program ends (Esc, then 5 at the
// menu) its recording is left for the editor and the page goes back to it. The editor's
// work and its undo history stay in localStorage all the while.
export const kPlayTestFile = 'dravick2.editor.playtest';
export const kPlayTestRun = 'dravick2.editor.playtest-run';
export const kWatchRun = 'dravick2.editor.watch-run';
export const kPlayTestLevel = 'dravick2.editor.playtest-level';
const kMaxFile = 64 * 1024;

export class PlayTest {
  // The play-test the page's address asks for, or null.
  static fromPage(params, storage) {
    if (!params.has('playtest')) return null;
    const text = storage.getItem(kPlayTestFile);
    if (typeof text !== 'string' || text.length === 0 || text.length > kMaxFile) return null;
    const watch = params.has('watch') ? storage.getItem(kWatchRun) : null;
    const level = Number.parseInt(storage.getItem(kPlayTestLevel) ?? '1', 10);
    return new PlayTest(
      text,
      storage,
      typeof watch === 'string' ? watch : null,
      Number.isInteger(level) && level >= 1 && level <= 10 ? level : 1,
    );
  }

  // `watch`: a run to play back instead of the player's keys; `level`: the one to play.
  constructor(text, storage, watch = null, level = 1) {
    this.text = text;
    this.storage = storage;
    this.watch = watch;
    this.level = level;
  }

  // The game's arguments and files: the shipped folders linked, the level file written.
  game() {
    const bytes = new Uint8Array(this.text.length);
    for (let i = 0; i < this.text.length; ++i) bytes[i] = this.text.charCodeAt(i) & 0xff;
    const files = { '/playtest/levels/Levels.txt': bytes };
    if (this.watch !== null) files['/work/watch.replay'] = new TextEncoder().encode(this.watch);
    return {
      args: [
        '--data',
        '/playtest',
        ...(this.watch !== null
          ? ['--replay', 'watch.replay']
          : ['--play-test', String(this.level)]),
      ],
      playTest: this.watch === null,
      files,
      links: {
        '/playtest/screen': '/game/screen',
        '/playtest/sprites': '/game/sprites',
        '/playtest/music': '/game/music',
      },
      label: 'your levels',
    };
  }

  // The game ended: its run goes to the editor, and so does the page.
  back(entry) {
    if (this.watch !== null) {
      location.href = 'editor.html';
      return;
    }
    try {
      this.storage.setItem(
        kPlayTestRun,
        JSON.stringify({ file: this.text, recording: entry.recording ?? '', status: entry.status }),
      );
    } catch {
      // storage full: the editor comes back without the run
    }
    location.href = 'editor.html';
  }
}
